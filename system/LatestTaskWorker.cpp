/*
 * Runs posted tasks one at a time on a single thread that starts with the first post, keeping only
 * the newest request. post and cancel set the running task's cancel flag and replace or clear the
 * one waiting slot, all under the shared mutex in State. The thread takes the waiting task, gives
 * it a Run carrying its serial and a fresh flag, and runs it with the lock released. Run::deliver
 * queues results in an outbox, and one queued handOver call per batch drains it on the owner's
 * thread. handOver keeps only deliveries whose serial still equals posted_.
 */
#include "system/LatestTaskWorker.h"

#include "system/ThreadPriority.h"

#include <QMetaObject>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace quillmoor {

// Deliveries cross to the owner's thread under this lock, behind a wake-up
// without data, rather than inside a queued call whose hand-over Qt makes
// behind locks the thread sanitizer cannot see.
struct LatestTaskWorker::Run::State {
  // deliver queues handOver on this object, and runTasks reads its state_ to give each Run a share
  // of the state.
  LatestTaskWorker* owner = nullptr;
  const char* threadName = nullptr;
  mutable std::mutex mutex;
  std::condition_variable changed;
  // At most one task waits; its serial is the value posted_ took when it was posted.
  std::optional<std::pair<std::uint64_t, Task>> waiting;
  std::shared_ptr<std::atomic<bool>> running;  // the running task's flag
  // Filled by deliver on the worker thread and emptied only by handOver on the owner's thread.
  std::deque<std::pair<std::uint64_t, Delivery>> outbox;
  // True from the first delivery until handOver takes the outbox, so a burst of deliveries queues
  // a single call.
  bool handOverPosted = false;
  // Set only by the destructor; runTasks checks it before a waiting task, so that task is then
  // never run.
  bool stopping = false;
  std::thread thread;

  void cancelRunning() {
    if (running) running->store(true, std::memory_order_relaxed);
  }
  void runTasks();
};

void LatestTaskWorker::Run::State::runTasks() {
  NameThisThread(threadName);
  std::unique_lock lock(mutex);
  for (;;) {
    // The predicate covers spurious wake-ups and a notify that came before the wait began.
    changed.wait(lock, [&] { return stopping || waiting; });
    if (stopping) return;
    auto [serial, task] = std::move(*std::exchange(waiting, std::nullopt));
    // A new flag for each task, so cancelling a finished task never marks the next one; Run keeps
    // its own share of the flag.
    running = std::make_shared<std::atomic<bool>>(false);
    Run run(owner->state_, serial, running);
    // The task runs unlocked: deliver, post and cancel all take this mutex, and holding it here
    // would stall them or deadlock.
    lock.unlock();
    task(run);
    task = nullptr;  // what it holds goes on this thread, outside the lock
    lock.lock();
    // Cleared so that isIdle reports idle and cancelRunning leaves the finished task's flag alone.
    running.reset();
  }
}

LatestTaskWorker::Run::Run(std::shared_ptr<State> state, std::uint64_t serial,
                           std::shared_ptr<std::atomic<bool>> cancelled)
    : state_(std::move(state)), serial_(serial), cancelled_(std::move(cancelled)) {}

void LatestTaskWorker::Run::deliver(Delivery delivery) {
  bool post = false;
  {
    std::lock_guard lock(state_->mutex);
    // The flag is set under this same mutex, so once a cancel has returned no later delivery of
    // that task can be queued.
    if (isCancelled()) return;
    state_->outbox.emplace_back(serial_, std::move(delivery));
    post = !std::exchange(state_->handOverPosted, true);
  }
  // Queued outside the lock; handOver then runs on the owner's thread.
  if (post) QMetaObject::invokeMethod(state_->owner, "handOver", Qt::QueuedConnection);
}

LatestTaskWorker::LatestTaskWorker(const char* threadName, QObject* parent)
    : QObject(parent), state_(std::make_shared<Run::State>()) {
  state_->owner = this;
  state_->threadName = threadName;
}

// join waits for the running task to return, so quitting is as quick as the task's check of its
// flag.
LatestTaskWorker::~LatestTaskWorker() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->cancelRunning();
  }
  state_->changed.notify_all();
  if (state_->thread.joinable()) state_->thread.join();
}

void LatestTaskWorker::post(Task task) {
  {
    std::lock_guard lock(state_->mutex);
    state_->cancelRunning();
    // The new serial makes every delivery of earlier serials fail the check in handOver, and
    // emplace drops any task that was waiting.
    state_->waiting.emplace(++posted_, std::move(task));
    // The thread starts lazily, and only once; later posts reuse it.
    if (!state_->thread.joinable()) state_->thread = std::thread([state = state_.get()] { state->runTasks(); });
  }
  state_->changed.notify_all();
}

void LatestTaskWorker::cancel() {
  // Moving posted_ past every serial handed out makes deliveries already in the outbox stale.
  ++posted_;
  // Declared before the lock guard so that the dropped task is destroyed after the mutex is
  // released.
  std::optional<std::pair<std::uint64_t, Task>> dropped;
  std::lock_guard lock(state_->mutex);
  state_->cancelRunning();
  dropped = std::exchange(state_->waiting, std::nullopt);
}

bool LatestTaskWorker::isIdle() const {
  std::lock_guard lock(state_->mutex);
  return !state_->waiting && !state_->running;
}

void LatestTaskWorker::handOver() {
  std::deque<std::pair<std::uint64_t, Delivery>> arrived;
  {
    std::lock_guard lock(state_->mutex);
    // Clearing handOverPosted together with the swap lets the next delivery queue a fresh call;
    // the deliveries run outside the lock.
    arrived.swap(state_->outbox);
    state_->handOverPosted = false;
  }
  for (auto& [serial, delivery] : arrived)
    if (serial == posted_) delivery();  // a delivery may post anew: posted_ is read each time
}

}  // namespace quillmoor
