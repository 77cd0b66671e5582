// quillmoor-tool export-page and printers: the export and the print queues of
// the program, from the command line.

#include "widgets/viewer/DocumentSession.h"
#include "tests/common/TestSupport.h"
#include "tests/printing/CupsTestServer.h"
#include "tests/printing/PrintedPdf.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <ostream>

namespace quillmoor {
namespace {

test::ProcessResult RunTool(const QStringList& args) {
  return test::runProcess(QDir(test::programDir()).filePath(QStringLiteral("quillmoor-tool")), args);
}

// The size of page 7 of the default atlas rendered by the engine at `dpi`.
QSize RenderedSize(double dpi) {
  static DocumentSession session{QString()};
  if (session.documentPath() != test::DefaultAtlasFile().toStdString())
    session.openDocument(test::DefaultAtlasFile().toStdString());
  return session.renderPage(7, dpi).size();
}

class ExportPageTool : public testing::Test {
 protected:
  QString out(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  QTemporaryDir dir_;
};

TEST_F(ExportPageTool, WritesThePageAtTheAskedResolution) {
  struct { const char* name; QStringList dpiArgs; double dpi; } cases[] = {
      {"default.jpg", {}, 300.0},
      {"draft.jpg", {QStringLiteral("--dpi"), QStringLiteral("150")}, 150.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const test::ProcessResult result = RunTool(QStringList{QStringLiteral("export-page"), test::DefaultAtlasFile(),
                                                           QStringLiteral("--page"), QStringLiteral("7"),
                                                           QStringLiteral("--out"), out(c.name)} +
                                               c.dpiArgs);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QImage picture(out(c.name));
    EXPECT_EQ(picture.size(), RenderedSize(c.dpi));
    EXPECT_EQ(std::lround(picture.dotsPerMeterX() * 0.0254), std::lround(c.dpi));
  }
}

// A wrong argument is a usage error (2): its reason, then the usage line. A
// page that cannot be written is a failed run (1): its reason on one line.
struct ToolFailure {
  const char* name;
  QStringList args;  // after "export-page"; @OUT@ is the output file
  int exitCode;
  const char* said;  // the start of the reason, after "quillmoor-tool export-page: "
};

void PrintTo(const ToolFailure& c, std::ostream* out) { *out << c.name; }

class ExportPageToolFailure : public ExportPageTool, public testing::WithParamInterface<ToolFailure> {};

TEST_P(ExportPageToolFailure, SaysWhyAndWritesNothing) {
  QStringList args{QStringLiteral("export-page")};
  for (const QString& a : GetParam().args)
    args << (a == QLatin1String("@ATLAS@") ? test::DefaultAtlasFile() : QString(a).replace("@DIR@", dir_.path()));
  const test::ProcessResult result = RunTool(args);
  EXPECT_EQ(result.exitCode, GetParam().exitCode);
  const bool usageError = GetParam().exitCode == 2;
  EXPECT_EQ(result.err.count('\n'), usageError ? 2 : 1) << result.err.toStdString();
  EXPECT_EQ(result.err.contains("usage: quillmoor-tool export-page FILE"), usageError) << result.err.toStdString();
  EXPECT_TRUE(result.err.startsWith(QByteArray("quillmoor-tool export-page: ") + GetParam().said))
      << result.err.toStdString();
  EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

constexpr char kExpects[] = "expects FILE, a page number, a positive dpi and an output file";
constexpr char kDpiRange[] = "--dpi must be between 1 and ";

INSTANTIATE_TEST_SUITE_P(
    Table, ExportPageToolFailure,
    testing::Values(
        ToolFailure{"PageZero", {"@ATLAS@", "--page", "0", "--out", "@DIR@/p.jpg"}, 2, kExpects},
        ToolFailure{"PastTheLastPage", {"@ATLAS@", "--page", "25", "--out", "@DIR@/p.jpg"}, 1, "page 25 is outside"},
        ToolFailure{"NotAPdf", {"/etc/hostname", "--page", "1", "--out", "@DIR@/p.jpg"}, 1, "/etc/hostname: not"},
        ToolFailure{"MissingFile", {"@DIR@/missing.pdf", "--page", "1", "--out", "@DIR@/p.jpg"}, 1, ""},
        ToolFailure{"NoOut", {"@ATLAS@", "--page", "1"}, 2, kExpects},
        ToolFailure{"NoPage", {"@ATLAS@", "--out", "@DIR@/p.jpg"}, 2, kExpects},
        ToolFailure{"BadDpi", {"@ATLAS@", "--page", "1", "--dpi", "-3", "--out", "@DIR@/p.jpg"}, 2, kExpects},
        ToolFailure{"BelowOneDpi", {"@ATLAS@", "--page", "1", "--dpi", "0.5", "--out", "@DIR@/p.jpg"}, 1, kDpiRange},
        ToolFailure{"TooLargeToRender", {"@ATLAS@", "--page", "1", "--dpi", "100000", "--out", "@DIR@/p.jpg"}, 1,
                    kDpiRange},
        ToolFailure{"FolderMissing", {"@ATLAS@", "--page", "1", "--out", "@DIR@/no/such/p.jpg"}, 1,
                    "page 1 at 300 dpi could not be rendered or written"}),
    [](const testing::TestParamInfo<ToolFailure>& info) { return std::string(info.param.name); });

// The largest dpi named is what the page's size allows within the pixel
// budget of one picture (150 million); 1 dpi is the smallest that is drawn.
TEST_F(ExportPageTool, AnOutOfRangeDpiNamesTheRangeThePageAllows) {
  DocumentSession session{QString()};
  ASSERT_EQ(session.openDocument(test::DefaultAtlasFile().toStdString()), PdfOpenStatus::Opened);
  const QSizeF points = session.pageSize(1);
  const int budget = static_cast<int>(72.0 * std::sqrt(150e6 / (points.width() * points.height())));
  const QRegularExpression range(QStringLiteral("--dpi must be between 1 and (\\d+) for page 1 "));
  for (const QString& dpi : {QStringLiteral("0.5"), QString::number(budget + 1)}) {
    SCOPED_TRACE(dpi.toStdString());
    const test::ProcessResult refused = RunTool({QStringLiteral("export-page"), test::DefaultAtlasFile(),
                                                 QStringLiteral("--page"), QStringLiteral("1"), QStringLiteral("--dpi"),
                                                 dpi, QStringLiteral("--out"), out("p.jpg")});
    EXPECT_EQ(refused.exitCode, 1);
    const QRegularExpressionMatch named = range.match(QString::fromUtf8(refused.err));
    ASSERT_TRUE(named.hasMatch()) << refused.err.toStdString();
    // A pixel to spare each way for rounding may take a dpi or two off.
    EXPECT_GE(named.captured(1).toInt(), budget - 2);
    EXPECT_LE(named.captured(1).toInt(), budget);
  }
  const test::ProcessResult smallest =
      RunTool({QStringLiteral("export-page"), test::DefaultAtlasFile(), QStringLiteral("--page"), QStringLiteral("7"),
               QStringLiteral("--dpi"), QStringLiteral("1"), QStringLiteral("--out"), out("smallest.jpg")});
  EXPECT_EQ(smallest.exitCode, 0) << smallest.err.toStdString();
  EXPECT_EQ(QImage(out("smallest.jpg")).size(), RenderedSize(1));
}

// The queues as the engine lists them, the default first; with none to
// print to (no queue, or no scheduler answering) a failure that says so.
struct PrintersCase {
  const char* name;
  bool scheduler;  // false: the tool is pointed at a socket nobody listens on
  QStringList queues;
  QString defaultQueue;
  int exitCode;
  QByteArray out;
  QByteArray err;
};

void PrintTo(const PrintersCase& c, std::ostream* out) { *out << c.name; }

class PrintersTool : public testing::TestWithParam<PrintersCase> {};

TEST_P(PrintersTool, ListsTheQueuesOrSaysThereIsNone) {
  const PrintersCase& c = GetParam();
  test::CupsTestServer server;
  if (c.scheduler) {
    if (const QString why = test::CupsTestServerUnavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    ASSERT_EQ(server.start(), QString());
    for (const QString& queue : c.queues) ASSERT_EQ(server.addPdfQueue(queue), QString());
    if (!c.defaultQueue.isEmpty()) ASSERT_EQ(server.setDefaultQueue(c.defaultQueue), QString());
  } else {
    server.pointClientsHere();
  }
  const test::ProcessResult result = RunTool({QStringLiteral("printers")});
  EXPECT_EQ(result.exitCode, c.exitCode);
  EXPECT_EQ(result.out, c.out);
  EXPECT_EQ(result.err, c.err);
}

constexpr char kNoQueue[] = "quillmoor-tool printers: no print queue\n";

INSTANTIATE_TEST_SUITE_P(
    Table, PrintersTool,
    testing::Values(PrintersCase{"NoScheduler", false, {}, {}, 1, {}, kNoQueue},
                    PrintersCase{"NoQueue", true, {}, {}, 1, {}, kNoQueue},
                    PrintersCase{"TwoQueues", true, {"Alpha", "Zeta"}, "Zeta", 0, "\"Zeta\"\n\"Alpha\"\n", {}}),
    [](const testing::TestParamInfo<PrintersCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmoor
