// The searches' own worker: a newer request cancels the one running and
// replaces the one waiting, only the newest request's results arrive, and
// the worker goes at once even while a task runs.

#include "system/LatestTaskWorker.h"

#include <gtest/gtest.h>

#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

namespace quillmoor {
namespace {

constexpr int kLongWaitMs = 60'000;

using Run = LatestTaskWorker::Run;

// A task that runs until it is cancelled, as a long search would.
LatestTaskWorker::Task UntilCancelled(std::atomic<bool>& started, std::atomic<bool>& cancelled,
                                      std::vector<int>& delivered, int tag) {
  return [&started, &cancelled, &delivered, tag](Run& run) {
    started = true;
    while (!run.isCancelled()) std::this_thread::yield();
    cancelled = true;
    run.deliver([&delivered, tag] { delivered.push_back(tag); });
  };
}

LatestTaskWorker::Task Delivering(std::vector<int>& delivered, int tag) {
  return [&delivered, tag](Run& run) { run.deliver([&delivered, tag] { delivered.push_back(tag); }); };
}

TEST(LatestTaskWorker, ANewerRequestCancelsTheRunningOneAndOnlyItsResultsArrive) {
  LatestTaskWorker worker("qm-test");
  std::atomic<bool> started{false}, cancelled{false};
  std::vector<int> delivered;
  worker.post(UntilCancelled(started, cancelled, delivered, 1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }, kLongWaitMs));
  worker.post(Delivering(delivered, 2));  // waits, then is replaced
  worker.post(Delivering(delivered, 3));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !delivered.empty() && worker.isIdle(); }, kLongWaitMs));
  QTest::qWait(50);  // anything late would arrive with the events now handled
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(delivered, std::vector<int>{3});
}

TEST(LatestTaskWorker, CancelStopsTheTaskAndDropsItsResults) {
  LatestTaskWorker worker("qm-test");
  std::atomic<bool> started{false}, cancelled{false};
  std::vector<int> delivered;
  worker.post(UntilCancelled(started, cancelled, delivered, 1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }, kLongWaitMs));
  worker.cancel();
  ASSERT_TRUE(QTest::qWaitFor([&] { return worker.isIdle(); }, kLongWaitMs));
  QTest::qWait(50);
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(delivered.empty());
}

TEST(LatestTaskWorker, GoesAtOnceWhileATaskRuns) {
  std::atomic<bool> started{false}, cancelled{false};
  std::vector<int> delivered;
  {
    LatestTaskWorker worker("qm-test");
    worker.post(UntilCancelled(started, cancelled, delivered, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }, kLongWaitMs));
  }
  EXPECT_TRUE(cancelled);
  QTest::qWait(50);
  EXPECT_TRUE(delivered.empty());
}

}  // namespace
}  // namespace quillmoor
