// quillmoor-bench soak --minutes M [--data-dir DIR]
//
// A day at the desk, compressed: the real main window on the sample data (or
// DIR) opens every atlas whose file is there in turn, turns through all its
// pages, zooms in and out, opens the path editor and closes it; cycle after
// cycle for M minutes (the last cycle is finished). The resident memory is
// printed after each cycle with what holds it: MuPDF's store, the page
// view's picture cache, and the heap's blocks in use and free (free blocks
// held are fragmentation); growth that goes on from cycle to cycle is a leak
// or a cache without a bound.

#include "app/AppState.h"
#include "app/MainWindowWiring.h"
#include "app/Startup.h"
#include "bench/BenchCommands.h"
#include "catalogue/Catalogue.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "widgets/ui/UiElements.h"
#include "widgets/ui/UiTreeAdapter.h"
#include "document/PdfDocument.h"
#include "document/render/PdfRenderer.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <vector>

namespace quillmoor::bench {
namespace {

struct SoakArgs {
  double minutes = 0;
  QString dataDir;
};

bool ParseArgs(const QStringList& args, SoakArgs* soak) {
  for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
    if (args[i] == QLatin1String("--minutes")) soak->minutes = args[i + 1].toDouble();
    else if (args[i] == QLatin1String("--data-dir")) soak->dataDir = args[i + 1];
    else return false;
  }
  return args.size() % 2 == 0 && soak->minutes > 0;
}

// What the process holds in memory now (not its peak), from /proc.
double ResidentMemoryMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void WaitUntilSettled(PageView& view) {
  if (view.isSettled()) return;
  QEventLoop loop;
  QObject::connect(&view, &PageView::pageSettled, &loop, &QEventLoop::quit);
  loop.exec();
}

// The items of the catalogue's atlases whose file is there, in tree order.
std::vector<int> AtlasesWithFile(const CatalogueTree& tree) {
  std::vector<int> atlases;
  const Catalogue& catalogue = tree.catalogue();
  for (int entry : catalogue.treeOrder()) {
    const CatalogueAtlas* atlas = catalogue.atlas(entry);
    if (atlas && atlas->isFilePresent()) atlases.push_back(tree.itemOfEntry(entry));
  }
  return atlases;
}

void Click(QWidget* window, int id) {
  if (auto* button = FindElementAs<QAbstractButton>(window, id)) button->click();
}

// Enter on the selected atlas, as the user opens it from the keyboard.
void OpenAtlas(AppState& state, int atlas) {
  state.catalogueTree->setCurrentIndex(state.catalogueAdapter->indexOf(atlas));
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(state.catalogueTree, &press);
  WaitUntilSettled(*state.pageView);
}

void TurnThroughAllPages(AppState& state) {
  for (int page = 1; page < state.session->pageCount(); ++page) {
    Click(state.mainWindow.get(), element::kNextPageButton);
    WaitUntilSettled(*state.pageView);
  }
}

constexpr double kMiB = 1024.0 * 1024.0;

// What holds the memory after a cycle.
void PrintHolders(AppState& state) {
  const struct mallinfo2 heap = mallinfo2();
  std::printf("  mupdf store %.1f MiB, picture cache %.1f MiB, heap in use %.1f MiB, heap free %.1f MiB, mapped %.1f MiB\n",
              static_cast<double>(PdfStoreBytes()) / kMiB,
              static_cast<double>(state.pageView->cache().bytes()) / kMiB, static_cast<double>(heap.uordblks) / kMiB,
              static_cast<double>(heap.fordblks) / kMiB, static_cast<double>(heap.hblkhd) / kMiB);
}

// Zooms the last page in step by step, as far as tiles are drawn, and back
// to fit page, waiting for each sharp picture.
void ZoomInAndOut(AppState& state) {
  constexpr int kZoomSteps = 6;
  for (int step = 0; step < kZoomSteps; ++step) {
    Click(state.mainWindow.get(), element::kZoomInButton);
    WaitUntilSettled(*state.pageView);
  }
  Click(state.mainWindow.get(), element::kFitPageButton);
  WaitUntilSettled(*state.pageView);
}

// The editor is modal: it is closed from inside its own event loop.
void OpenAndClosePathEditor(AppState& state) {
  QTimer::singleShot(50, [] {
    if (QWidget* editor = QApplication::activeModalWidget()) editor->close();
  });
  Click(state.mainWindow.get(), element::kPathEditorButton);
  QCoreApplication::processEvents();
}

void RunCycle(AppState& state, const std::vector<int>& atlases) {
  for (int atlas : atlases) {
    OpenAtlas(state, atlas);
    TurnThroughAllPages(state);
    ZoomInAndOut(state);
    OpenAndClosePathEditor(state);
  }
  // Pictures rendered ahead and deleted widgets, gone before memory is read.
  while (state.session->renderer() && state.session->renderer()->pendingCount() > 0)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

int RunSoakBench(const QStringList& args) {
  SoakArgs soak;
  if (!ParseArgs(args, &soak)) {
    std::fprintf(stderr, "usage: quillmoor-bench soak --minutes M [--data-dir DIR]\n");
    return 2;
  }
  QStringList arguments;
  if (!soak.dataDir.isEmpty()) arguments << QStringLiteral("--data-dir") << soak.dataDir;
  StartupResult started = StartBenchWindow(arguments);
  if (!started.state) return 1;
  AppState& state = *started.state;
  QWidget* window = state.mainWindow.get();
  window->resize(1600, 1000);
  window->show();
  while (!window->windowHandle() || !window->windowHandle()->isExposed())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  const std::vector<int> atlases = AtlasesWithFile(*state.catalogueItems);
  if (atlases.empty()) {
    std::fprintf(stderr, "quillmoor-bench: the catalogue has no atlas whose file is there\n");
    return 1;
  }
  std::printf("%zu atlases, %.1f MiB at start\n", atlases.size(), ResidentMemoryMiB());
  QElapsedTimer clock;
  clock.start();
  std::vector<double> memory;
  do {
    RunCycle(state, atlases);
    memory.push_back(ResidentMemoryMiB());
    std::printf("cycle %zu: %.1f MiB after %.1f min\n", memory.size(), memory.back(),
                static_cast<double>(clock.elapsed()) / 60000.0);
    PrintHolders(state);
    std::fflush(stdout);
  } while (static_cast<double>(clock.elapsed()) < soak.minutes * 60000.0);
  const double growth = (memory.back() - memory.front()) / memory.front() * 100.0;
  std::printf("soak: %zu cycles in %g min, memory first cycle %.1f MiB, last %.1f MiB, growth %.1f%%\n",
              memory.size(), soak.minutes, memory.front(), memory.back(), growth);
  return 0;
}

}  // namespace quillmoor::bench
