#include "platform/pdf/RenderThread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace quillmoor {
namespace {

// Enough for the UI thread to take a shared core about three to one; little
// enough that renders still get their share beside other busy threads.
constexpr int kNicerThanTheUiThread = 5;
constexpr int kNicest = 19;

}  // namespace

void BecomeRenderThread(const char* name) {
  pthread_setname_np(pthread_self(), name);
  // Linux keeps a nice value per thread, so this lowers this thread alone.
  const auto self = static_cast<id_t>(gettid());
  errno = 0;
  const int inherited = getpriority(PRIO_PROCESS, self);
  if (errno != 0) return;
  setpriority(PRIO_PROCESS, self, std::min(inherited + kNicerThanTheUiThread, kNicest));
}

}  // namespace quillmoor
