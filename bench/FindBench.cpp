// quillmoor-bench find FILE QUERY [--rounds K]
//
// The find bar as the user types into it: the real main window opens FILE,
// Ctrl+F, then QUERY is typed one letter at a time, each letter as soon as
// the previous one has shown its first hit (or its search has ended). Per
// keystroke: the time from the letter to the first hit found, the page
// turned to it (or, with none, to the end of the search). After
// the last letter: the time until every page was searched. Beside it, the
// time MuPDF takes only to extract the characters of every page, which the
// search cannot beat. K rounds (default 5), the box cleared between them.

#include "bench/BenchCommands.h"
#include "document/PdfPageText.h"
#include "widgets/find/FindBar.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <vector>

namespace quillmoor::bench {
namespace {

struct FindArgs {
  QString file;
  QString query;
  int rounds = 5;
};

bool ParseArgs(const QStringList& args, FindArgs* find) {
  if (args.size() < 2) return false;
  find->file = args[0];
  find->query = args[1];
  for (qsizetype i = 2; i + 1 < args.size(); i += 2) {
    if (args[i] != QLatin1String("--rounds")) return false;
    find->rounds = args[i + 1].toInt();
  }
  return args.size() % 2 == 0 && find->rounds > 0 && !find->query.isEmpty();
}

double RawExtractionMs(const std::string& path) {
  return MillisecondsOf([&] {
    PdfPageText reader;
    if (!reader.open(path)) return;
    for (int page = 1; page <= reader.pageCount(); ++page) (void)reader.pageCharacters(page);
  });
}

void WaitUntil(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void TypeLetter(QWidget* box, QChar letter) {
  QInputMethodEvent commit;
  commit.setCommitString(QString(letter));
  QApplication::sendEvent(box, &commit);
}

struct Round {
  std::vector<double> firstHitMs;  // per keystroke
  double allHitsMs = 0;            // after the last keystroke
  int hits = 0;
};

Round TypeQuery(FindBar& bar, QLineEdit* box, const QString& query) {
  Round round;
  box->clear();
  QElapsedTimer clock;
  for (const QChar letter : query) {
    clock.start();
    TypeLetter(box, letter);
    WaitUntil([&bar] { return bar.hitCount() > 0 || !bar.isSearching(); });
    round.firstHitMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
  }
  WaitUntil([&bar] { return !bar.isSearching(); });
  round.allHitsMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  round.hits = bar.hitCount();
  return round;
}

}  // namespace

int RunFindBench(const QStringList& args) {
  FindArgs find;
  if (!ParseArgs(args, &find)) {
    std::fprintf(stderr, "usage: quillmoor-bench find FILE QUERY [--rounds K]\n");
    return 2;
  }
  StartupResult started = StartBenchWindow({});
  if (!started.state) return 1;
  AppState& state = *started.state;
  QWidget* window = state.mainWindow.get();
  window->resize(1100, 820);
  window->show();
  WaitUntil([window] { return window->windowHandle() && window->windowHandle()->isExposed(); });
  const std::string path = find.file.toStdString();
  if (state.session->openDocument(path) != PdfOpenStatus::Opened) {
    std::fprintf(stderr, "quillmoor-bench: cannot open %s\n", path.c_str());
    return 1;
  }
  state.session->setCurrentPage(1);
  state.pageView->showPage(1);
  WaitUntil([&state] { return state.pageView->isSettled(); });

  const double rawMs = RawExtractionMs(path);
  FindBar& bar = *state.findBar;
  bar.open();
  auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (!box) {
    std::fprintf(stderr, "quillmoor-bench: the find box did not take the focus\n");
    return 1;
  }
  std::vector<double> perKeystroke, allHits;
  int hits = 0;
  for (int r = 0; r < find.rounds; ++r) {
    const Round round = TypeQuery(bar, box, find.query);
    perKeystroke.insert(perKeystroke.end(), round.firstHitMs.begin(), round.firstHitMs.end());
    allHits.push_back(round.allHitsMs);
    hits = round.hits;
    std::printf("round %d: first hit per keystroke", r + 1);
    for (double ms : round.firstHitMs) std::printf(" %.1f", ms);
    std::printf(" ms; all hits %.1f ms\n", round.allHitsMs);
  }
  std::printf("find: %d hits, first hit p95 %.1f ms per keystroke, all hits %.1f ms, raw extraction %.1f ms\n", hits,
              Percentile(perKeystroke, 0.95), Percentile(allHits, 0.5), rawMs);
  return 0;
}

}  // namespace quillmoor::bench
