// The rasterisers shared by every renderer of the process: a page in sight
// anywhere is taken before a page drawn ahead.

#include "document/render/RenderService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace quillmoor {
namespace {

// Two renderers, one with a page drawn ahead, one with a page in sight, both
// ready before the rasterisers look. The one drawn ahead registered first,
// so without the rule it would often be taken first; rounds vary the turn.
TEST(RenderService, TakesPagesInSightBeforePagesDrawnAhead) {
  for (int round = 0; round < 16; ++round) {
    SCOPED_TRACE(round);
    RenderService service;
    std::mutex mutex;
    std::condition_variable taken;
    std::vector<char> order;
    bool aheadReady = true, inSightReady = true;
    const auto take = [&](bool& ready, char name) {
      std::lock_guard lock(mutex);
      if (!ready) return false;
      ready = false;
      order.push_back(name);
      taken.notify_all();
      return true;
    };
    const int ahead = service.add([&](fz_context*, bool mayDrawAhead) { return mayDrawAhead && take(aheadReady, 'A'); });
    const int inSight = service.add([&](fz_context*, bool) { return take(inSightReady, 'S'); });
    service.wake();
    service.wake();
    {
      std::unique_lock lock(mutex);
      ASSERT_TRUE(taken.wait_for(lock, std::chrono::seconds(30), [&] { return order.size() == 2; }));
    }
    service.remove(ahead);
    service.remove(inSight);
    EXPECT_EQ(order, (std::vector<char>{'S', 'A'}));
  }
}

}  // namespace
}  // namespace quillmoor
