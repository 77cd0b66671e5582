// quillmoor-bench: benchmarks that print their figures and ratios.

#include "bench/BenchCommands.h"
#include "app/CommandLine.h"
#include "data/WorkbookReaderChild.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace quillmoor::bench {

// Reports the process's highest resident set size; getrusage gives ru_maxrss in kibibytes on
// Linux, so dividing by 1024 yields MiB.
double PeakMemoryMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Nearest rank on a sorted copy: rank = ceil(fraction × n), clamped to 1..n and taken 1-based. For
// 20 values, 0.95 gives rank 19, which is values[18]; 0.5 gives rank 10; a fraction of 0 gives the
// smallest.
double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

StartupResult StartBenchWindow(const QStringList& arguments) {
  // An empty first element stands where the program name would be, since the list is parsed as a
  // whole command line.
  const ParsedCommandLine commandLine = ParseCommandLine(QStringList{QString()} + arguments);
  // Only a Run action starts the program; any other action leaves the default result, whose
  // missing state is then reported as a failure.
  StartupResult started = commandLine.action == ParsedCommandLine::Action::Run
                              ? StartUp(BuildStartupOptions(commandLine.line))
                              : StartupResult{};
  if (!started.state) std::fprintf(stderr, "quillmoor-bench: the start-up failed: %s\n", qPrintable(started.error));
  return started;
}

}  // namespace quillmoor::bench

// Dispatches the first argument to its benchmark and passes the rest on; an unknown or absent
// command prints the usage and returns 2. The sheet-reader check comes first, before any
// environment change or QApplication.
int main(int argc, char** argv) {
  // Started again by the sheet reader: read, answer, end.
  if (const auto status = quillmoor::RunWorkbookReaderIfAsked(argc, argv)) return *status;
  // The user's data directory (reading memory) of the windows measured: a
  // fresh one, never the real user's. A start-up child keeps its parent's.
  QTemporaryDir userData(QDir::tempPath() + QStringLiteral("/quillmoor-bench-data-XXXXXX"));
  // Every run but a start-up child points XDG_DATA_HOME at the temporary directory before the
  // QApplication exists; a child leaves the variable as its environment gave it.
  if (argc < 2 || std::strcmp(argv[1], "startup-child") != 0)
    qputenv("XDG_DATA_HOME", userData.path().toLocal8Bit());
  // When the caller chose no platform, windows go to the offscreen one, so the benchmarks run
  // without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Drops the program name; the command is then taken off the front and the rest goes to its
  // benchmark.
  QStringList args = app.arguments().mid(1);
  const QString command = args.isEmpty() ? QString() : args.takeFirst();
  if (command == QLatin1String("pages")) return quillmoor::bench::RunPageTurnBench(args);
  if (command == QLatin1String("turns")) return quillmoor::bench::RunPageTurnsBench(args);
  if (command == QLatin1String("export")) return quillmoor::bench::RunPageExportBench(args);
  if (command == QLatin1String("copy-area")) return quillmoor::bench::RunCopyAreaBench(args);
  if (command == QLatin1String("startup")) return quillmoor::bench::RunStartupBench(args);
  if (command == QLatin1String("index")) return quillmoor::bench::RunIndexBench(args);
  if (command == QLatin1String("filter")) return quillmoor::bench::RunFilterBench(args);
  if (command == QLatin1String("zoom")) return quillmoor::bench::RunZoomBench(args);
  if (command == QLatin1String("soak")) return quillmoor::bench::RunSoakBench(args);
  if (command == QLatin1String("find")) return quillmoor::bench::RunFindBench(args);
  if (command == QLatin1String("handover")) return quillmoor::bench::RunHandoverBench(args);
  if (command == QLatin1String("bookmarks")) return quillmoor::bench::RunBookmarksBench(args);
  if (command == QLatin1String("tabs")) return quillmoor::bench::RunTabsBench(args);
  if (command == QLatin1String("thumbs")) return quillmoor::bench::RunThumbnailsBench(args);
  if (command == QLatin1String("editions")) return quillmoor::bench::RunEditionsBench(args);
  // The child mode is dispatched like a benchmark but is not listed in the usage text.
  if (command == QLatin1String("startup-child")) return quillmoor::bench::RunStartupChild(args);
  std::fprintf(stderr,
               "usage: quillmoor-bench pages FILE [--first A --last B] [--dpi D]\n"
               "       quillmoor-bench turns FILE [--first A --last B] [--interval MS] [--size WxH]\n"
               "                             [--panes 2 [--other FILE] [--other-page N] [--other-zoom PERCENT]]\n"
               "                             [--thumbnails]\n"
               "       quillmoor-bench export FILE [--page N] [--runs K]\n"
               "       quillmoor-bench copy-area FILE [--page N] [--runs K]\n"
               "       quillmoor-bench startup --atlases N [--runs K]\n"
               "       quillmoor-bench index\n"
               "       quillmoor-bench editions\n"
               "       quillmoor-bench filter --atlases N\n"
               "       quillmoor-bench zoom FILE --page N [--size WxH]\n"
               "       quillmoor-bench soak --minutes M [--data-dir DIR]\n"
               "       quillmoor-bench find FILE QUERY [--rounds K]\n"
               "       quillmoor-bench handover [--pdf FILE] [--page N] [--rounds K]\n"
               "       quillmoor-bench bookmarks --count N\n"
               "       quillmoor-bench tabs --count N FILE...\n"
               "       quillmoor-bench thumbs FILE [--size WxH] [--turns N] [--interval MS]\n");
  // The same exit code the benchmarks return for bad arguments.
  return 2;
}
