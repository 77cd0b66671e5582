// The rasterisers shared by every renderer of the process: a page in sight
// anywhere is taken before a page drawn ahead, and both before a thumbnail;
// thumbnails wait while any renderer has a page the reader waits for, and
// one under way stops when a page becomes wanted.

#include "document/render/RenderService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace quillmoor {
namespace {

// Three renderers, one page each of one class, all ready before the
// rasterisers look. They register lowest class first, so without the rule
// the lower would often be taken first; rounds vary the turn.
TEST(RenderService, TakesPagesInSightThenAheadThenThumbnails) {
  struct Client {
    char name;
    RenderPriority priority;
    bool ready = true;
  };
  for (int round = 0; round < 16; ++round) {
    SCOPED_TRACE(round);
    RenderService service;
    std::mutex mutex;
    std::condition_variable taken;
    std::vector<char> order;
    std::vector<Client> clients{{'T', RenderPriority::Thumbnail}, {'A', RenderPriority::Ahead},
                                {'S', RenderPriority::InSight}};
    std::vector<int> ids;
    for (Client& client : clients) {
      ids.push_back(service.add([&, c = &client](fz_context*, RenderPriority lowest) {
        std::lock_guard lock(mutex);
        if (!c->ready || c->priority > lowest) return false;
        c->ready = false;
        order.push_back(c->name);
        taken.notify_all();
        return true;
      }));
    }
    for (size_t i = 0; i < clients.size(); ++i) service.wake();
    {
      std::unique_lock lock(mutex);
      ASSERT_TRUE(taken.wait_for(lock, std::chrono::seconds(30), [&] { return order.size() == clients.size(); }));
    }
    for (int id : ids) service.remove(id);
    EXPECT_EQ(order, (std::vector<char>{'S', 'A', 'T'}));
  }
}

// Calm only once no renderer has urgent work left: one that says so, one
// removed with its work, and a wait for calm ends then, or when its
// renderer is interrupted.
TEST(RenderService, IsCalmOnceNoRendererHasUrgentWork) {
  RenderService service;
  const auto none = [](fz_context*, RenderPriority) { return false; };
  const int view = service.add(none), other = service.add(none), thumbnails = service.add(none);
  EXPECT_TRUE(service.isCalm());
  service.setUrgent(view, true);
  service.setUrgent(other, true);
  EXPECT_FALSE(service.isCalm());
  service.setUrgent(view, false);
  EXPECT_FALSE(service.isCalm()) << "another renderer still has urgent work";

  std::thread waiting([&] { service.waitForCalm(thumbnails); });
  service.remove(other);
  waiting.join();
  EXPECT_TRUE(service.isCalm());

  service.setUrgent(view, true);
  std::thread interrupted([&] { service.waitForCalm(thumbnails); });
  service.interrupt(thumbnails);
  interrupted.join();
  EXPECT_FALSE(service.isCalm());
  service.remove(view);
  service.remove(thumbnails);
}

// Idle work starts only while calm; a renderer turning urgent stops the work
// under way through its cookie, and work ended is left alone.
TEST(RenderService, AWantedPageStopsIdleWorkUnderWay) {
  RenderService service;
  const int view = service.add([](fz_context*, RenderPriority) { return false; });
  fz_cookie running{}, ended{}, refused{};
  ASSERT_TRUE(service.beginIdleWork(&running));
  ASSERT_TRUE(service.beginIdleWork(&ended));
  service.endIdleWork(&ended);

  service.setUrgent(view, true);
  EXPECT_NE(running.abort, 0);
  EXPECT_EQ(ended.abort, 0);
  EXPECT_FALSE(service.beginIdleWork(&refused)) << "no idle work starts while a page is wanted";
  service.endIdleWork(&running);

  service.setUrgent(view, false);
  EXPECT_TRUE(service.beginIdleWork(&refused));
  service.setUrgent(view, true);
  EXPECT_NE(refused.abort, 0);
  service.endIdleWork(&refused);
  service.remove(view);
}

}  // namespace
}  // namespace quillmoor
