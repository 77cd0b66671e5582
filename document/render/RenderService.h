#pragma once
// Internal to the PDF engine layer: the rasterisers every renderer of the
// process shares, min(4, usable cores) threads started when the first
// renderer registers. A renderer registers a drawing function; each time it
// has a recorded page ready it wakes the service once, and a rasteriser
// then calls the renderers' functions in turn, each with the rasteriser's
// own context, until one drew: first pages in sight, then, when no renderer
// has one ready, pages drawn ahead.

extern "C" {
#include <mupdf/fitz.h>
}

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace quillmoor {

class PdfContext;

class RenderService {
 public:
  // Draws one of the renderer's ready pages with `ctx`, one drawn ahead only
  // when `mayDrawAhead`; false when it has none.
  using Draw = std::function<bool(fz_context* ctx, bool mayDrawAhead)>;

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

 private:
  void startRasterisers();
  void runRasteriser(fz_context* ctx);
  std::vector<std::pair<int, Draw>> clientsFrom(std::size_t turn) const;
  // One page of some client drawn, under the lock (released while drawing).
  bool drawAny(std::unique_lock<std::mutex>& lock, fz_context* ctx, bool mayDrawAhead);
  void stop();

  std::shared_ptr<PdfContext> context_;  // outlives the rasterisers' clones
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable idle_;
  std::map<int, Draw> clients_;
  std::map<int, int> running_;  // calls under way, by client
  int lastClient_ = 0;
  int wakes_ = 0;  // ready pages not yet looked for
  std::size_t turns_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace quillmoor
