// quillmoor-bench filter --atlases N
//
// Keystrokes in the catalogue filter box of the real main window, over the
// generated catalogue of the start-up benchmark: a code, a Chinese word,
// pinyin initials and a query that finds nothing are typed one character at
// a time and deleted back to an empty box. Each keystroke is timed from the
// key event to the tree painted (once: the paint the event loop makes counts,
// and only without one is the tree painted by hand).

#include "app/AppState.h"
#include "app/MainWindowWiring.h"
#include "app/Startup.h"
#include "bench/BenchCatalogue.h"
#include "bench/BenchCommands.h"
#include "bench/KeystrokeTiming.h"
#include "widgets/ui/UiElements.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace quillmoor::bench {
namespace {

const char* const kQueries[] = {"12G345-2", "楼梯", "hnt", "xyzq"};

std::vector<double> TypeQueries(QLineEdit* box, QTreeView* tree) {
  std::vector<double> times;
  box->setFocus();
  for (const char* query : kQueries) {
    const QString text = QString::fromUtf8(query);
    std::vector<double> typed;
    for (const QChar c : text) typed.push_back(TimeKeystroke(box, tree, 0, QString(c)));
    for (qsizetype i = 0; i < text.size(); ++i) typed.push_back(TimeKeystroke(box, tree, Qt::Key_Backspace, {}));
    std::printf("  %-10s %zu keystrokes, first %.1f ms, slowest %.1f ms\n", query, typed.size(), typed.front(),
                *std::max_element(typed.begin(), typed.end()));
    times.insert(times.end(), typed.begin(), typed.end());
  }
  return times;
}

}  // namespace

int RunFilterBench(const QStringList& args) {
  const int atlases = args.size() == 2 && args[0] == QLatin1String("--atlases") ? args[1].toInt() : 0;
  if (atlases <= 0) {
    std::fprintf(stderr, "usage: quillmoor-bench filter --atlases N\n");
    return 2;
  }
  QTemporaryDir dir;
  BenchCatalogueShape shape;
  shape.atlases = atlases;
  QString error;
  if (!dir.isValid() || !MakeBenchCatalogue(dir.path(), shape, &error)) {
    std::fprintf(stderr, "quillmoor-bench: cannot make the catalogue: %s\n", qPrintable(error));
    return 1;
  }
  StartupResult started = StartBenchWindow({QStringLiteral("--data-dir"), dir.path()});
  if (!started.state) return 1;
  QWidget* window = started.state->mainWindow.get();
  window->resize(1600, 1000);
  window->show();
  while (!window->windowHandle() || !window->windowHandle()->isExposed())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  auto* box = FindElementAs<QLineEdit>(window, element::kCatalogueFilterBox);
  if (!box) {
    std::fprintf(stderr, "quillmoor-bench: the main window has no filter box\n");
    return 1;
  }
  std::printf("%d atlases in %d categories, %dx%d window:\n", atlases, CategoryCount(shape), window->width(),
              window->height());
  const std::vector<double> times = TypeQueries(box, started.state->catalogueTree);
  std::printf("filter: %d atlases, keystroke p50 %.1f ms, p95 %.1f ms, max %.1f ms\n", atlases,
              Percentile(times, 0.5), Percentile(times, 0.95), *std::max_element(times.begin(), times.end()));
  return 0;
}

}  // namespace quillmoor::bench
