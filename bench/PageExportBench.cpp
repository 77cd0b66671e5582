// quillmoor-bench export FILE [--page N] [--runs K]
//
// Writes one page the way the export button does (render at 300 dpi through
// the engine layer, encode as JPEG, write aside and move into place) and, in
// the same run, the same page the plainest way: rendered straight with MuPDF
// at 300 dpi and those very pixels written by Qt's JPEG writer at the
// export's quality. Every figure is a timing of its own, never a difference.

#include "bench/BenchCommands.h"
#include "bench/PageRunArgs.h"
#include "bench/RawMupdfRenderer.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/output/PageExport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

namespace quillmoor::bench {
namespace {

// The quality the export writes its pictures at.
constexpr int kExportJpegQuality = 90;

}  // namespace

int RunPageExportBench(const QStringList& args) {
  PageRunArgs run;
  if (!ParsePageRunArgs(args, &run)) {
    std::fprintf(stderr, "usage: quillmoor-bench export FILE [--page N] [--runs K]\n");
    return 2;
  }
  const QString path = QFileInfo(run.file).absoluteFilePath();
  DocumentSession session(QFileInfo(path).absolutePath());
  session.openDocument(path.toStdString());
  RawMupdfRenderer raw(path.toStdString());
  QTemporaryDir out;
  const std::string picture = out.filePath(QStringLiteral("page.jpg")).toStdString();
  const std::string rawPicture = out.filePath(QStringLiteral("raw.jpg")).toStdString();
  // One warm-up each, so that both start with fonts and caches loaded.
  if (!out.isValid() || !raw.loaded() || !writePagePicture(session, run.page, picture) ||
      !raw.renderAsJpeg(run.page, kExportDpi, kExportJpegQuality, rawPicture)) {
    std::fprintf(stderr, "quillmoor-bench: page %d of %s cannot be exported\n", run.page, qPrintable(path));
    return 1;
  }
  double exportTotal = 0, renderTotal = 0, encodeTotal = 0;
  for (int i = 1; i <= run.runs; ++i) {
    bool written = false;
    const double e = MillisecondsOf([&] { written = writePagePicture(session, run.page, picture); });
    const std::optional<RawMupdfRenderer::JpegTimes> w =
        raw.renderAsJpeg(run.page, kExportDpi, kExportJpegQuality, rawPicture);
    if (!written || !w) {
      std::fprintf(stderr, "quillmoor-bench: run %d did not write page %d\n", i, run.page);
      return 1;
    }
    exportTotal += e;
    renderTotal += w->renderMs;
    encodeTotal += w->encodeMs;
    std::printf("run %d: export %.1f ms, raw render %.1f ms + JPEG encoding %.1f ms\n", i, e, w->renderMs,
                w->encodeMs);
  }
  const double exportMs = exportTotal / run.runs, renderMs = renderTotal / run.runs;
  const double encodeMs = encodeTotal / run.runs, rawMs = renderMs + encodeMs;
  const auto bytes = [](const std::string& file) {
    return static_cast<long long>(QFileInfo(QString::fromStdString(file)).size());
  };
  std::printf("file: %s, page %d at %.0f dpi, picture %lld bytes (raw %lld bytes)\n", qPrintable(path), run.page,
              kExportDpi, bytes(picture), bytes(rawPicture));
  std::printf("raw: MuPDF render %.1f ms, JPEG encoding and writing of its pixels %.1f ms\n", renderMs, encodeMs);
  std::printf("peak memory: %.1f MiB\n", PeakMemoryMiB());
  std::printf("page-export: export %.1f ms/page, raw render+encode %.1f ms/page, ratio %.2f\n", exportMs, rawMs,
              exportMs / rawMs);
  return 0;
}

}  // namespace quillmoor::bench
