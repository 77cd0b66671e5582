// A program of its own, as it must end its application object: the render
// threads end with it, so that none draws on while the screens go. Busy
// with renders of a sample atlas when the application ends, and checked
// after: exit code 0 when no render thread is left.

#include "document/PdfDocument.h"
#include "document/render/PdfRenderer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

int RenderThreadsLeft() {
  int left = 0;
  for (const QFileInfo& task : QDir(QStringLiteral("/proc/self/task")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(task.filePath() + QStringLiteral("/comm"));
    if (!comm.open(QIODevice::ReadOnly)) continue;  // ended meanwhile
    const QByteArray name = comm.readAll().trimmed();
    if (name == "qm-document" || name == "qm-rasteriser") ++left;
  }
  return left;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quillmoor;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  auto app = std::make_unique<QGuiApplication>(argc, argv);
  const QString atlas = QDir(QStringLiteral(QUILLMOOR_PROGRAM_DIR)).filePath(QStringLiteral("16G101-1.pdf"));
  // Both kept past the application object, as a viewer's may be.
  static const PdfDocumentOpening opened = PdfDocument::Open(atlas.toStdString());
  static PdfRenderer renderer;
  if (!opened.document) {
    std::fprintf(stderr, "the sample atlas did not open\n");
    return 2;
  }
  std::vector<PdfRenderRequest> wanted;
  const PdfDocument& document = *opened.document;
  renderer.openDocument(document.path(), document.password(), document.generation());
  for (int page = 1; page <= document.pageCount(); ++page) wanted.push_back({document.generation(), page, 1.0, {}});
  renderer.want(wanted);
  // Each thread names itself as it starts.
  QElapsedTimer waited;
  waited.start();
  while (RenderThreadsLeft() < 3 && waited.elapsed() < 60'000) std::this_thread::yield();
  if (RenderThreadsLeft() < 3) {
    std::fprintf(stderr, "the render threads never started\n");
    return 2;
  }
  app.reset();
  const int left = RenderThreadsLeft();
  if (left > 0) std::fprintf(stderr, "%d render threads outlived the application\n", left);
  return left > 0 ? 1 : 0;
}
