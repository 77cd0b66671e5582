#pragma once
// Renders pages of one viewer's document off the UI thread. The caller says
// which pictures it wants now, most wanted first; each answer arrives on the
// caller's thread through rendered(). A request no longer wanted is dropped
// or stopped part way; the newest wishes always run first. No thread and no
// MuPDF type shows here.

#include "document/render/PdfRenderRequest.h"
#include "system/ThreadPriority.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quillmoor {

class PdfContext;

class PdfRenderer : public QObject {
  Q_OBJECT

 public:
  // Joins the process's rasterisers (see RenderService), which start with
  // the first renderer; this renderer's document thread runs while it has
  // work: a document to open, pages to record, a page tree to read. Its
  // document thread runs at `documentRank`: a renderer of thumbnails only
  // steps below the renderers of the pages the reader waits for.
  explicit PdfRenderer(ThreadRank documentRank = ThreadRank::Render);
  // Stops every render and waits for the threads: no answer comes after it.
  // Later wishes are kept and never drawn. The destructor stops too, and so
  // does the end of the application object, whose screens every new picture
  // reads: no thread may draw on as they go.
  void stop();
  ~PdfRenderer() override;

  // From now on pages come from `path` (UTF-8) under `generation`, read by the
  // document thread's own opening of the file; everything
  // wanted of the previous document is dropped or stopped.
  void openDocument(const std::string& path, const std::string& password, std::uint64_t generation);

  // Replaces the pictures wanted: those not listed any more are dropped, or
  // stopped when already running; listed ones already under way go on.
  void want(const std::vector<PdfRenderRequest>& requests);

  // Requests waiting or running; for tests and the benchmark.
  int pendingCount() const;

 signals:
  void rendered(const quillmoor::PdfRenderResult& result);

 private slots:
  // Emits the results waiting for this object's thread.
  void handOverResults();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quillmoor
