#include "system/ThreadPriority.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace quillmoor {
namespace {

// Nice steps below the thread that made this one. Five lets the UI thread
// take a shared core about three to one; ten lets renders take it from the
// index about three to one.
int StepsBelow(ThreadRank rank) { return rank == ThreadRank::Render ? 5 : 10; }

constexpr int kNicest = 19;

}  // namespace

void NameThisThread(const char* name) { pthread_setname_np(pthread_self(), name); }

void RankThisThread(const char* name, ThreadRank rank) {
  NameThisThread(name);
  // Linux keeps a nice value per thread, so this lowers this thread alone.
  const auto self = static_cast<id_t>(gettid());
  errno = 0;
  const int inherited = getpriority(PRIO_PROCESS, self);
  if (errno != 0) return;
  setpriority(PRIO_PROCESS, self, std::min(inherited + StepsBelow(rank), kNicest));
}

}  // namespace quillmoor
