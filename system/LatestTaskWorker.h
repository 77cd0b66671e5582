#pragma once
// A thread of its own for work of which only the newest request matters, as
// a search while the user types. A new request cancels the one running and
// takes the place of one still waiting, so a stale search holds up neither
// the next one nor the program's quitting, and shares no pool with other
// work. What a task hands back reaches the owner's thread, and only while
// its request is still the newest. The thread starts with the first request.

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace quillmoor {

class LatestTaskWorker : public QObject {
  Q_OBJECT

 public:
  // Runs on the owner's thread.
  using Delivery = std::function<void()>;

  // What a running task sees of its request.
  class Run {
   public:
    bool isCancelled() const { return cancelled_->load(std::memory_order_relaxed); }
    // For work that checks it deep inside, as a library search does.
    const std::atomic<bool>* cancelFlag() const { return cancelled_.get(); }
    // Hands `delivery` to the owner's thread; dropped once cancelled.
    void deliver(Delivery delivery);

   private:
    friend class LatestTaskWorker;
    struct State;
    Run(std::shared_ptr<State> state, std::uint64_t serial, std::shared_ptr<std::atomic<bool>> cancelled);
    std::shared_ptr<State> state_;
    std::uint64_t serial_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
  };
  // Runs on the worker's thread; must not throw.
  using Task = std::function<void(Run& run)>;

  // `threadName`: at most 15 characters, a string literal.
  explicit LatestTaskWorker(const char* threadName, QObject* parent = nullptr);
  ~LatestTaskWorker() override;

  // Cancels the task running and runs `task` next, in place of any waiting.
  void post(Task task);
  // Cancels the task running and drops any waiting; nothing more of theirs
  // is delivered.
  void cancel();
  // No task waits or runs.
  bool isIdle() const;

 private slots:
  void handOver();

 private:
  std::shared_ptr<Run::State> state_;
  std::uint64_t posted_ = 0;  // the newest request's serial; the owner's thread only
};

}  // namespace quillmoor
