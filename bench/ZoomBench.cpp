// quillmoor-bench zoom FILE --page N [--size WxH]
//
// The real page view at a window's page-area size steps the zoom from fit
// page to the highest zoom and back (each step x1.25 about the middle of the
// view), then pans across the page at 800%. Per step it times the scaled
// preview (the step until its frame is painted) and the sharp picture of the
// visible part (until every tile over it is painted), and renders the same
// visible rectangle at the same scale with MuPDF directly, in one pixmap.

#include "bench/BenchCommands.h"
#include "bench/RawMupdfRenderer.h"
#include "widgets/picture/UiPictureShape.h"
#include "document/render/PdfRenderer.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"
#include "widgets/viewer/ZoomState.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace quillmoor::bench {
namespace {

constexpr double kPanFactor = 8.0;

struct ZoomArgs {
  QString file;
  int page = 1;
  QSize size{1600, 1000};
};

bool ParseArgs(const QStringList& args, ZoomArgs* z) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--page") && hasValue) {
      z->page = args[++i].toInt();
    } else if (a == QLatin1String("--size") && hasValue) {
      const QStringList wh = args[++i].split(QLatin1Char('x'));
      if (wh.size() != 2) return false;
      z->size = QSize(wh[0].toInt(), wh[1].toInt());
    } else if (!a.startsWith(QLatin1String("--")) && z->file.isEmpty()) {
      z->file = a;
    } else {
      return false;
    }
  }
  return !z->file.isEmpty() && z->page >= 1 && !z->size.isEmpty();
}

// What the run found, step by step.
struct Figures {
  std::vector<double> previewMs, sharpMs, rawMs, panMs;
  long long largestPixels = 0;
};

void WaitSettled(PageView& view) {
  if (view.isSettled()) return;
  QEventLoop loop;
  QObject::connect(&view, &PageView::pageSettled, &loop, &QEventLoop::quit);
  loop.exec();
}

// Tiles of the margin still render after a step; the raw render timed next
// must not share the cores with them.
void WaitUntilIdle(const DocumentSession& session) {
  while (session.renderer() && session.renderer()->pendingCount() > 0)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  QCoreApplication::processEvents();
}

void NoteLargestImage(const UiPictureShape& picture, Figures& f) {
  const auto pixels = [](const QImage& image) { return static_cast<long long>(image.width()) * image.height(); };
  f.largestPixels = std::max(f.largestPixels, pixels(picture.image()));
  for (const UiPictureTile& tile : picture.tiles()) f.largestPixels = std::max(f.largestPixels, pixels(tile.image));
}

// One zoom step: the preview painted, then the sharp picture; then MuPDF
// alone on the same rectangle.
struct Scene {
  DocumentSession& session;
  PageView& view;
  UiPictureShape& picture;
  RawMupdfRenderer& raw;
};

bool TimeStep(Scene& s, Figures& f, void (PageView::*step)()) {
  PageView& view = s.view;
  UiPictureShape& picture = s.picture;
  QElapsedTimer timer;
  timer.start();
  (view.*step)();
  picture.repaint();
  f.previewMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  WaitSettled(view);
  picture.repaint();
  f.sharpMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  NoteLargestImage(picture, f);
  WaitUntilIdle(s.session);
  const QRect visible = picture.isZoomed() ? picture.visibleDeviceArea() : QRect();
  const int page = view.shownPage();
  bool drawn = false;
  const double scale = view.scaleFor(page);
  f.rawMs.push_back(MillisecondsOf([&] {
    drawn = visible.isEmpty() ? s.raw.render(page, scale * 72.0) : s.raw.renderArea(page, scale, visible);
  }));
  return drawn;
}

// Across the page at 800%, half a view at a time, along its middle.
void TimePan(PageView& view, UiPictureShape& picture, Figures& f) {
  view.setZoomFactor(kPanFactor);
  WaitSettled(view);
  const QRectF page = picture.pageRect();
  const int stepX = std::max(1, picture.viewport().width() / 2);
  const int middleY = static_cast<int>(page.height() / 2 - picture.viewport().height() / 2.0);
  for (int x = 0; x + picture.viewport().width() <= page.width(); x += stepX) {
    f.panMs.push_back(MillisecondsOf([&] {
      picture.setScrollOffset({x, middleY});
      picture.repaint();
      WaitSettled(view);
      picture.repaint();
    }));
    NoteLargestImage(picture, f);
  }
}

bool ShowPageShown(UiPictureShape& picture, const QSize& size) {
  picture.resize(size);
  picture.show();
  // An unexposed window would skip the paints that the steps cost the user.
  for (int i = 0; i < 200 && !(picture.windowHandle() && picture.windowHandle()->isExposed()); ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return picture.isVisible();
}

int Usage() {
  std::fprintf(stderr, "usage: quillmoor-bench zoom FILE --page N [--size WxH]\n");
  return 2;
}

}  // namespace

int RunZoomBench(const QStringList& args) {
  ZoomArgs z;
  if (!ParseArgs(args, &z)) return Usage();
  const QString path = QFileInfo(z.file).absoluteFilePath();
  DocumentSession session(QFileInfo(path).absolutePath());
  RawMupdfRenderer raw(path.toStdString());
  if (session.openDocument(path.toStdString()) != PdfOpenStatus::Opened || !raw.loaded() ||
      z.page > session.pageCount()) {
    std::fprintf(stderr, "quillmoor-bench: %s does not load, or has no page %d\n", qPrintable(path), z.page);
    return 1;
  }
  UiPictureShape picture;
  ShowPageShown(picture, z.size);
  QLineEdit pageBox;
  PageView view(session, &picture, &pageBox);
  session.setCurrentPage(z.page);
  view.showPage(z.page);
  WaitSettled(view);
  WaitUntilIdle(session);
  raw.render(z.page, view.scaleFor(z.page) * 72.0);  // warm-up: fonts and MuPDF's caches

  Scene scene{session, view, picture, raw};
  Figures f;
  int steps = 0;
  while (view.zoom().isFit() || view.zoom().factor() < kMaxZoomFactor) {
    if (!TimeStep(scene, f, &PageView::zoomIn)) return 1;
    ++steps;
  }
  for (int i = 0; i < steps - 1; ++i)
    if (!TimeStep(scene, f, &PageView::zoomOut)) return 1;
  if (!TimeStep(scene, f, &PageView::fitPage)) return 1;
  TimePan(view, picture, f);

  const double sharp = Percentile(f.sharpMs, 0.5), rawP50 = Percentile(f.rawMs, 0.5);
  std::printf("file: %s, page %d, view %dx%d, %zu zoom steps, %zu pan steps\n", qPrintable(path), z.page,
              z.size.width(), z.size.height(), f.sharpMs.size(), f.panMs.size());
  std::printf("preview p50 %.1f ms, sharp p95 %.1f ms, raw p95 %.1f ms\n", Percentile(f.previewMs, 0.5),
              Percentile(f.sharpMs, 0.95), Percentile(f.rawMs, 0.95));
  std::printf("zoom: preview p95 %.1f ms, sharp p50 %.1f ms vs raw %.1f ms (ratio %.2f), pan sharp p95 %.1f ms, "
              "largest image %.1f MP, peak memory %.0f MiB\n",
              Percentile(f.previewMs, 0.95), sharp, rawP50, rawP50 > 0 ? sharp / rawP50 : 0.0,
              Percentile(f.panMs, 0.95), static_cast<double>(f.largestPixels) / 1e6, PeakMemoryMiB());
  return 0;
}

}  // namespace quillmoor::bench
