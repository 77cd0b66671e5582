// quillmoor-bench copy-area FILE [--page N] [--runs K]
//
// Copies the top-left quarter of a page as a picture the way the selection's
// 复制为图片 does (a document of its own, the area drawn at 300 dpi, then
// handed to the clipboard) and, in the same run, the same rectangle rendered
// the plainest way: MuPDF drawing the page into a pixmap of that rectangle.
// The first copy opens its document; later ones find it open, as the raw
// renderer does. Every figure is a timing of its own, never a difference.

#include "bench/BenchCommands.h"
#include "bench/PageRunArgs.h"
#include "bench/RawMupdfRenderer.h"
#include "document/PdfDocument.h"
#include "document/PdfTextSelection.h"
#include "widgets/output/AreaPicture.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace quillmoor::bench {
namespace {

constexpr double kPointsPerInch = 72.0;
const QRectF kQuarter(0.0, 0.0, 0.5, 0.5);

}  // namespace

int RunCopyAreaBench(const QStringList& args) {
  PageRunArgs run;
  if (!ParsePageRunArgs(args, &run)) {
    std::fprintf(stderr, "usage: quillmoor-bench copy-area FILE [--page N] [--runs K]\n");
    return 2;
  }
  const std::string path = QFileInfo(run.file).absoluteFilePath().toStdString();
  const PdfDocumentOpening opening = PdfDocument::Open(path);
  const QSizeF points = opening.document ? opening.document->pageSize(run.page) : QSizeF();
  RawMupdfRenderer raw(path);
  if (points.isEmpty() || !raw.loaded()) {
    std::fprintf(stderr, "quillmoor-bench: page %d of %s cannot be read\n", run.page, path.c_str());
    return 1;
  }
  const QRect pixels = AreaPixels(points, kQuarter, kAreaPictureDpi);
  const AreaPictureSource source{path, {}, run.page, kQuarter, opening.document->generation()};
  QClipboard* clipboard = QGuiApplication::clipboard();
  AreaPictureDrawer drawer;
  bool drawn = false;
  const double firstMs = MillisecondsOf([&] { drawn = !drawer.draw(source).image.isNull(); });
  // A warm-up for the raw renderer too, so that both go on with fonts and
  // caches loaded.
  if (!drawn || !raw.renderArea(run.page, kAreaPictureDpi / kPointsPerInch, pixels)) {
    std::fprintf(stderr, "quillmoor-bench: the area of page %d cannot be drawn\n", run.page);
    return 1;
  }
  double drawTotal = 0, clipboardTotal = 0, rawTotal = 0;
  for (int i = 1; i <= run.runs; ++i) {
    AreaPicture picture;
    const double drawMs = MillisecondsOf([&] { picture = drawer.draw(source); });
    const double clipboardMs = MillisecondsOf([&] { clipboard->setImage(picture.image); });
    bool rendered = false;
    const double rawMs =
        MillisecondsOf([&] { rendered = raw.renderArea(run.page, kAreaPictureDpi / kPointsPerInch, pixels); });
    if (picture.image.isNull() || !rendered) {
      std::fprintf(stderr, "quillmoor-bench: run %d did not draw the area\n", i);
      return 1;
    }
    drawTotal += drawMs;
    clipboardTotal += clipboardMs;
    rawTotal += rawMs;
    std::printf("run %d: area picture %.1f ms (clipboard %.1f ms), raw render %.1f ms\n", i, drawMs, clipboardMs,
                rawMs);
  }
  const double drawMs = drawTotal / run.runs, clipboardMs = clipboardTotal / run.runs;
  const double copyMs = drawMs + clipboardMs, rawMs = rawTotal / run.runs;
  std::printf("file: %s, page %d (%.0f x %.0f pt), top-left quarter at %.0f dpi: %d x %d pixels\n", path.c_str(),
              run.page, points.width(), points.height(), kAreaPictureDpi, pixels.width(), pixels.height());
  std::printf("first copy (opening its document) %.1f ms; then area picture %.1f ms (off the UI thread), "
              "clipboard %.1f ms (UI thread)\n",
              firstMs, drawMs, clipboardMs);
  // What a Shift+drag costs the selection's thread on this page: the first
  // pick reads the page's structured text, the next ones reuse it.
  PdfTextSelection text;
  double firstPickMs = 0, nextPickMs = 0;
  if (text.open(path)) {
    firstPickMs = MillisecondsOf([&] { text.between(run.page, kQuarter.topLeft(), kQuarter.bottomRight()); });
    nextPickMs = MillisecondsOf([&] { text.between(run.page, kQuarter.topLeft(), kQuarter.bottomRight()); });
  }
  std::printf("text pick over the quarter: first %.1f ms (structured text read), next %.2f ms\n", firstPickMs,
              nextPickMs);
  std::printf("peak memory: %.1f MiB\n", PeakMemoryMiB());
  std::printf("copy-area: copy %.1f ms, raw render %.1f ms, ratio %.2f\n", copyMs, rawMs, copyMs / rawMs);
  return 0;
}

}  // namespace quillmoor::bench
