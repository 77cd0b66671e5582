// quillmoor-bench thumbs FILE [--size WxH] [--turns N] [--interval MS]
//
// The 页面 tab's thumbnails beside the real page view, in an exposed window
// of the given size. First screen: from the atlas shown (its first page
// and the list together, as when an atlas opens with the tab open) until
// every thumbnail in view is drawn. All in view: the list scrolled a
// screen at a time from top to bottom, each screen timed from the scroll
// until every thumbnail in it is drawn; the median. Then N page turns
// (Page Down every MS milliseconds, at reading pace) with the list open and
// following the page shown, each timed from the key to the paint that shows
// the sharp new page.

#include "bench/BenchCommands.h"
#include "bench/BenchEvents.h"
#include "bench/ReaderWindow.h"
#include "document/render/PdfRenderer.h"
#include "widgets/thumbnails/ThumbnailModel.h"
#include "widgets/thumbnails/ThumbnailPanel.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageKeyFilter.h"
#include "widgets/viewer/PageView.h"

#include <QFileInfo>
#include <QListView>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

namespace quillmoor::bench {
namespace {

struct ThumbsArgs {
  QString file;
  QSize size{1100, 820};
  int turns = 30;
  int intervalMs = 300;
};

bool ParseArgs(const QStringList& args, ThumbsArgs* out) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--turns") && hasValue) out->turns = args[++i].toInt();
    else if (a == QLatin1String("--interval") && hasValue) out->intervalMs = args[++i].toInt();
    else if (a == QLatin1String("--size") && hasValue) {
      const QStringList parts = args[++i].split(QLatin1Char('x'));
      if (parts.size() != 2) return false;
      out->size = QSize(parts[0].toInt(), parts[1].toInt());
    } else if (!a.startsWith(QLatin1String("--")) && out->file.isEmpty()) out->file = a;
    else return false;
  }
  return !out->file.isEmpty() && out->turns >= 1 && out->intervalMs > 0 && !out->size.isEmpty();
}

bool AllInViewDrawn(const ThumbnailPanel& panel) {
  const std::vector<int> inView = panel.pagesInView();
  return !inView.empty() && std::all_of(inView.begin(), inView.end(), [&](int page) {
    return panel.model().hasThumbnail(page);
  });
}

// Each screen of the list from the second to the last, scrolled to and
// drawn: how long each took.
std::vector<double> TimeScreens(QListView& list, const ThumbnailPanel& panel) {
  std::vector<double> screens;
  QScrollBar* bar = list.verticalScrollBar();
  while (bar->value() < bar->maximum()) {
    const double ms = MillisecondsOf([&] {
      bar->setValue(std::min(bar->maximum(), bar->value() + bar->pageStep()));
      RunEventsUntil([&] { return AllInViewDrawn(panel); });
    });
    screens.push_back(ms);
  }
  return screens;
}

// Page Down every `intervalMs` for `count` turns: each turn's time to its
// sharp paint; turns passed before they were sharp are left out.
std::vector<double> TimeTurns(ReaderWindow& reader, const QElapsedTimer& clock, int first, int count,
                              int intervalMs) {
  std::vector<qint64> keys;
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  timer.setInterval(intervalMs);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    keys.push_back(clock.nsecsElapsed());
    if (static_cast<int>(keys.size()) == count) timer.stop();
    reader.pressPageDown();
  });
  timer.start();
  const int last = first + count;
  RunEventsUntil([&] {
    return !timer.isActive() && SharpPaintAfter(reader.picture->paints(), last, keys.back(),
                                                std::numeric_limits<qint64>::max()) >= 0;
  });
  std::vector<double> visible;
  for (size_t i = 0; i < keys.size(); ++i) {
    const qint64 before = i + 1 < keys.size() ? keys[i + 1] : std::numeric_limits<qint64>::max();
    const qint64 sharpAt = SharpPaintAfter(reader.picture->paints(), first + static_cast<int>(i) + 1, keys[i], before);
    if (sharpAt >= 0) visible.push_back(static_cast<double>(sharpAt - keys[i]) / 1e6);
  }
  return visible;
}

}  // namespace

int RunThumbnailsBench(const QStringList& args) {
  ThumbsArgs a;
  if (!ParseArgs(args, &a)) {
    std::fprintf(stderr, "usage: quillmoor-bench thumbs FILE [--size WxH] [--turns N] [--interval MS]\n");
    return 2;
  }
  const QString path = QFileInfo(a.file).absoluteFilePath();
  DocumentSession session(QFileInfo(path).absolutePath());
  if (session.openDocument(path.toStdString()) != PdfOpenStatus::Opened) {
    std::fprintf(stderr, "quillmoor-bench: %s does not load\n", qPrintable(path));
    return 1;
  }
  QElapsedTimer clock;
  clock.start();
  ReaderWindow reader(clock, {false, true});
  if (!reader.show(a.size)) {
    std::fprintf(stderr, "quillmoor-bench: the window was not shown and activated\n");
    return 1;
  }
  PageView view(session, reader.picture, reader.pageBox);
  reader.picture->watch(&view);
  installKeyHook(&reader.window, [&view](int code, KeyState state) { view.onPageKey(code, state); });
  ThumbnailPanel panel(reader.thumbnailList);

  const double firstScreenMs = MillisecondsOf([&] {
    session.setCurrentPage(1);
    view.showPage(1);
    PageView::writePageBox(reader.pageBox, 1);
    panel.follow(session, view);
    RunEventsUntil([&] { return AllInViewDrawn(panel); });
  });
  if (!AllInViewDrawn(panel)) {
    std::fprintf(stderr, "quillmoor-bench: the first screen of thumbnails was never drawn\n");
    return 1;
  }
  const size_t firstScreen = panel.pagesInView().size();
  const std::vector<double> screens = TimeScreens(*reader.thumbnailList, panel);

  // Back at the top, the view's first page sharp and nothing asked for:
  // the turns start as a reader's would.
  reader.thumbnailList->verticalScrollBar()->setValue(0);
  RunEventsUntil([&] {
    return view.isSettled() && session.renderer()->pendingCount() == 0 && panel.pendingCount() == 0 &&
           AllInViewDrawn(panel);
  });
  const int turns = std::min(a.turns, session.pageCount() - 1);
  if (turns < 1) {
    std::fprintf(stderr, "quillmoor-bench: %s has one page, no turn\n", qPrintable(path));
    return 2;
  }
  const std::vector<double> visible = TimeTurns(reader, clock, 1, turns, a.intervalMs);

  std::printf("file: %s, %d pages, window %dx%d, thumbnails in view %zu\n", qPrintable(path), session.pageCount(),
              a.size.width(), a.size.height(), firstScreen);
  std::printf("screens of thumbnails after the first: %zu, median %.1f ms, p95 %.1f ms, max %.1f ms\n",
              screens.size(), Percentile(screens, 0.5), Percentile(screens, 0.95), Percentile(screens, 1.0));
  std::printf("turns with the panel open, Page Down every %d ms: %zu of %d shown sharp, visible p50 %.1f ms, "
              "max %.1f ms; peak memory %.1f MiB\n",
              a.intervalMs, visible.size(), turns, Percentile(visible, 0.5), Percentile(visible, 1.0),
              PeakMemoryMiB());
  std::printf("thumbs: %d pages, first screen of thumbnails %.1f ms, all in view %.1f ms, turn p95 with panel %.1f ms\n",
              session.pageCount(), firstScreenMs, Percentile(screens, 0.5), Percentile(visible, 0.95));
  return 0;
}

}  // namespace quillmoor::bench
