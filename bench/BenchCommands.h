#pragma once
// Benchmarks of quillmoor-bench. Each prints its figures; the last line of
// each is the one summary line a reader or a script looks for.

#include "app/Startup.h"

#include <QElapsedTimer>
#include <QStringList>

#include <vector>

namespace quillmoor::bench {

int RunPageTurnBench(const QStringList& args);
int RunPageTurnsBench(const QStringList& args);
int RunPageExportBench(const QStringList& args);
int RunCopyAreaBench(const QStringList& args);
int RunStartupBench(const QStringList& args);
int RunIndexBench(const QStringList& args);
int RunFilterBench(const QStringList& args);
int RunZoomBench(const QStringList& args);
int RunSoakBench(const QStringList& args);
int RunFindBench(const QStringList& args);
int RunHandoverBench(const QStringList& args);
int RunBookmarksBench(const QStringList& args);
int RunTabsBench(const QStringList& args);
int RunThumbnailsBench(const QStringList& args);
int RunEditionsBench(const QStringList& args);
// One start of the program on a data directory, for RunStartupBench.
int RunStartupChild(const QStringList& args);

// Milliseconds that one call of `work` takes.
template <typename Work>
double MillisecondsOf(Work&& work) {
  QElapsedTimer timer;
  timer.start();
  work();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Peak resident memory of this process so far, in MiB.
double PeakMemoryMiB();

// The value below which `fraction` of `values` lie (nearest rank); 0 for none.
double Percentile(std::vector<double> values, double fraction);

// The program started as its command line `arguments` (without the program
// name) start it; says why on stderr when it could not start.
StartupResult StartBenchWindow(const QStringList& arguments);

}  // namespace quillmoor::bench
