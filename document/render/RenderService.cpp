/*
 * Runs the rasterisers shared by every renderer. Clients register a Draw function, and each wake
 * lets one rasteriser make one pass over the clients, rotated from pass to pass. A pass asks for
 * in-sight pages, then ahead, then thumbnails, and stops at the first call that draws. All sets
 * and counters sit under one mutex: work_ counts wakes, idle_ lets remove wait out a client's
 * calls, and calm_ releases thumbnail waiters when urgency clears, on interrupt or at stop.
 */
#include "document/render/RenderService.h"

#include "document/PdfContext.h"
#include "system/ThreadPriority.h"
#include "system/UsableCores.h"

#include <algorithm>

namespace quillmoor {
namespace {

// More rasterisers than this gain little: a page is one drawing, and tiles
// come a few at a time.
constexpr int kMostRasterisers = 4;

std::mutex gSharedMutex;
// Weak, so the service lives only while some renderer holds it; once all let go, the next Shared
// makes a fresh one.
std::weak_ptr<RenderService> gShared;

}  // namespace

std::shared_ptr<RenderService> RenderService::Shared() {
  std::lock_guard lock(gSharedMutex);
  std::shared_ptr<RenderService> service = gShared.lock();
  if (!service) {
    service = std::make_shared<RenderService>();
    gShared = service;
  }
  return service;
}

void RenderService::StopShared() {
  std::shared_ptr<RenderService> service;
  {
    std::lock_guard lock(gSharedMutex);
    service = gShared.lock();
  }
  // Stopped outside the global lock, so Shared does not block behind the join.
  if (service) service->stop();
}

RenderService::RenderService() : context_(PdfContext::Shared()) {}

RenderService::~RenderService() { stop(); }

int RenderService::add(Draw draw) {
  std::lock_guard lock(mutex_);
  // Ids start at 1 and are never reused.
  clients_.emplace(++lastClient_, std::move(draw));
  startRasterisers();
  return lastClient_;
}

void RenderService::remove(int client) {
  std::unique_lock lock(mutex_);
  clients_.erase(client);
  // Erased first so drawAny skips it; the wait then covers calls already inside its function.
  idle_.wait(lock, [&] { return running_[client] == 0; });
  running_.erase(client);
  interrupted_.erase(client);
  if (urgent_.erase(client) > 0 && urgent_.empty()) calm_.notify_all();
}

void RenderService::wake() {
  {
    std::lock_guard lock(mutex_);
    ++wakes_;
  }
  work_.notify_one();
}

void RenderService::setUrgent(int client, bool urgent) {
  std::lock_guard lock(mutex_);
  if (urgent) {
    if (urgent_.empty())
      // Read by MuPDF on the threads doing that work: stored as an atomic.
      for (fz_cookie* cookie : idleWork_) __atomic_store_n(&cookie->abort, 1, __ATOMIC_RELAXED);
    urgent_.insert(client);
    return;
  }
  if (urgent_.erase(client) > 0 && urgent_.empty()) calm_.notify_all();
}

// A stopped service draws nothing more: no thumbnail has anything to wait for.
bool RenderService::isCalm() const {
  std::lock_guard lock(mutex_);
  return stopping_ || urgent_.empty();
}

void RenderService::waitForCalm(int client) {
  std::unique_lock lock(mutex_);
  calm_.wait(lock, [&] { return stopping_ || urgent_.empty() || interrupted_.contains(client); });
  // Consumed here, so one interrupt releases one wait.
  interrupted_.erase(client);
}

bool RenderService::beginIdleWork(fz_cookie* cookie) {
  std::lock_guard lock(mutex_);
  if (!urgent_.empty()) return false;
  idleWork_.insert(cookie);
  return true;
}

void RenderService::endIdleWork(fz_cookie* cookie) {
  std::lock_guard lock(mutex_);
  idleWork_.erase(cookie);
}

void RenderService::interrupt(int client) {
  {
    std::lock_guard lock(mutex_);
    interrupted_.insert(client);
  }
  calm_.notify_all();
}

// Under the lock.
void RenderService::startRasterisers() {
  if (!threads_.empty() || stopping_) return;
  // Eight usable cores give 4 threads; a reported 0 gives 1.
  const int count = std::clamp(UsableCores(), 1, kMostRasterisers);
  for (int i = 0; i < count; ++i)
    threads_.emplace_back([this, ctx = context_->cloneForThread()] { runRasteriser(ctx); });
}

// The clients in turn, each rasteriser starting one further on, so that no
// renderer's pages wait behind another's for ever. Under the lock.
std::vector<std::pair<int, RenderService::Draw>> RenderService::clientsFrom(std::size_t turn) const {
  std::vector<std::pair<int, Draw>> order(clients_.begin(), clients_.end());
  // With clients A, B, C and turn 4, the pass starts at index 1: B, C, A.
  if (!order.empty()) std::rotate(order.begin(), order.begin() + static_cast<long>(turn % order.size()), order.end());
  return order;
}

void RenderService::runRasteriser(fz_context* ctx) {
  RankThisThread("qm-rasteriser", ThreadRank::Render);
  std::unique_lock lock(mutex_);
  while (ctx) {
    work_.wait(lock, [&] { return stopping_ || wakes_ > 0; });
    if (stopping_) break;
    // One wake is spent per pass, even when the pass finds nothing to draw.
    --wakes_;
    for (RenderPriority lowest : {RenderPriority::InSight, RenderPriority::Ahead, RenderPriority::Thumbnail})
      if (drawAny(lock, ctx, lowest)) break;
  }
  lock.unlock();
  fz_drop_context(ctx);
}

bool RenderService::drawAny(std::unique_lock<std::mutex>& lock, fz_context* ctx, RenderPriority lowest) {
  for (auto& [client, draw] : clientsFrom(turns_++)) {
    // The copy may name a client removed while the lock was released for an earlier call.
    if (!clients_.contains(client)) continue;  // removed meanwhile
    ++running_[client];
    // Released while drawing so other rasterisers and callers go on; running_ keeps remove waiting
    // meanwhile.
    lock.unlock();
    const bool drew = draw(ctx, lowest);
    lock.lock();
    if (--running_[client] == 0) idle_.notify_all();
    if (drew) return true;
  }
  return false;
}

void RenderService::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  calm_.notify_all();
  // Joined outside the lock, which each rasteriser needs to see stopping_; a second stop finds no
  // threads.
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

}  // namespace quillmoor
