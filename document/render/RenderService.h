#pragma once
// Internal to the PDF engine layer: the rasterisers every renderer of the
// process shares, min(4, usable cores) threads started when the first
// renderer registers. A renderer registers a drawing function; each time it
// has a recorded page ready it wakes the service once, and a rasteriser
// then calls the renderers' functions in turn, each with the rasteriser's
// own context, until one drew: first pages in sight, then, when no renderer
// has one ready, pages drawn ahead, then thumbnails.
//
// A renderer also says whether it has a page in sight or ahead anywhere on
// its way (waiting, being read or drawn); while any has, thumbnails are not
// started at all (see waitForCalm), so that reading a thumbnail's page
// never takes a core from a page the reader waits for. A thumbnail already
// under way when a page becomes wanted is stopped through its cookie (see
// beginIdleWork), for its renderer to start it again once all is calm.

extern "C" {
#include <mupdf/fitz.h>
}

#include "document/render/PdfRenderRequest.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace quillmoor {

class PdfContext;

class RenderService {
 public:
  // Draws one of the renderer's ready pages with `ctx`, of class `lowest`
  // or above; false when it has none.
  using Draw = std::function<bool(fz_context* ctx, RenderPriority lowest)>;

  // The process's service, made when none is alive.
  static std::shared_ptr<RenderService> Shared();
  // Stops the process's service, if alive: its threads end and no page is
  // drawn after. For the end of the application object.
  static void StopShared();

  RenderService();
  ~RenderService();
  RenderService(const RenderService&) = delete;
  RenderService& operator=(const RenderService&) = delete;

  int add(Draw draw);
  // After it, `client`'s function is not called again, nor still running.
  void remove(int client);
  // One page of some client is ready to be drawn.
  void wake();

  // Whether `client` has a page in sight or ahead on its way.
  void setUrgent(int client, bool urgent);
  // No client has a page in sight or ahead on its way.
  bool isCalm() const;
  // Returns once no client has urgent work, or once `client` was
  // interrupted (its wishes changed, it stops) since the last return.
  void waitForCalm(int client);
  void interrupt(int client);

  // Idle work (a thumbnail's reading or drawing) about to run under
  // `cookie`: false, and nothing noted, when some client has urgent work.
  // Otherwise, until endIdleWork, a client turning urgent aborts it.
  bool beginIdleWork(fz_cookie* cookie);
  void endIdleWork(fz_cookie* cookie);

 private:
  void startRasterisers();
  void runRasteriser(fz_context* ctx);
  std::vector<std::pair<int, Draw>> clientsFrom(std::size_t turn) const;
  // One page of some client drawn, under the lock (released while drawing).
  bool drawAny(std::unique_lock<std::mutex>& lock, fz_context* ctx, RenderPriority lowest);
  void stop();

  std::shared_ptr<PdfContext> context_;  // outlives the rasterisers' clones
  mutable std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable idle_;
  std::condition_variable calm_;
  std::set<int> urgent_;       // clients with a page in sight or ahead on its way
  std::set<int> interrupted_;  // clients whose wait for calm must end
  std::set<fz_cookie*> idleWork_;  // idle work running now
  std::map<int, Draw> clients_;
  std::map<int, int> running_;  // calls under way, by client
  int lastClient_ = 0;
  int wakes_ = 0;  // ready pages not yet looked for
  std::size_t turns_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace quillmoor
