// Worker threads rank below the UI thread, and the library index below the
// renders: each rank takes the name it is given and a nice value in that order,
// and keeps the ordinary scheduling policy.

#include "system/ThreadPriority.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace quillmoor {
namespace {

struct Ranked {
  std::string name;
  int nice = 0;
  int policy = -1;
};

// What a new thread of `rank` reports about itself.
Ranked RankedThread(const char* name, ThreadRank rank) {
  Ranked seen;
  std::thread([&] {
    RankThisThread(name, rank);
    char buffer[16] = {};
    pthread_getname_np(pthread_self(), buffer, sizeof buffer);
    seen.name = buffer;
    seen.nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    sched_param param{};
    pthread_getschedparam(pthread_self(), &seen.policy, &param);
  }).join();
  return seen;
}

TEST(ThreadPriority, IndexBelowRendersBelowTheUiThread) {
  const int ui = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  if (ui > 9) GTEST_SKIP() << "the tests run at nice " << ui << ": no room below them";
  const Ranked render = RankedThread("qm-rasteriser", ThreadRank::Render);
  const Ranked index = RankedThread("qm-index", ThreadRank::Background);
  EXPECT_EQ(render.name, "qm-rasteriser");
  EXPECT_EQ(index.name, "qm-index");
  EXPECT_GT(render.nice, ui);
  EXPECT_GT(index.nice, render.nice);
  EXPECT_EQ(render.policy, SCHED_OTHER);
  EXPECT_EQ(index.policy, SCHED_OTHER);
  EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), ui) << "the calling thread keeps its own";
  int policy = -1;
  sched_param param{};
  pthread_getschedparam(pthread_self(), &policy, &param);
  EXPECT_EQ(policy, SCHED_OTHER);
}

}  // namespace
}  // namespace quillmoor
