// quillmoor-bench turns FILE [--first A --last B] [--interval MS] [--size WxH]
//                       [--panes 2 [--other FILE] [--other-page N] [--other-zoom PERCENT]]
//                       [--thumbnails]
//
// A reader turning pages: the real page view in an exposed window of the
// given size gets Page Down through the program's own page-key filter every
// MS milliseconds. Each turn is timed from its key event to the paint that
// shows the sharp new page, while a 1 ms timer watches for stalls of the
// event loop. With --interval 0 the key is held (an event every 30 ms over
// the whole range) and the figure is how long after the last event the last
// page was sharp. Then it jumps (End, a typed page, Home) to pages the turns
// did not pass, which are not in the cache. The same pages are rendered at
// the same size straight with MuPDF in the same run. With two panes, a
// second page view beside the first shows another page zoomed in (by default
// the first page of the same file at 200 %), sharp before the turns start;
// both views share one picture budget and the process's rasterisers, as the
// program's split view does. With --thumbnails, the 页面 tab's list of
// thumbnails is open beside the page area, following the page shown and
// drawing the thumbnails in view below the pages turned to.

#include "bench/BenchCommands.h"
#include "bench/BenchEvents.h"
#include "bench/RawMupdfRenderer.h"
#include "bench/ReaderWindow.h"
#include "widgets/picture/UiPictureShape.h"
#include "document/render/PdfRenderer.h"
#include "widgets/thumbnails/ThumbnailModel.h"
#include "widgets/thumbnails/ThumbnailPanel.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageKeyFilter.h"
#include "widgets/viewer/PageView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

namespace quillmoor::bench {
namespace {

constexpr double kPointsPerInch = 72.0;
constexpr int kHeldKeyRepeatMs = 30;
constexpr int kDefaultIntervalMs = 300;

struct TurnsArgs {
  QString file;
  int first = 1;
  int last = 0;  // 0: the last page
  int intervalMs = kDefaultIntervalMs;
  QSize size{1100, 820};
  int panes = 1;
  QString other;  // empty: FILE
  int otherPage = 1;
  double otherZoomPercent = 200.0;
  bool thumbnails = false;
};

bool ParseSize(const QString& text, QSize* size) {
  const QStringList parts = text.split(QLatin1Char('x'));
  if (parts.size() != 2) return false;
  *size = QSize(parts[0].toInt(), parts[1].toInt());
  return size->width() > 0 && size->height() > 0;
}

bool ParseArgs(const QStringList& args, TurnsArgs* out) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--first") && hasValue) out->first = args[++i].toInt();
    else if (a == QLatin1String("--last") && hasValue) out->last = args[++i].toInt();
    else if (a == QLatin1String("--interval") && hasValue) out->intervalMs = args[++i].toInt();
    else if (a == QLatin1String("--panes") && hasValue) out->panes = args[++i].toInt();
    else if (a == QLatin1String("--other") && hasValue) out->other = args[++i];
    else if (a == QLatin1String("--other-page") && hasValue) out->otherPage = args[++i].toInt();
    else if (a == QLatin1String("--other-zoom") && hasValue) out->otherZoomPercent = args[++i].toDouble();
    else if (a == QLatin1String("--thumbnails")) out->thumbnails = true;
    else if (a == QLatin1String("--size") && hasValue) {
      if (!ParseSize(args[++i], &out->size)) return false;
    } else if (!a.startsWith(QLatin1String("--")) && out->file.isEmpty()) out->file = a;
    else return false;
  }
  return !out->file.isEmpty() && out->first >= 1 && out->intervalMs >= 0 && (out->panes == 1 || out->panes == 2) &&
         out->otherPage >= 1 && out->otherZoomPercent > 0;
}

struct Turn {
  int page = 0;
  qint64 keyNs = 0;
  double visibleMs = -1;  // -1: not shown sharp before the next key
  double dpi = 0;
  double rawMs = 0;
};

// The same pages at the same sizes straight with MuPDF, on a document opened
// afresh and warmed up on the first page.
bool TimeRawRenders(const QString& path, std::vector<Turn>& turns) {
  RawMupdfRenderer raw(path.toStdString());
  if (!raw.loaded()) return false;
  raw.render(turns.front().page, turns.front().dpi);
  for (Turn& t : turns) {
    bool drawn = false;
    t.rawMs = MillisecondsOf([&] { drawn = raw.render(t.page, t.dpi); });
    if (!drawn) return false;
  }
  return true;
}

// A jump (Home, End, a typed page) to a page the turns did not pass, so
// that its picture is not in the cache: timed from the key to the sharp
// paint, with the event loop's longest stall meanwhile.
struct Jump {
  const char* how;
  int page = 0;
  int key = 0;
  double visibleMs = -1;
  double paintMs = 0;  // of the sharp picture, within visibleMs
  double stallMs = 0;
  double rawMs = 0;
};

constexpr int kJumpRounds = 5;

// The atlas opened again and shown sharp at `page`, its neighbours rendered
// ahead: the cache holds nothing else. Then the page is looked at for
// `lookMs` before the jumps, as a reader does, and as the first round's page
// was: the work the renderer does while idle after an opening is done.
template <typename SharpShown>
bool ReopenAt(DocumentSession& session, PageView& view, ReaderWindow& reader, const QString& path, int page,
              int lookMs, const SharpShown& sharpShown) {
  if (session.openDocument(path.toStdString()) != PdfOpenStatus::Opened) return false;
  session.setCurrentPage(page);
  view.showPage(page);
  PageView::writePageBox(reader.pageBox, page);
  if (!RunEventsUntil([&] { return sharpShown(page); })) return false;
  if (!RunEventsUntil([&] { return session.renderer()->pendingCount() == 0; })) return false;
  QElapsedTimer looked;
  looked.start();
  return RunEventsUntil([&] { return looked.elapsed() >= lookMs; });
}

std::vector<Jump> PlanJumps(int first, int last, int count) {
  std::vector<Jump> jumps;
  if (last < count) jumps.push_back({"End", count, Qt::Key_End});
  if (last + 1 < count) jumps.push_back({"typed page", (last + 1 + count) / 2, Qt::Key_Return});
  // The page before the first was rendered ahead when the first was shown.
  if (first > 2) jumps.push_back({"Home", 1, Qt::Key_Home});
  return jumps;
}

bool TimeJumps(ReaderWindow& reader, const PageView& view, const QElapsedTimer& clock, std::vector<Jump>& jumps) {
  for (Jump& j : jumps) {
    if (j.key == Qt::Key_Return) PageView::writePageBox(reader.pageBox, j.page);
    StallWatch stalls(clock);
    const qint64 keyNs = clock.nsecsElapsed();
    stalls.start();
    reader.pressKey(j.key);
    const auto sharpPaint = [&] {
      return FirstSharpPaint(reader.picture->paints(), j.page, keyNs, std::numeric_limits<qint64>::max());
    };
    const bool shown = RunEventsUntil([&] { return sharpPaint() != nullptr; });
    stalls.stop();
    if (!shown || view.shownPage() != j.page) return false;
    j.visibleMs = static_cast<double>(sharpPaint()->atNs - keyNs) / 1e6;
    j.paintMs = static_cast<double>(sharpPaint()->tookNs) / 1e6;
    j.stallMs = stalls.longestMs();
  }
  return true;
}

bool TimeRawJumps(const QString& path, const PageView& view, std::vector<Jump>& jumps) {
  // Opened afresh and warmed up on the first page, as for the turns.
  RawMupdfRenderer raw(path.toStdString());
  if (!raw.loaded() || jumps.empty()) return raw.loaded();
  raw.render(1, view.scaleFor(1) * kPointsPerInch);
  for (Jump& j : jumps) {
    bool drawn = false;
    j.rawMs = MillisecondsOf([&] { drawn = raw.render(j.page, view.scaleFor(j.page) * kPointsPerInch); });
    if (!drawn) return false;
  }
  return true;
}

// Each jump's median over the rounds, with its longest stall.
std::vector<Jump> MedianJumps(const std::vector<std::vector<Jump>>& rounds) {
  std::vector<Jump> medians = rounds.front();
  for (size_t j = 0; j < medians.size(); ++j) {
    std::vector<double> visible, paint, raw;
    for (const std::vector<Jump>& round : rounds) {
      visible.push_back(round[j].visibleMs);
      paint.push_back(round[j].paintMs);
      raw.push_back(round[j].rawMs);
      medians[j].stallMs = std::max(medians[j].stallMs, round[j].stallMs);
    }
    medians[j].visibleMs = Percentile(visible, 0.5);
    medians[j].paintMs = Percentile(paint, 0.5);
    medians[j].rawMs = Percentile(raw, 0.5);
  }
  return medians;
}

void PrintJumps(const std::vector<Jump>& jumps, int rounds) {
  double worstRatio = 0, worstStall = 0, worstOverhead = 0;
  for (const Jump& j : jumps) {
    // The target allows the paint on top of the render.
    const double ratio = j.rawMs > 0 ? (j.visibleMs - j.paintMs) / j.rawMs : 0.0;
    std::printf("jump to page %d (%s), median of %d: visible %.1f ms of which paint %.1f ms, raw %.1f ms, ratio "
                "without the paint %.2f, longest stall %.1f ms\n",
                j.page, j.how, rounds, j.visibleMs, j.paintMs, j.rawMs, ratio, j.stallMs);
    worstRatio = std::max(worstRatio, ratio);
    worstStall = std::max(worstStall, j.stallMs);
    worstOverhead = std::max(worstOverhead, j.visibleMs - j.paintMs - j.rawMs);
  }
  if (!jumps.empty())
    std::printf("jumps to pages not in the cache: worst (visible - paint)/raw %.2f, worst visible - paint - raw %.1f ms, "
                "longest stall %.1f ms\n",
                worstRatio, worstOverhead, worstStall);
}

// The second pane: another page zoomed in, shown sharp before the turns.
class OtherPane {
 public:
  static std::unique_ptr<OtherPane> Shown(const QString& path, int page, double zoomPercent, UiPictureShape* picture,
                                          std::shared_ptr<SharedPictureStore> pictures) {
    auto pane = std::unique_ptr<OtherPane>(new OtherPane(path, picture, std::move(pictures)));
    if (pane->session_.openDocument(path.toStdString()) != PdfOpenStatus::Opened) {
      std::fprintf(stderr, "quillmoor-bench: %s does not load\n", qPrintable(path));
      return nullptr;
    }
    pane->page_ = std::min(page, pane->session_.pageCount());
    pane->session_.setCurrentPage(pane->page_);
    pane->view_.showPage(pane->page_);
    // An atlas opens fitted: the zoom comes once it is shown.
    const bool settled = RunEventsUntil([&] { return pane->view_.isSettled(); });
    if (settled) pane->view_.setZoomFactor(zoomPercent / 100.0);
    if (!settled || !RunEventsUntil([&] { return pane->view_.isSettled(); })) {
      std::fprintf(stderr, "quillmoor-bench: the other pane's page was never shown sharp\n");
      return nullptr;
    }
    return pane;
  }
  void print(const SharedPictureStore& pictures) const {
    std::printf("other pane: %s page %d at %.0f %%; pictures of both panes %.1f MiB of %.0f\n",
                qPrintable(path_), page_, view_.shownZoomFactor() * 100.0,
                static_cast<double>(pictures.bytes()) / (1024.0 * 1024.0),
                static_cast<double>(pictures.budget()) / (1024.0 * 1024.0));
  }

 private:
  OtherPane(const QString& path, UiPictureShape* picture, std::shared_ptr<SharedPictureStore> pictures)
      : path_(path), session_(QFileInfo(path).absolutePath()), view_(session_, picture, nullptr, std::move(pictures)) {}

  QString path_;
  DocumentSession session_;
  PageView view_;
  int page_ = 1;
};

}  // namespace

int RunPageTurnsBench(const QStringList& args) {
  TurnsArgs a;
  if (!ParseArgs(args, &a)) {
    std::fprintf(stderr,
                 "usage: quillmoor-bench turns FILE [--first A --last B] [--interval MS] [--size WxH]\n"
                 "                             [--panes 2 [--other FILE] [--other-page N] [--other-zoom PERCENT]]\n"
                 "                             [--thumbnails]\n");
    return 2;
  }
  const QString path = QFileInfo(a.file).absoluteFilePath();
  DocumentSession session(QFileInfo(path).absolutePath());
  if (session.openDocument(path.toStdString()) != PdfOpenStatus::Opened) {
    std::fprintf(stderr, "quillmoor-bench: %s does not load\n", qPrintable(path));
    return 1;
  }
  const int last = a.last > 0 ? std::min(a.last, session.pageCount()) : session.pageCount();
  const int first = std::min(a.first, last);

  QElapsedTimer clock;
  clock.start();
  ReaderWindow reader(clock, {a.panes == 2, a.thumbnails});
  if (!reader.show(a.size)) {
    std::fprintf(stderr, "quillmoor-bench: the window was not shown and activated\n");
    return 1;
  }
  const auto pictures = std::make_shared<SharedPictureStore>();
  PageView view(session, reader.picture, reader.pageBox, pictures);
  std::unique_ptr<OtherPane> other;
  if (a.panes == 2) {
    other = OtherPane::Shown(a.other.isEmpty() ? path : QFileInfo(a.other).absoluteFilePath(), a.otherPage,
                             a.otherZoomPercent, reader.other, pictures);
    if (!other) return 1;
  }
  reader.picture->watch(&view);
  std::unique_ptr<ThumbnailPanel> thumbnails;
  if (reader.thumbnailList) {
    thumbnails = std::make_unique<ThumbnailPanel>(reader.thumbnailList);
    thumbnails->follow(session, view);
  }
  installKeyHook(&reader.window, [&view](int code, KeyState state) { view.onPageKey(code, state); });

  // The first page shown sharp and its neighbours rendered ahead, as when
  // the reader has just opened the atlas there.
  session.setCurrentPage(first);
  view.showPage(first);
  PageView::writePageBox(reader.pageBox, first);
  const auto sharpShown = [&](int page) {
    const auto& paints = reader.picture->paints();
    return !paints.empty() && paints.back().page == page && paints.back().sharp;
  };
  if (!RunEventsUntil([&] { return sharpShown(first); })) {
    std::fprintf(stderr, "quillmoor-bench: page %d was never shown sharp\n", first);
    return 1;
  }
  RunEventsUntil([&] { return session.renderer()->pendingCount() == 0; });
  if (thumbnails) RunEventsUntil([&] { return thumbnails->pendingCount() == 0; });

  if (first == last) {
    std::fprintf(stderr, "quillmoor-bench: pages %d to %d make no turn\n", first, last);
    return 2;
  }
  const bool held = a.intervalMs == 0;
  const int interval = held ? kHeldKeyRepeatMs : a.intervalMs;
  std::vector<Turn> turns;
  StallWatch stalls(clock);
  QTimer keys;
  keys.setTimerType(Qt::PreciseTimer);
  keys.setInterval(interval);
  QObject::connect(&keys, &QTimer::timeout, [&] {
    turns.push_back({first + static_cast<int>(turns.size()) + 1, clock.nsecsElapsed()});
    if (static_cast<int>(turns.size()) == last - first) keys.stop();
    reader.pressPageDown();
  });
  stalls.start();
  keys.start();
  const bool ended = RunEventsUntil([&] { return !keys.isActive() && sharpShown(last); });
  stalls.stop();
  if (!ended || turns.empty()) {
    std::fprintf(stderr, "quillmoor-bench: the last page %d was never shown sharp\n", last);
    return 1;
  }
  // The jumps below open the atlas afresh, which clears the thumbnails.
  int thumbnailsDrawn = 0;
  for (int page = 1; thumbnails && page <= thumbnails->model().pageCount(); ++page)
    thumbnailsDrawn += thumbnails->model().hasThumbnail(page) ? 1 : 0;
  if (view.shownPage() != last) {
    std::fprintf(stderr, "quillmoor-bench: the view ended on page %d, not %d\n", view.shownPage(), last);
    return 1;
  }

  // The jumps, in rounds: each after the atlas is opened afresh at the last
  // page turned to, so that nothing jumped to is in the cache; one jump
  // alone varies too much to be read.
  std::vector<std::vector<Jump>> jumpRounds;
  for (int round = 0; round < kJumpRounds; ++round) {
    if (round > 0 && !ReopenAt(session, view, reader, path, last, interval, sharpShown)) {
      std::fprintf(stderr, "quillmoor-bench: the atlas did not open again at page %d\n", last);
      return 1;
    }
    std::vector<Jump> jumps = PlanJumps(first, last, session.pageCount());
    RunEventsUntil([&] { return session.renderer()->pendingCount() == 0; });
    if (!TimeJumps(reader, view, clock, jumps) || !TimeRawJumps(path, view, jumps)) {
      std::fprintf(stderr, "quillmoor-bench: a jumped-to page was never shown sharp\n");
      return 1;
    }
    jumpRounds.push_back(std::move(jumps));
  }

  std::vector<double> visible;
  for (size_t i = 0; i < turns.size(); ++i) {
    Turn& t = turns[i];
    const qint64 before = i + 1 < turns.size() ? turns[i + 1].keyNs : clock.nsecsElapsed();
    const qint64 sharpAt = SharpPaintAfter(reader.picture->paints(), t.page, t.keyNs, before);
    if (sharpAt >= 0) {
      t.visibleMs = static_cast<double>(sharpAt - t.keyNs) / 1e6;
      visible.push_back(t.visibleMs);
    }
    t.dpi = view.scaleFor(t.page) * kPointsPerInch;
  }
  if (!TimeRawRenders(path, turns)) {
    std::fprintf(stderr, "quillmoor-bench: MuPDF alone could not render the pages\n");
    return 1;
  }

  double rawTotal = 0;
  for (const Turn& t : turns) {
    rawTotal += t.rawMs;
    if (t.visibleMs >= 0)
      std::printf("turn to page %d: visible %.1f ms, raw %.1f ms at %.0f dpi\n", t.page, t.visibleMs, t.rawMs, t.dpi);
    else
      std::printf("turn to page %d: passed before it was sharp, raw %.1f ms at %.0f dpi\n", t.page, t.rawMs, t.dpi);
  }
  const double rawPerPage = rawTotal / static_cast<double>(turns.size());
  std::printf("file: %s, pages %d to %d, window %dx%d, %s every %d ms\n", qPrintable(path), first, last,
              a.size.width(), a.size.height(), held ? "key held, an event" : "Page Down", interval);
  if (held) {
    const Turn& lastTurn = turns.back();
    const double sharpAfterMs =
        static_cast<double>(SharpPaintAfter(reader.picture->paints(), last, lastTurn.keyNs, clock.nsecsElapsed()) -
                            lastTurn.keyNs) / 1e6;
    std::printf("held key: last page sharp %.1f ms after the last event; its raw render %.1f ms, ratio %.2f\n",
                sharpAfterMs, lastTurn.rawMs, sharpAfterMs / lastTurn.rawMs);
  }
  PrintJumps(MedianJumps(jumpRounds), kJumpRounds);
  if (other) other->print(*pictures);
  if (thumbnails)
    std::printf("thumbnail panel open: %d thumbnails drawn by the end of the turns, %d in view\n", thumbnailsDrawn,
                static_cast<int>(thumbnails->pagesInView().size()));
  std::printf("turns shown sharp: %zu of %zu\n", visible.size(), turns.size());
  std::printf("turns: visible p50 %.1f ms, p95 %.1f ms, max %.1f ms; raw %.1f ms/page; longest stall %.1f ms; "
              "peak memory %.1f MiB\n",
              Percentile(visible, 0.5), Percentile(visible, 0.95), Percentile(visible, 1.0), rawPerPage,
              stalls.longestMs(), PeakMemoryMiB());
  return 0;
}

}  // namespace quillmoor::bench
