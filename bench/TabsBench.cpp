// quillmoor-bench tabs --count N FILE...
//
// The program's window with N tabs open, the files given taken in turn, each
// shown sharp once, and once more in front after all are open. Then every
// tab is brought to the front in rounds, timed
// from the switch to the end of the paint that shows its page sharp (from
// the pictures it kept), and pages are turned in the last tab at reading
// pace, timed from the turn to the sharp paint.

#include "app/AppState.h"
#include "app/TabsWiring.h"
#include "app/WindowRequests.h"
#include "bench/BenchCommands.h"
#include "bench/BenchEvents.h"
#include "widgets/picture/UiPictureShape.h"
#include "widgets/tabs/ViewerTabs.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace quillmoor::bench {
namespace {

constexpr int kSwitchRounds = 5;
constexpr int kTurns = 20;
constexpr int kReadingPaceMs = 300;

struct TabsArgs {
  int count = 20;
  QStringList files;
};

bool ParseArgs(const QStringList& args, TabsArgs* out) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--count") && i + 1 < args.size()) out->count = args[++i].toInt();
    else if (!args[i].startsWith(QLatin1String("--"))) out->files << QFileInfo(args[i]).absoluteFilePath();
    else return false;
  }
  return out->count >= 1 && !out->files.isEmpty();
}

void Pause(int ms) {
  QElapsedTimer paused;
  paused.start();
  RunEventsUntil([&] { return paused.elapsed() >= ms; });
}

bool OpenTabs(AppState& state, const TabsArgs& a) {
  for (int tab = 0; tab < a.count; ++tab) {
    const QString& file = a.files[tab % a.files.size()];
    const auto open = [&] { return state.requests->openFile(file, 1); };
    if (!(tab == 0 ? open() : OpenInNewTab(state, open))) return false;
    if (!RunEventsUntil([&] { return state.pageView->isSettled(); })) return false;
  }
  return true;
}

// From the switch (or turn) to the end of the paint that shows the tab in
// front sharp: once its view has its sharp picture, the paint the event
// loop would run next is run at once and timed with it.
std::optional<double> TimeToSharpPaint(AppState& state, const QElapsedTimer& clock, const std::function<void()>& act) {
  const qint64 startNs = clock.nsecsElapsed();
  act();
  if (!RunEventsUntil([&] { return state.pageView->isSettled(); })) return std::nullopt;
  state.tabs->focused().picture()->repaint();
  return static_cast<double>(clock.nsecsElapsed() - startNs) / 1e6;
}

}  // namespace

int RunTabsBench(const QStringList& args) {
  TabsArgs a;
  if (!ParseArgs(args, &a)) {
    std::fprintf(stderr, "usage: quillmoor-bench tabs --count N FILE...\n");
    return 2;
  }
  StartupResult started = StartBenchWindow({});
  if (!started.state) return 1;
  AppState& state = *started.state;
  state.mainWindow->resize(1600, 1000);
  state.mainWindow->show();
  QElapsedTimer clock;
  clock.start();
  if (!OpenTabs(state, a)) {
    std::fprintf(stderr, "quillmoor-bench: a tab did not open or was never shown sharp\n");
    return 1;
  }
  ViewerTabs& tabs = *state.tabs;
  // Each tab once in front, untimed: a tab opened while the window was
  // still settling its layout draws its page again at its final size.
  for (int index = 0; index < tabs.count(); ++index)
    if (!TimeToSharpPaint(state, clock, [&] { tabs.showTab(index); })) return 1;
  std::vector<double> switches;
  for (int round = 0; round < kSwitchRounds; ++round)
    for (int index = 0; index < tabs.count(); ++index) {
      const std::optional<double> ms = TimeToSharpPaint(state, clock, [&] { tabs.showTab(index); });
      if (!ms) {
        std::fprintf(stderr, "quillmoor-bench: tab %d was never shown sharp\n", index + 1);
        return 1;
      }
      switches.push_back(*ms);
    }
  std::vector<double> turns;
  for (int turn = 0; turn < kTurns; ++turn) {
    Pause(kReadingPaceMs);
    PageView& view = *state.pageView;
    const bool back = view.shownPage() >= state.session->pageCount();
    const std::optional<double> ms =
        TimeToSharpPaint(state, clock, [&] { back ? view.previousPage() : view.nextPage(); });
    if (!ms) {
      std::fprintf(stderr, "quillmoor-bench: a turned page was never shown sharp\n");
      return 1;
    }
    turns.push_back(*ms);
  }
  std::printf("files: %s\n", qPrintable(a.files.join(QStringLiteral(", "))));
  std::printf("switches: %zu over %d rounds, max %.1f ms; turns at reading pace (%d ms): %zu, max %.1f ms; "
              "pictures %.1f MiB of %.0f\n",
              switches.size(), kSwitchRounds, Percentile(switches, 1.0), kReadingPaceMs, turns.size(),
              Percentile(turns, 1.0), static_cast<double>(tabs.pictures().bytes()) / (1024.0 * 1024.0),
              static_cast<double>(tabs.pictures().budget()) / (1024.0 * 1024.0));
  std::printf("tabs: %d tabs, switch p50 %.1f ms, p95 %.1f ms, turn p95 %.1f ms, peak memory %.0f MiB\n", tabs.count(),
              Percentile(switches, 0.5), Percentile(switches, 0.95), Percentile(turns, 0.95), PeakMemoryMiB());
  return 0;
}

}  // namespace quillmoor::bench
