#include "document/render/PdfRenderer.h"

#include "document/PdfContext.h"
#include "document/PdfDisplayList.h"
#include "document/PdfDocument.h"
#include "document/render/RecordedPages.h"
#include "document/render/RenderService.h"
#include "system/ProcessMemory.h"
#include "system/ThreadPriority.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace quillmoor {
namespace {

// The document thread ends once it has had nothing to do for this long; the
// next wish starts it again, with the document and its recorded pages as
// they were. Long enough that reading one sheet keeps it.
constexpr auto kDocumentThreadLinger = std::chrono::seconds(10);

struct Job {
  enum class Stage { Waiting, Recording, Ready, Drawing };
  PdfRenderRequest request;
  Stage stage = Stage::Waiting;
  bool unwanted = false;
  bool idle = false;  // noted with the service as idle work, from its start to its end
  RenderPriority priority = RenderPriority::InSight;  // as last asked for; under the lock only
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
  std::shared_ptr<PdfContext> context;  // outlives every clone of it
  std::shared_ptr<RenderService> service = RenderService::Shared();
  int client = 0;
  // The document thread's context and pages, kept while the thread comes
  // and goes; used by one thread at a time.
  fz_context* documentCtx = nullptr;
  std::unique_ptr<RecordedPages> pages;

  mutable std::mutex mutex;
  std::condition_variable changed;
  bool stopping = false;
  std::optional<DocumentToOpen> toOpen;
  std::uint64_t openGeneration = 0;
  std::vector<JobPtr> jobs;  // most wanted first; unwanted ones behind
  std::thread documentThread;
  bool documentThreadRunning = false;
  // Finished results on their way to the owner's thread, oldest first. They
  // cross under this lock rather than inside a queued call, whose hand-over
  // Qt makes behind locks the thread sanitizer cannot see.
  std::deque<PdfRenderResult> outbox;
  bool handOverPosted = false;
  bool urgentReported = false;
  int urgentInHand = 0;  // urgent results being handed to the owner
  ThreadRank documentRank = ThreadRank::Render;

  State(PdfRenderer& o, ThreadRank rank) : owner(o), context(PdfContext::Shared()), documentRank(rank) {
    documentCtx = context->cloneForThread();
    if (documentCtx) pages = std::make_unique<RecordedPages>(documentCtx);
  }
  ~State() {
    const bool hadDocument = pages != nullptr;
    pages.reset();
    if (documentCtx) fz_drop_context(documentCtx);
    if (hadDocument) ReturnFreedMemory();  // a whole document just went
  }

  JobPtr first(Job::Stage stage) const {
    for (const JobPtr& job : jobs)
      if (job->stage == stage) return job;
    return nullptr;
  }
  // The most wanted page ready to draw, of class `lowest` or above.
  JobPtr firstReady(RenderPriority lowest) const {
    for (const JobPtr& job : jobs)
      if (job->stage == Job::Stage::Ready && job->priority <= lowest) return job;
    return nullptr;
  }
  // Tells the service whether a page in sight or ahead is on its way here,
  // each time that changes: asked for, drawn, or drawn and not yet through
  // the owner's hands, which show it and ask for its neighbours there. Under
  // the lock, so that the service hears the changes in the order they
  // happened.
  void reportUrgency() {
    constexpr RenderPriority kIdle = RenderPriority::Thumbnail;
    const bool urgent =
        urgentInHand > 0 ||
        std::any_of(jobs.begin(), jobs.end(),
                    [](const JobPtr& job) { return !job->unwanted && job->priority != kIdle; }) ||
        std::any_of(outbox.begin(), outbox.end(),
                    [](const PdfRenderResult& result) { return result.request.priority != kIdle; });
    if (urgent == urgentReported) return;
    urgentReported = urgent;
    service->setUrgent(client, urgent);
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
  // What the owner asked of the document thread.
  bool hasWishes() const { return toOpen || first(Job::Stage::Waiting); }

  void startDocumentThread();
  void runDocumentThread();
  JobPtr nextToRecord();
  void record(const JobPtr& job);
  bool othersWant(const JobPtr& job) const;
  void drawUnrecorded(const JobPtr& job);
  bool drawOne(fz_context* ctx, RenderPriority lowest);
  bool mayStart(std::unique_lock<std::mutex>& lock, const JobPtr& job);
  bool finish(const JobPtr& job, QImage image);
  void endIdleWork(const JobPtr& job);
  void startAgainWhenCalm(const JobPtr& job);
  void dropUndrawnLists();

  // Drawn already: its result waits in the outbox.
  bool isHandingOver(const PdfRenderRequest& request) const {
    return std::any_of(outbox.begin(), outbox.end(), [&](const PdfRenderResult& r) { return r.request == request; });
  }
};

// Under the lock: the document thread runs while there is work for it. One
// that ended had read the page tree to its end, so only wishes restart it.
void PdfRenderer::State::startDocumentThread() {
  if (documentThreadRunning || stopping || !pages || !hasWishes()) return;
  // One that ended after lingering has nothing left to do but return.
  if (documentThread.joinable()) documentThread.join();
  documentThreadRunning = true;
  documentThread = std::thread([this] { runDocumentThread(); });
}

// Opens the documents, records the wanted pages as display lists and hands
// them to the rasterisers.
void PdfRenderer::State::runDocumentThread() {
  RankThisThread("qm-document", documentRank);
  while (JobPtr job = nextToRecord()) record(job);
}

// Waits for a job to record, opening a newly named document first and
// reading the page tree ahead while nothing is asked for; null when the
// renderer stops or nothing came for a while.
JobPtr PdfRenderer::State::nextToRecord() {
  std::unique_lock lock(mutex);
  for (;;) {
    const bool work = changed.wait_for(lock, kDocumentThreadLinger,
                                       [&] { return stopping || hasWishes() || pages->hasPageTreeToRead(); });
    if (stopping || !work) {
      documentThreadRunning = false;
      return nullptr;
    }
    if (toOpen) {
      const DocumentToOpen what = *std::exchange(toOpen, std::nullopt);
      lock.unlock();
      pages->open(what.path, what.password);
      lock.lock();
      openGeneration = what.generation;
      continue;
    }
    JobPtr job = first(Job::Stage::Waiting);
    if (!job) {
      lock.unlock();
      pages->readPageTreeAhead();
      lock.lock();
      continue;
    }
    if (job->request.generation != openGeneration) {
      erase(job);  // of a document no longer open: nobody waits for it
      reportUrgency();
      continue;
    }
    if (!mayStart(lock, job)) continue;
    job->stage = Job::Stage::Recording;
    return job;
  }
}

// A thumbnail is not started while a page the reader waits for is on its
// way anywhere in the process: its reading would share the cores with it.
// Once started, such a page stops it (see finish). Whether it may start;
// when not, it waited, and the wishes may have changed meanwhile.
bool PdfRenderer::State::mayStart(std::unique_lock<std::mutex>& lock, const JobPtr& job) {
  if (job->priority != RenderPriority::Thumbnail) return true;
  if (service->beginIdleWork(&job->cookie)) {
    job->idle = true;
    return true;
  }
  lock.unlock();
  service->waitForCalm(client);
  lock.lock();
  return false;
}

// Under the lock: the service no longer stops the job.
void PdfRenderer::State::endIdleWork(const JobPtr& job) {
  if (std::exchange(job->idle, false)) service->endIdleWork(&job->cookie);
}

// Under the lock: idle work that a wanted page stopped waits again, where it
// stood among the wishes, to start afresh once all is calm.
void PdfRenderer::State::startAgainWhenCalm(const JobPtr& job) {
  job->cookie = fz_cookie{};
  job->list = nullptr;
  job->stage = Job::Stage::Waiting;
  startDocumentThread();
}

void PdfRenderer::State::record(const JobPtr& job) {
  const int page = job->request.page;
  if (!pages->isRecorded(page) && !pages->wasDrawn(page) && !othersWant(job)) return drawUnrecorded(job);
  fz_display_list* list = pages->listOf(page, &job->cookie);
  std::unique_lock lock(mutex);
  if (!job->unwanted && list) {
    job->list = list;
    job->stage = Job::Stage::Ready;
    lock.unlock();
    service->wake();
    return;
  }
  lock.unlock();
  pages->release(list);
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
void PdfRenderer::State::drawUnrecorded(const JobPtr& job) {
  // Stopped part-way, it is not drawn: the next request draws it afresh.
  if (finish(job, pages->draw(job->request, &job->cookie))) pages->noteDrawn(job->request.page);
}

// On a rasteriser: replays the most wanted recorded page, if any. Whether it
// is still wanted is read under the lock; a later change stops the drawing
// through the cookie.
bool PdfRenderer::State::drawOne(fz_context* ctx, RenderPriority lowest) {
  JobPtr job;
  bool wanted = false;
  {
    std::lock_guard lock(mutex);
    job = firstReady(lowest);
    if (!job) return false;
    job->stage = Job::Stage::Drawing;
    wanted = !job->unwanted;
  }
  QImage image;
  if (wanted) image = ReplayPage(ctx, job->list, job->request, kMaxRenderPixels, &job->cookie);
  fz_drop_display_list(ctx, job->list);
  finish(job, std::move(image));
  return true;
}

// Ends a job; its result, if still wanted, goes to the outbox in the same
// step, so that a request made meanwhile finds either the job or its result.
// Whether the result was kept.
bool PdfRenderer::State::finish(const JobPtr& job, QImage image) {
  bool kept = false, post = false;
  {
    std::lock_guard lock(mutex);
    const bool stoppedForAWantedPage = job->idle && __atomic_load_n(&job->cookie.abort, __ATOMIC_RELAXED) != 0;
    endIdleWork(job);
    if (stoppedForAWantedPage && !job->unwanted) {
      startAgainWhenCalm(job);
      changed.notify_all();
      return false;
    }
    kept = !job->unwanted;
    erase(job);
    if (kept) {
      outbox.push_back({job->request, std::move(image)});
      outbox.back().request.priority = job->priority;  // as last asked for
      post = !std::exchange(handOverPosted, true);
    }
    reportUrgency();
  }
  // A wake-up without data, one for any number of waiting results.
  if (post) QMetaObject::invokeMethod(&owner, "handOverResults", Qt::QueuedConnection);
  return kept;
}

// Once no thread works for this renderer: the recordings no rasteriser took.
void PdfRenderer::State::dropUndrawnLists() {
  std::lock_guard lock(mutex);
  for (const JobPtr& job : jobs) {
    if (job->stage != Job::Stage::Ready) continue;
    endIdleWork(job);
    fz_drop_display_list(documentCtx, job->list);
    job->list = nullptr;
  }
  std::erase_if(jobs, [](const JobPtr& job) { return job->stage == Job::Stage::Ready; });
  reportUrgency();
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
  RenderService::StopShared();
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

PdfRenderer::PdfRenderer(ThreadRank documentRank) : state_(std::make_unique<State>(*this, documentRank)) {
  State* s = state_.get();
  s->client = s->service->add([s](fz_context* ctx, RenderPriority lowest) { return s->drawOne(ctx, lowest); });
  Register(this);
}

void PdfRenderer::stop() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->dropEverything();
    state_->reportUrgency();
  }
  state_->changed.notify_all();
  state_->service->interrupt(state_->client);
  if (state_->documentThread.joinable()) state_->documentThread.join();
  state_->service->remove(state_->client);
  state_->dropUndrawnLists();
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
    state_->reportUrgency();
    state_->startDocumentThread();
  }
  state_->changed.notify_all();
  state_->service->interrupt(state_->client);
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
        (*same)->priority = request.priority;
        ordered.push_back(*same);
        state_->jobs.erase(same);
      } else {
        auto job = std::make_shared<Job>();
        job->request = request;
        job->priority = request.priority;
        ordered.push_back(std::move(job));
      }
    }
    state_->dropEverything();
    ordered.insert(ordered.end(), state_->jobs.begin(), state_->jobs.end());
    state_->jobs = std::move(ordered);
    state_->reportUrgency();
    state_->startDocumentThread();
  }
  state_->changed.notify_all();
  state_->service->interrupt(state_->client);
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
    bool urgent = false;
    {
      std::lock_guard lock(state_->mutex);
      if (state_->outbox.empty()) {
        state_->handOverPosted = false;
        return;
      }
      result = std::move(state_->outbox.front());
      state_->outbox.pop_front();
      urgent = result.request.priority != RenderPriority::Thumbnail;
      state_->urgentInHand += urgent;
    }
    emit rendered(result);
    std::lock_guard lock(state_->mutex);
    state_->urgentInHand -= urgent;
    state_->reportUrgency();
  }
}

}  // namespace quillmoor
