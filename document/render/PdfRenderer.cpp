#include "document/render/PdfRenderer.h"

#include "system/ThreadPriority.h"
#include "system/UsableCores.h"
#include "document/PdfContext.h"
#include "document/PdfDisplayList.h"
#include "document/PdfDocument.h"
#include "document/render/RecordedPages.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace quillmoor {
namespace {

// More rasterisers than this gain little: a page is one drawing, and tiles
// come a few at a time.
constexpr int kMostRasterisers = 4;

struct Job {
  enum class Stage { Waiting, Recording, Ready, Drawing };
  PdfRenderRequest request;
  Stage stage = Stage::Waiting;
  bool unwanted = false;
  fz_display_list* list = nullptr;  // one reference, from Ready on
  fz_cookie cookie{};
};
using JobPtr = std::shared_ptr<Job>;

struct DocumentToOpen {
  std::string path;
  std::string password;
  std::uint64_t generation = 0;
};

}  // namespace

struct PdfRenderer::State {
  PdfRenderer& owner;
  std::shared_ptr<PdfContext> context;  // outlives the threads' clones of it
  mutable std::mutex mutex;
  std::condition_variable changed;
  bool stopping = false;
  std::optional<DocumentToOpen> toOpen;
  std::uint64_t openGeneration = 0;
  std::vector<JobPtr> jobs;  // most wanted first; unwanted ones behind
  std::vector<std::thread> threads;
  // Finished results on their way to the owner's thread, oldest first. They
  // cross under this lock rather than inside a queued call, whose hand-over
  // Qt makes behind locks the thread sanitizer cannot see.
  std::deque<PdfRenderResult> outbox;
  bool handOverPosted = false;

  explicit State(PdfRenderer& o) : owner(o) {}

  JobPtr first(Job::Stage stage) const {
    for (const JobPtr& job : jobs)
      if (job->stage == stage) return job;
    return nullptr;
  }
  void erase(const JobPtr& job) { std::erase(jobs, job); }
  // Marks every job unwanted, stops the running ones through their cookies
  // and forgets those not started.
  void dropEverything() {
    for (const JobPtr& job : jobs) {
      job->unwanted = true;
      // Read by MuPDF and by the recording on other threads: stored as an atomic.
      __atomic_store_n(&job->cookie.abort, 1, __ATOMIC_RELAXED);
    }
    std::erase_if(jobs, [](const JobPtr& job) { return job->stage == Job::Stage::Waiting; });
  }

  // Each thread gets its context cloned on the owner's thread, which alone
  // uses the base context, and drops it when it ends.
  void runDocumentThread(fz_context* ctx);
  JobPtr nextToRecord(RecordedPages& pages);
  void record(RecordedPages& pages, const JobPtr& job);
  bool othersWant(const JobPtr& job) const;
  void drawUnrecorded(RecordedPages& pages, const JobPtr& job);
  void runRasteriser(fz_context* ctx);
  JobPtr nextToDraw(bool* wanted);
  bool finish(const JobPtr& job, QImage image);

  // Drawn already: its result waits in the outbox.
  bool isHandingOver(const PdfRenderRequest& request) const {
    return std::any_of(outbox.begin(), outbox.end(), [&](const PdfRenderResult& r) { return r.request == request; });
  }
};

// Owns the documents: opens them, records the wanted pages as display lists
// and hands them to the rasterisers.
void PdfRenderer::State::runDocumentThread(fz_context* ctx) {
  RankThisThread("qm-document", ThreadRank::Render);
  if (!ctx) return;
  {
    RecordedPages pages(ctx);
    while (JobPtr job = nextToRecord(pages)) record(pages, job);
  }
  fz_drop_context(ctx);
}

// Waits for a job to record, opening a newly named document first and
// reading the page tree ahead while nothing is asked for; null when the
// renderer stops.
JobPtr PdfRenderer::State::nextToRecord(RecordedPages& pages) {
  std::unique_lock lock(mutex);
  for (;;) {
    changed.wait(lock, [&] {
      return stopping || toOpen || first(Job::Stage::Waiting) || pages.hasPageTreeToRead();
    });
    if (stopping) return nullptr;
    if (toOpen) {
      const DocumentToOpen what = *std::exchange(toOpen, std::nullopt);
      lock.unlock();
      pages.open(what.path, what.password);
      lock.lock();
      openGeneration = what.generation;
      continue;
    }
    JobPtr job = first(Job::Stage::Waiting);
    if (!job) {
      lock.unlock();
      pages.readPageTreeAhead();
      lock.lock();
      continue;
    }
    if (job->request.generation != openGeneration) {
      erase(job);  // of a document no longer open: nobody waits for it
      continue;
    }
    job->stage = Job::Stage::Recording;
    return job;
  }
}

void PdfRenderer::State::record(RecordedPages& pages, const JobPtr& job) {
  const int page = job->request.page;
  if (!pages.isRecorded(page) && !pages.wasDrawn(page) && !othersWant(job)) return drawUnrecorded(pages, job);
  fz_display_list* list = pages.listOf(page, &job->cookie);
  std::unique_lock lock(mutex);
  if (!job->unwanted && list) {
    job->list = list;
    job->stage = Job::Stage::Ready;
    lock.unlock();
    changed.notify_all();
    return;
  }
  lock.unlock();
  pages.release(list);
  finish(job, {});  // a page that cannot be read is answered with no picture
}

// Whether another job waits for the same page, as the tiles of a zoomed
// view do; they share one recording drawn by several rasterisers.
bool PdfRenderer::State::othersWant(const JobPtr& job) const {
  std::lock_guard lock(mutex);
  return std::any_of(jobs.begin(), jobs.end(), [&](const JobPtr& other) {
    return other != job && !other->unwanted && other->request.generation == job->request.generation &&
           other->request.page == job->request.page;
  });
}

// A page's first picture is drawn here, straight from the page: recording
// it first and replaying it on a rasteriser would cost the page's reading
// twice before anything shows. A page asked for again is recorded, so that
// zooming and resizing replay it on the rasterisers.
void PdfRenderer::State::drawUnrecorded(RecordedPages& pages, const JobPtr& job) {
  // Stopped part-way, it is not drawn: the next request draws it afresh.
  if (finish(job, pages.draw(job->request, &job->cookie))) pages.noteDrawn(job->request.page);
}

// Replays recorded pages into pictures, the most wanted first.
void PdfRenderer::State::runRasteriser(fz_context* ctx) {
  RankThisThread("qm-rasteriser", ThreadRank::Render);
  if (!ctx) return;
  bool wanted = false;
  while (JobPtr job = nextToDraw(&wanted)) {
    QImage image;
    if (wanted) image = ReplayPage(ctx, job->list, job->request, kMaxRenderPixels, &job->cookie);
    fz_drop_display_list(ctx, job->list);
    finish(job, std::move(image));
  }
  fz_drop_context(ctx);
}

// Ends a job; its result, if still wanted, goes to the outbox in the same
// step, so that a request made meanwhile finds either the job or its result.
// Whether the result was kept.
bool PdfRenderer::State::finish(const JobPtr& job, QImage image) {
  bool kept = false, post = false;
  {
    std::lock_guard lock(mutex);
    kept = !job->unwanted;
    erase(job);
    if (kept) {
      outbox.push_back({job->request, std::move(image)});
      post = !std::exchange(handOverPosted, true);
    }
  }
  // A wake-up without data, one for any number of waiting results.
  if (post) QMetaObject::invokeMethod(&owner, "handOverResults", Qt::QueuedConnection);
  return kept;
}

// Waits for a recorded job; null when the renderer stops and none is left.
// Whether it is still wanted is read here under the lock; a later change
// stops the drawing through the cookie.
JobPtr PdfRenderer::State::nextToDraw(bool* wanted) {
  std::unique_lock lock(mutex);
  changed.wait(lock, [&] { return stopping || first(Job::Stage::Ready); });
  JobPtr job = first(Job::Stage::Ready);
  if (job) job->stage = Job::Stage::Drawing;
  *wanted = job && !job->unwanted;
  return job;
}

namespace {

// The renderers alive, stopped together when the application object ends.
std::mutex gLiveMutex;
std::set<PdfRenderer*> gLive;

void StopEveryRenderer() {
  std::set<PdfRenderer*> live;
  {
    std::lock_guard lock(gLiveMutex);
    live = gLive;
  }
  for (PdfRenderer* renderer : live) renderer->stop();
}

void Register(PdfRenderer* renderer) {
  static const bool routineAdded = [] {
    qAddPostRoutine(StopEveryRenderer);
    return true;
  }();
  (void)routineAdded;
  std::lock_guard lock(gLiveMutex);
  gLive.insert(renderer);
}

void Unregister(PdfRenderer* renderer) {
  std::lock_guard lock(gLiveMutex);
  gLive.erase(renderer);
}

}  // namespace

PdfRenderer::PdfRenderer() : state_(std::make_unique<State>(*this)) {
  State* s = state_.get();
  s->context = PdfContext::Shared();
  s->threads.emplace_back([s, ctx = s->context->cloneForThread()] { s->runDocumentThread(ctx); });
  const int rasterisers = std::clamp(UsableCores(), 1, kMostRasterisers);
  for (int i = 0; i < rasterisers; ++i)
    s->threads.emplace_back([s, ctx = s->context->cloneForThread()] { s->runRasteriser(ctx); });
  Register(this);
}

void PdfRenderer::stop() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->dropEverything();
  }
  state_->changed.notify_all();
  for (std::thread& thread : state_->threads) thread.join();
  state_->threads.clear();
}

PdfRenderer::~PdfRenderer() {
  Unregister(this);
  stop();
}

void PdfRenderer::openDocument(const std::string& path, const std::string& password, std::uint64_t generation) {
  {
    std::lock_guard lock(state_->mutex);
    state_->dropEverything();
    state_->toOpen = DocumentToOpen{path, password, generation};
  }
  state_->changed.notify_all();
}

void PdfRenderer::want(const std::vector<PdfRenderRequest>& requests) {
  {
    std::lock_guard lock(state_->mutex);
    std::vector<JobPtr> ordered;
    for (const PdfRenderRequest& request : requests) {
      if (state_->isHandingOver(request)) continue;
      auto same = std::find_if(state_->jobs.begin(), state_->jobs.end(),
                               [&](const JobPtr& job) { return !job->unwanted && job->request == request; });
      if (same != state_->jobs.end()) {
        ordered.push_back(*same);
        state_->jobs.erase(same);
      } else {
        auto job = std::make_shared<Job>();
        job->request = request;
        ordered.push_back(std::move(job));
      }
    }
    state_->dropEverything();
    ordered.insert(ordered.end(), state_->jobs.begin(), state_->jobs.end());
    state_->jobs = std::move(ordered);
  }
  state_->changed.notify_all();
}

int PdfRenderer::pendingCount() const {
  std::lock_guard lock(state_->mutex);
  return static_cast<int>(std::count_if(state_->jobs.begin(), state_->jobs.end(),
                                        [](const JobPtr& job) { return !job->unwanted; }));
}

// One result at a time leaves the outbox: a receiver that asks for pictures
// again meanwhile finds the rest still waiting there, not to be drawn twice.
void PdfRenderer::handOverResults() {
  for (;;) {
    PdfRenderResult result;
    {
      std::lock_guard lock(state_->mutex);
      if (state_->outbox.empty()) {
        state_->handOverPosted = false;
        return;
      }
      result = std::move(state_->outbox.front());
      state_->outbox.pop_front();
    }
    emit rendered(result);
  }
}

}  // namespace quillmoor
