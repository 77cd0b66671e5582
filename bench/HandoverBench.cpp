// quillmoor-bench handover [--pdf FILE] [--page N] [--rounds K]
//
// How fast a second `quillmoor 22G101-1:PAGE` brings the page onto the screen
// of the window already running, against a fresh start to the same page. The
// catalogue holds 16G101-1 (the default atlas) and 22G101-1 (FILE, the
// default atlas again unless given); PAGE is 62, or FILE's last page when it
// is shorter. Every program is a real `quillmoor` process on the offscreen
// platform with a session bus of the benchmark's own; a page counts as on
// screen when the window reports it drawn sharp ("page settled"). The first
// hand-over is cold (22G101-1 not open before); between hand-overs the
// window goes back to 16G101-1, so each one opens the atlas again.

#include "bench/BenchCatalogue.h"
#include "bench/BenchCommands.h"
#include "document/PdfDocument.h"
#include "widgets/viewer/DocumentSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

namespace quillmoor::bench {
namespace {

constexpr int kWaitMs = 60000;

struct HandoverArgs {
  QString pdf;
  int page = 62;
  int rounds = 10;
};

std::optional<HandoverArgs> ParseHandoverArgs(const QStringList& args) {
  HandoverArgs parsed;
  parsed.pdf = QCoreApplication::applicationDirPath() + "/" + kDefaultAtlasName;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size();
    if (args[i] == QLatin1String("--pdf") && hasValue) parsed.pdf = args[++i];
    else if (args[i] == QLatin1String("--page") && hasValue) parsed.page = args[++i].toInt();
    else if (args[i] == QLatin1String("--rounds") && hasValue) parsed.rounds = args[++i].toInt();
    else return std::nullopt;
  }
  if (parsed.page <= 0 || parsed.rounds <= 0) return std::nullopt;
  return parsed;
}

// A program run by the benchmark, its diagnostic lines read as they come.
class Program {
 public:
  Program(const QString& busAddress, const QStringList& args) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quillmoor.diagnostic=true"));
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{message}"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    process_.setProcessEnvironment(environment);
    process_.setReadChannel(QProcess::StandardError);
    process_.start(QCoreApplication::applicationDirPath() + "/quillmoor", args);
  }
  ~Program() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(5000);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Waits for the line `line`; false at the time limit or when the program ends.
  bool waitFor(const QByteArray& line) {
    for (;;) {
      while (process_.canReadLine()) {
        if (process_.readLine().trimmed() == line) return true;
      }
      if (!process_.waitForReadyRead(kWaitMs)) return false;
    }
  }
  // The exit code once it has ended; -1 when it did not end or crashed.
  int waitForExit() {
    if (!process_.waitForFinished(kWaitMs) || process_.exitStatus() != QProcess::NormalExit) return -1;
    return process_.exitCode();
  }

 private:
  QProcess process_;
};

QByteArray SettledLine(int page) { return "page settled: " + QByteArray::number(page); }

// A session bus of the benchmark's own, so that its windows meet nobody else's.
class BenchBus {
 public:
  BenchBus() {
    daemon_.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address"});
    if (daemon_.waitForStarted(10000) && (daemon_.canReadLine() || daemon_.waitForReadyRead(10000)))
      address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  }
  ~BenchBus() {
    daemon_.kill();
    daemon_.waitForFinished(5000);
  }
  QString address() const { return address_; }

 private:
  QProcess daemon_;
  QString address_;
};

// Milliseconds from starting a second program with `request` to the first
// one reporting `page` drawn; nothing on failure.
std::optional<double> TimeHandover(Program& window, const QString& bus, const QStringList& request, int page) {
  QElapsedTimer timer;
  timer.start();
  Program second(bus, request);
  if (!window.waitFor(SettledLine(page))) return std::nullopt;
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  if (second.waitForExit() != 0) return std::nullopt;
  return ms;
}

std::optional<double> TimeFreshStart(const QString& dataDir, const QString& target, int page) {
  QElapsedTimer timer;
  timer.start();
  // An address where no bus answers: a window of its own, as on the first start.
  Program fresh(QStringLiteral("unix:path=/nonexistent/quillmoor-bench-bus"), {"--data-dir", dataDir, target});
  if (!fresh.waitFor(SettledLine(page))) return std::nullopt;
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

int Fail(const char* what) {
  std::fprintf(stderr, "quillmoor-bench handover: %s\n", what);
  return 1;
}

}  // namespace

int RunHandoverBench(const QStringList& args) {
  const std::optional<HandoverArgs> parsed = ParseHandoverArgs(args);
  if (!parsed) return Fail("usage: quillmoor-bench handover [--pdf FILE] [--page N] [--rounds K]");
  const PdfDocumentOpening opened = PdfDocument::Open(parsed->pdf.toStdString());
  if (!opened.document) return Fail("the PDF does not open");
  const int pageCount = opened.document->pageCount();
  const int page = std::min(parsed->page, pageCount);
  QTemporaryDir dir;
  QString error;
  const QString defaultAtlas = QCoreApplication::applicationDirPath() + "/" + kDefaultAtlasName;
  if (!dir.isValid() || !MakeCatalogueOf(dir.path(), {{"16G101-1", defaultAtlas}, {"22G101-1", parsed->pdf}}, &error))
    return Fail(qPrintable("cannot make the catalogue: " + error));
  BenchBus bus;
  if (bus.address().isEmpty()) return Fail("dbus-daemon did not start");
  Program window(bus.address(), {"--data-dir", dir.path()});
  if (!window.waitFor(SettledLine(1))) return Fail("the window did not show its first page");
  const QString target = QStringLiteral("22G101-1:%1").arg(page);
  std::vector<double> warm;
  std::optional<double> cold;
  for (int round = 0; round <= parsed->rounds; ++round) {
    const std::optional<double> ms = TimeHandover(window, bus.address(), {target}, page);
    if (!ms) return Fail("a hand-over did not bring the page");
    if (round == 0) cold = ms;
    else warm.push_back(*ms);
    if (!TimeHandover(window, bus.address(), {"16G101-1:1"}, 1)) return Fail("the window did not go back");
  }
  std::vector<double> fresh;
  for (int run = 0; run < 3; ++run) {
    const std::optional<double> ms = TimeFreshStart(dir.path(), target, page);
    if (!ms) return Fail("a fresh start did not show the page");
    fresh.push_back(*ms);
  }
  const double freshMs = Percentile(fresh, 0.5);
  const double p50 = Percentile(warm, 0.5);
  std::printf("  %s of %s, %d pages; %d warm hand-overs\n", qPrintable(target), qPrintable(parsed->pdf),
              pageCount, parsed->rounds);
  std::printf("  cold hand-over %.1f ms; fresh starts %.1f / %.1f / %.1f ms; a fresh start takes %.1fx the warm p50\n",
              *cold, fresh[0], fresh[1], fresh[2], p50 > 0 ? freshMs / p50 : 0.0);
  std::printf("handover: p50 %.1f ms, p95 %.1f ms; a fresh start to the same page %.1f ms\n", p50,
              Percentile(warm, 0.95), freshMs);
  return 0;
}

}  // namespace quillmoor::bench
