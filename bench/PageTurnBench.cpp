// quillmoor-bench pages FILE [--first A --last B] [--dpi D]
//
// Turns through pages the way the page view does (render through the engine
// layer, hand the image to the page picture, paint it), then renders the same
// pages at the same resolution through the engine layer alone and straight
// with MuPDF, both on a freshly opened document, in the same run.

#include "bench/BenchCommands.h"
#include "bench/RawMupdfRenderer.h"
#include "widgets/picture/UiPictureShape.h"
#include "document/render/PdfRenderer.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QWindow>
#include <QLineEdit>

#include <cstdio>
#include <vector>

namespace quillmoor::bench {
namespace {

constexpr double kPointsPerInch = 72.0;

struct PageRange {
  QString file;
  int first = 1;
  int last = 0;  // 0: the last page
  double dpi = kDisplayDpi;
};

bool ParseArgs(const QStringList& args, PageRange* range) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--first") && hasValue) range->first = args[++i].toInt();
    else if (a == QLatin1String("--last") && hasValue) range->last = args[++i].toInt();
    else if (a == QLatin1String("--dpi") && hasValue) range->dpi = args[++i].toDouble();
    else if (!a.startsWith(QLatin1String("--")) && range->file.isEmpty()) range->file = a;
    else return false;
  }
  return !range->file.isEmpty() && range->first >= 1 && range->dpi > 0;
}

// A turn as the user sees it: until the sharp page is painted. The view
// renders off the UI thread, so the turn waits for its signal. False when
// the view settled without a picture: a fast turn that shows nothing (a page
// above the engine's pixel cap, say) must not pass for a fast one.
bool ShowSharp(PageView& view, UiPictureShape& picture, int page) {
  view.showPage(page);
  if (!view.isSettled()) {
    QEventLoop loop;
    QObject::connect(&view, &PageView::pageSettled, &loop, &QEventLoop::quit);
    loop.exec();
  }
  picture.repaint();
  return view.shownPage() == page && picture.hasImage();
}

// The reader looks at the page while the view renders its neighbours ahead;
// the renders timed next must not share the cores with that work.
void WaitUntilRenderedAhead(const DocumentSession& session) {
  while (session.renderer() && session.renderer()->pendingCount() > 0)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  QCoreApplication::processEvents();  // the last answers, delivered
}

struct PageTimes {
  int page = 0;
  double shownDpi = 0;
  double viewMs = 0;
  double engineMs = 0;
  double rawMs = 0;
};

// The engine layer and raw MuPDF on equal terms: each on a document opened
// afresh, warmed up on the first page, then every page once, cold.
bool TimeRenders(DocumentSession& session, const QString& path, double warmUpDpi, std::vector<PageTimes>& pages) {
  RawMupdfRenderer raw(path.toStdString());
  if (session.openDocument(path.toStdString()) != PdfOpenStatus::Opened || !raw.loaded()) return false;
  session.renderPage(pages.front().page, warmUpDpi);
  raw.render(pages.front().page, warmUpDpi);
  for (PageTimes& t : pages) {
    bool drawn = false;
    t.engineMs = MillisecondsOf([&] { drawn = !session.renderPage(t.page, t.shownDpi).isNull(); });
    t.rawMs = MillisecondsOf([&] { drawn = raw.render(t.page, t.shownDpi) && drawn; });
    if (!drawn) {
      std::fprintf(stderr, "quillmoor-bench: page %d could not be rendered at %.0f dpi\n", t.page, t.shownDpi);
      return false;
    }
  }
  return true;
}

int NoPicture(int page) {
  std::fprintf(stderr, "quillmoor-bench: the view showed no picture of page %d; its turn is not a figure\n", page);
  return 1;
}

}  // namespace

int RunPageTurnBench(const QStringList& args) {
  PageRange range;
  if (!ParseArgs(args, &range)) {
    std::fprintf(stderr, "usage: quillmoor-bench pages FILE [--first A --last B] [--dpi D]\n");
    return 2;
  }
  const QString path = QFileInfo(range.file).absoluteFilePath();
  DocumentSession session(QFileInfo(path).absolutePath());
  if (session.openDocument(path.toStdString()) != PdfOpenStatus::Opened) {
    std::fprintf(stderr, "quillmoor-bench: %s does not load\n", qPrintable(path));
    return 1;
  }
  const int last = range.last > 0 ? std::min(range.last, session.pageCount()) : session.pageCount();
  const int first = std::min(range.first, last);

  // The page area of a main window on a common laptop screen.
  UiPictureShape picture;
  picture.resize(1100, 780);
  picture.show();
  // An unexposed window would skip the paint that a turn costs the user.
  for (int i = 0; i < 200 && !(picture.windowHandle() && picture.windowHandle()->isExposed()); ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  QLineEdit pageBox;
  PageView view(session, &picture, &pageBox, range.dpi);

  // A warm-up turn, so that the turns start with fonts and caches loaded.
  if (!ShowSharp(view, picture, first)) return NoPicture(first);
  WaitUntilRenderedAhead(session);

  std::vector<PageTimes> pages;
  for (int page = first; page <= last; ++page) {
    PageTimes t;
    t.page = page;
    bool shown = false;
    t.viewMs = MillisecondsOf([&] {
      session.setCurrentPage(page);
      shown = ShowSharp(view, picture, page);
    });
    if (!shown) return NoPicture(page);
    // The renders below at the size the view showed the page, as it rendered it.
    t.shownDpi = view.scaleFor(page) * kPointsPerInch;
    pages.push_back(t);
    WaitUntilRenderedAhead(session);
  }
  if (!TimeRenders(session, path, range.dpi, pages)) return 1;

  double viewTotal = 0, rawTotal = 0, engineTotal = 0;
  for (const PageTimes& t : pages) {
    viewTotal += t.viewMs;
    rawTotal += t.rawMs;
    engineTotal += t.engineMs;
    std::printf("page %d: view %.1f ms (engine layer alone %.1f ms), raw %.1f ms\n", t.page, t.viewMs, t.engineMs,
                t.rawMs);
  }
  const int count = static_cast<int>(pages.size());
  const double viewPerPage = viewTotal / count, rawPerPage = rawTotal / count;
  std::printf("file: %s, pages %d to %d at the shown size (at most %.0f dpi)\n", qPrintable(path), first, last,
              range.dpi);
  // The view renders the next page ahead while the reader looks at this
  // one, so a turn can cost less than a render.
  std::printf("engine layer alone, cold: %.1f ms/page; a turn in the view, rendered ahead: %.1f ms/page\n",
              engineTotal / count, viewPerPage);
  std::printf("peak memory: %.1f MiB\n", PeakMemoryMiB());
  std::printf("page-turn: view %.1f ms/page, raw %.1f ms/page, ratio %.2f\n", viewPerPage, rawPerPage,
              viewPerPage / rawPerPage);
  return 0;
}

}  // namespace quillmoor::bench
