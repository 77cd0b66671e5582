// quillmoor-bench startup --atlases N [--runs K]
//
// Time from process start to the main window shown (offscreen), on generated
// catalogues of N and 2N atlases, measured in the same run: each start is a
// new process of this benchmark in its "startup-child" mode, which runs the
// program's own start-up and reports once the window is exposed and painted.
// The categories, and so the queries, grow with the atlases, so that the 2N
// catalogue is twice the N one throughout. The median of K starts counts.
// Then the catalogue build is timed piece by piece in this process, K times,
// to show where the time goes and how the build alone scales.

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "bench/BenchCatalogue.h"
#include "bench/BenchCommands.h"
#include "bench/CatalogueBuildProfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace quillmoor::bench {
namespace {

constexpr char kShownLine[] = "shown";
constexpr int kChildTimeoutMs = 120000;

struct StartupArgs {
  int atlases = 0;
  int runs = 3;
};

std::optional<StartupArgs> ParseStartupArgs(const QStringList& args) {
  StartupArgs parsed;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == QLatin1String("--atlases") && hasValue) parsed.atlases = args[++i].toInt();
    else if (args[i] == QLatin1String("--runs") && hasValue) parsed.runs = args[++i].toInt();
    else return std::nullopt;
  }
  if (parsed.atlases <= 0 || parsed.runs <= 0) return std::nullopt;
  return parsed;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Milliseconds from starting a child to its "shown" line; nothing when it fails.
std::optional<double> TimeOneStart(const QString& dataDir) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child.setProcessEnvironment(environment);
  QElapsedTimer timer;
  timer.start();
  child.start(QCoreApplication::applicationFilePath(), {"startup-child", "--data-dir", dataDir});
  double shownMs = -1;
  while (shownMs < 0 && child.waitForReadyRead(kChildTimeoutMs)) {
    while (child.canReadLine()) {
      const QByteArray line = child.readLine().trimmed();
      if (line.startsWith(kShownLine)) {
        shownMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        std::printf("    %.1f ms (inside: %s)\n", shownMs, line.mid(sizeof kShownLine).constData());
      }
    }
  }
  child.waitForFinished(kChildTimeoutMs);
  if (shownMs < 0) {
    std::fprintf(stderr, "quillmoor-bench: the start-up failed: %s\n", child.readAllStandardError().constData());
    return std::nullopt;
  }
  return shownMs;
}

void PrintProfile(const CatalogueBuildProfile& p) {
  std::printf("  catalogue build, %d categories, %d atlases, %d queries:\n", p.categories, p.atlases, p.queries);
  std::printf("    open sources (key derivation, top categories, path sheet) %.1f ms\n", p.openMs);
  std::printf("    sub-category and atlas queries %.1f ms (%.3f ms per query)\n", p.queriesMs,
              p.queries ? p.queriesMs / p.queries : 0.0);
  std::printf("    path-sheet lookups %.1f ms (%.2f us per atlas)\n", p.pathsMs,
              p.atlases ? 1000.0 * p.pathsMs / p.atlases : 0.0);
  std::printf("    whole build %.1f ms without a view, %.1f ms with the tree view\n", p.buildMs, p.buildInViewMs);
  // What the pieces leave over is a difference of noisy timings: shown only
  // when it stands out, never as a negative time.
  const double insertion = p.buildMs - p.openMs - p.queriesMs - p.pathsMs;
  if (insertion > 0) std::printf("    item insertion about %.1f ms (the whole build less the pieces)\n", insertion);
  else std::printf("    item insertion too small to see beside the pieces' noise\n");
}

struct SizeFigures {
  double startupMs = 0;  // median of the starts
  double buildMs = 0;    // median of the catalogue builds into a shown tree view
};

// The median build of K profiles, with the median one printed.
double ProfileBuilds(const QString& dataDir, int runs) {
  std::vector<CatalogueBuildProfile> profiles;
  for (int run = 0; run < runs; ++run) profiles.push_back(ProfileCatalogueBuild(dataDir));
  std::sort(profiles.begin(), profiles.end(),
            [](const auto& a, const auto& b) { return a.buildInViewMs < b.buildInViewMs; });
  PrintProfile(profiles[profiles.size() / 2]);
  std::vector<double> builds;
  for (const CatalogueBuildProfile& p : profiles) builds.push_back(p.buildInViewMs);
  return Median(builds);
}

// The figures for a catalogue of `shape`; nothing on failure.
std::optional<SizeFigures> MeasureSize(const BenchCatalogueShape& shape, const StartupArgs& args) {
  QTemporaryDir dir;
  QString error;
  std::printf("%d atlases in %d categories:\n", shape.atlases, CategoryCount(shape));
  std::fflush(stdout);
  if (!dir.isValid() || !MakeBenchCatalogue(dir.path(), shape, &error)) {
    std::fprintf(stderr, "quillmoor-bench: cannot make the catalogue: %s\n", qPrintable(error));
    return std::nullopt;
  }
  std::vector<double> times;
  for (int run = 0; run < args.runs; ++run) {
    const std::optional<double> time = TimeOneStart(dir.path());
    if (!time) return std::nullopt;
    times.push_back(*time);
  }
  SizeFigures figures;
  figures.startupMs = Median(times);
  figures.buildMs = ProfileBuilds(dir.path(), args.runs);
  std::fflush(stdout);
  return figures;
}

}  // namespace

int RunStartupBench(const QStringList& args) {
  const std::optional<StartupArgs> parsed = ParseStartupArgs(args);
  if (!parsed) {
    std::fprintf(stderr, "usage: quillmoor-bench startup --atlases N [--runs K]\n");
    return 2;
  }
  const BenchCatalogueShape small = ShapeGrowingWith(parsed->atlases);
  BenchCatalogueShape large = small;
  large.atlases *= 2;
  large.topCategories *= 2;
  const std::optional<SizeFigures> f1 = MeasureSize(small, *parsed);
  const std::optional<SizeFigures> f2 = f1 ? MeasureSize(large, *parsed) : std::nullopt;
  if (!f2) return 1;
  const int n = small.atlases;
  std::printf("catalogue build (into the tree view, as at start-up): %d atlases %.1f ms, %d atlases %.1f ms, "
              "scaling %.2f\n",
              n, f1->buildMs, 2 * n, f2->buildMs, f2->buildMs / f1->buildMs);
  std::printf("startup: %d atlases %.0f ms, %d atlases %.0f ms, scaling %.2f\n", n, f1->startupMs, 2 * n,
              f2->startupMs, f2->startupMs / f1->startupMs);
  return 0;
}

int RunStartupChild(const QStringList& args) {
  const ParsedCommandLine commandLine = ParseCommandLine(QStringList{QString()} + args);
  if (commandLine.action != ParsedCommandLine::Action::Run) return 2;
  QElapsedTimer timer;
  timer.start();
  StartupResult started = StartUp(BuildStartupOptions(commandLine.line));
  if (!started.state) {
    std::fprintf(stderr, "%s\n", qPrintable(started.error));
    return 1;
  }
  const double startupMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  QWidget* window = started.state->mainWindow.get();
  window->show();
  while (!window->windowHandle() || !window->windowHandle()->isExposed())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  QCoreApplication::processEvents();  // the first paint
  std::printf("%s start-up %.1f ms, show %.1f ms\n", kShownLine, startupMs,
              static_cast<double>(timer.nsecsElapsed()) / 1e6 - startupMs);
  std::fflush(stdout);
  return 0;
}

}  // namespace quillmoor::bench
