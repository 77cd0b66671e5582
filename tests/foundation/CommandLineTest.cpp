// Both names of the one executable answer --help, --version and wrong
// arguments on a console: no display, the answer on the right stream, and
// the exit status a script can test (0 answered, 2 usage error).

#include "app/CommandLine.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace quillmoor {
namespace {

// Removes the variables Qt reads to pick or reach a display, so these runs show that help, version
// and usage answers never need one.
test::ProcessResult RunWithoutDisplay(const char* program, const QStringList& args) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QString::fromLatin1(name));
  return test::runProcess(QDir(test::programDir()).filePath(QString::fromLatin1(program)), args, {}, 20000,
                          environment);
}

// Which captured stream must hold the answer; the other must stay empty.
enum class Stream { Out, Err };

struct Case {
  const char* program;
  QStringList args;
  int exitCode;
  Stream answeredOn;     // the other stream stays empty
  const char* answer;    // a text the answer holds
};

// A repeated argument list checks a second substring of the same answer. The version text is built
// from QUILLMOOR_TEST_VERSION by literal concatenation and ends in a newline, so the version must
// end that line. "--help --bogus" must be a usage error, not help.
const Case kCases[] = {
    {"quillmoor", {"--help"}, 0, Stream::Out, "Usage: quillmoor [options]"},
    {"quillmoor", {"-h"}, 0, Stream::Out, "--data-dir <DIR>"},
    {"quillmoor", {"--version"}, 0, Stream::Out, "quillmoor " QUILLMOOR_TEST_VERSION "\n"},
    {"quillmoor", {"--bogus"}, 2, Stream::Err, "'bogus'"},
    {"quillmoor", {"--bogus"}, 2, Stream::Err, "Usage: quillmoor [options]"},
    {"quillmoor", {"22G101-1", "stray"}, 2, Stream::Err, "'stray'"},
    {"quillmoor", {"22G101-1:0"}, 2, Stream::Err, "not a page number"},
    {"quillmoor", {"--page", "3"}, 2, Stream::Err, "--page needs an atlas code or a PDF file"},
    {"quillmoor", {"--data-dir"}, 2, Stream::Err, "--data-dir"},
    {"quillmoor", {"--data-dir", "/nonexistent/quillmoor"}, 2, Stream::Err, "not a directory"},
    {"quillmoor", {"--data-dir="}, 2, Stream::Err, "not a directory"},
    {"quillmoor", {"--data-dir=/etc/passwd"}, 2, Stream::Err, "not a directory"},
    {"quillmoor", {"--help", "--bogus"}, 2, Stream::Err, "'bogus'"},
    {"quillmoor-tool", {"--help"}, 0, Stream::Out, "Usage: quillmoor-tool COMMAND [ARGS]"},
    {"quillmoor-tool", {"-h"}, 0, Stream::Out, "quillmoor-tool check [--data-dir DIR]\n"},
    {"quillmoor-tool", {"help"}, 0, Stream::Out, "Usage: quillmoor-tool COMMAND [ARGS]"},
    {"quillmoor-tool", {"--version"}, 0, Stream::Out, "quillmoor-tool " QUILLMOOR_TEST_VERSION "\n"},
    {"quillmoor-tool", {"help", "tree"}, 0, Stream::Out, "usage: quillmoor-tool tree [--data-dir DIR]\n"},
    {"quillmoor-tool", {"dump", "--help"}, 0, Stream::Out, "usage: quillmoor-tool dump --db FILE"},
    {"quillmoor-tool", {}, 2, Stream::Err, "Usage: quillmoor-tool COMMAND [ARGS]"},
    {"quillmoor-tool", {"--bogus"}, 2, Stream::Err, "unknown option '--bogus'"},
    {"quillmoor-tool", {"bogus"}, 2, Stream::Err, "unknown command 'bogus'"},
    {"quillmoor-tool", {"--version", "x"}, 2, Stream::Err, "Usage: quillmoor-tool"},
    {"quillmoor-tool", {"help", "bogus"}, 2, Stream::Err, "no command 'bogus'"},
    {"quillmoor-tool", {"info"}, 2, Stream::Err, "usage: quillmoor-tool info FILE\n"},
    {"quillmoor-tool", {"outline", "a.pdf", "b.pdf"}, 2, Stream::Err, "usage: quillmoor-tool outline FILE\n"},
    {"quillmoor-tool", {"export-page", "a.pdf"}, 2, Stream::Err, "usage: quillmoor-tool export-page"},
    {"quillmoor-tool", {"printers", "x"}, 2, Stream::Err, "usage: quillmoor-tool printers\n"},
    {"quillmoor-tool", {"create-catalogue", "--db", "x"}, 2, Stream::Err, "usage: quillmoor-tool create-catalogue"},
    {"quillmoor-tool", {"dump", "--db", "x", "--edition", "other"}, 2, Stream::Err, "usage: quillmoor-tool dump"},
    {"quillmoor-tool", {"tree", "--data"}, 2, Stream::Err, "usage: quillmoor-tool tree"},
    {"quillmoor-tool", {"check", "--data-dir"}, 2, Stream::Err, "usage: quillmoor-tool check"},
};

TEST(CommandLine, AnswersOnTheRightStreamWithTheRightStatusWithoutADisplay) {
  // For each case: the process must finish, exit with the expected status, hold the answer on the
  // chosen stream and leave the other stream empty. `what` names the run in every failure message.
  for (const Case& c : kCases) {
    const std::string what = std::string(c.program) + " " + c.args.join(QLatin1Char(' ')).toStdString();
    const test::ProcessResult result = RunWithoutDisplay(c.program, c.args);
    ASSERT_TRUE(result.finished) << what;
    EXPECT_EQ(result.exitCode, c.exitCode) << what;
    const QByteArray& answer = c.answeredOn == Stream::Out ? result.out : result.err;
    const QByteArray& other = c.answeredOn == Stream::Out ? result.err : result.out;
    EXPECT_TRUE(answer.contains(c.answer)) << what << "\n" << answer.toStdString();
    EXPECT_TRUE(other.isEmpty()) << what << "\n" << other.toStdString();
  }
}

// Every sub-command the overview lists has its usage and a line saying what it does.
TEST(CommandLine, EveryToolCommandHasAUsageAndASummary) {
  const QString overview = QString::fromUtf8(RunWithoutDisplay("quillmoor-tool", {"--help"}).out);
  // Takes the help text between "Commands:\n" and the next blank line.
  const QString commands = overview.section(QStringLiteral("Commands:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
  const QStringList lines = commands.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // At least two lines are required, so a missing or misparsed section fails instead of passing
  // with nothing checked.
  ASSERT_GE(lines.size(), 2);
  for (const QString& line : lines) {
    if (!line.startsWith(QStringLiteral("  quillmoor-tool "))) continue;
    // Lines start with two spaces, so sections 0 and 1 are empty, 2 is quillmoor-tool and 3 is the
    // command. For example "  quillmoor-tool tree [--data-dir DIR]" gives "tree".
    const QString name = line.section(QLatin1Char(' '), 3, 3);
    const test::ProcessResult help = RunWithoutDisplay("quillmoor-tool", {"help", name});
    EXPECT_EQ(help.exitCode, 0) << name.toStdString();
    const QStringList answer = QString::fromUtf8(help.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // "help NAME" must print exactly two non-empty lines: "usage: " plus the overview line
    // trimmed, then a summary that is not blank.
    ASSERT_EQ(answer.size(), 2) << name.toStdString() << "\n" << help.out.toStdString();
    EXPECT_EQ(answer[0], QStringLiteral("usage: ") + line.trimmed());
    EXPECT_FALSE(answer[1].trimmed().isEmpty()) << name.toStdString();
  }
}

// What the command line asks the window to show. A FILE comes out absolute,
// as another process must be able to open it.
struct RequestCase {
  // Page 0 stands for no page given.
  QStringList args;  // after the program's name; @DIR@ is a folder holding "a:b.pdf"
  OpenRequest::Kind kind;
  const char* target;  // @DIR@ and @CWD@ replaced
  int page;
  const char* error;  // empty: accepted
};

const RequestCase kRequestCases[] = {
    {{}, OpenRequest::Kind::None, "", 0, ""},
    {{"22G101-1"}, OpenRequest::Kind::Atlas, "22G101-1", 0, ""},
    {{"22G101-1:62"}, OpenRequest::Kind::Atlas, "22G101-1", 62, ""},
    {{"22g101-1", "--page", "7"}, OpenRequest::Kind::Atlas, "22g101-1", 7, ""},
    {{"--page=7", "16G101-1"}, OpenRequest::Kind::Atlas, "16G101-1", 7, ""},
    {{"book.pdf:3"}, OpenRequest::Kind::File, "@CWD@/book.pdf", 3, ""},
    {{"sub/Book.PDF"}, OpenRequest::Kind::File, "@CWD@/sub/Book.PDF", 0, ""},
    {{"file:///tmp/x%20y.pdf"}, OpenRequest::Kind::File, "/tmp/x y.pdf", 0, ""},
    {{"@DIR@/a:b.pdf"}, OpenRequest::Kind::File, "@DIR@/a:b.pdf", 0, ""},
    {{"--search", "锚固长度"}, OpenRequest::Kind::Search, "锚固长度", 0, ""},
    {{"22G101-1:x"}, OpenRequest::Kind::None, "", 0, "not a page number"},
    {{"22G101-1:-3"}, OpenRequest::Kind::None, "", 0, "not a page number"},
    {{":5"}, OpenRequest::Kind::None, "", 0, "names no atlas"},
    {{"22G101-1:5", "--page", "6"}, OpenRequest::Kind::None, "", 0, "given twice"},
    {{"22G101-1", "--page", "0"}, OpenRequest::Kind::None, "", 0, "not a page number"},
    {{"--search", "x", "22G101-1"}, OpenRequest::Kind::None, "", 0, "--search cannot be given"},
    {{"--search", " "}, OpenRequest::Kind::None, "", 0, "the text is empty"},
};

TEST(CommandLine, ReadsWhatToOpenAndRefusesWhatIsNoPage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Creates "a:b.pdf" on disk so the parser finds it as an existing file.
  QFile colonFile(dir.filePath(QStringLiteral("a:b.pdf")));
  ASSERT_TRUE(colonFile.open(QIODevice::WriteOnly));
  // Expands the placeholders in both the arguments and the expected target, so both sides use the
  // same absolute paths.
  const auto expand = [&dir](QString text) {
    return text.replace(QLatin1String("@DIR@"), dir.path()).replace(QLatin1String("@CWD@"), QDir::currentPath());
  };
  for (const RequestCase& c : kRequestCases) {
    QStringList arguments{QStringLiteral("quillmoor")};
    for (const QString& arg : c.args) arguments << expand(arg);
    const std::string what = arguments.join(QLatin1Char(' ')).toStdString();
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    // Error cases check only the action and a substring of the message; the request fields are not
    // compared.
    if (*c.error) {
      EXPECT_EQ(parsed.action, ParsedCommandLine::Action::UsageError) << what;
      EXPECT_TRUE(parsed.error.contains(QLatin1String(c.error))) << what << ": " << parsed.error.toStdString();
      continue;
    }
    ASSERT_EQ(parsed.action, ParsedCommandLine::Action::Run) << what << ": " << parsed.error.toStdString();
    EXPECT_EQ(parsed.line.request.kind, c.kind) << what;
    EXPECT_EQ(parsed.line.request.target, expand(QString::fromUtf8(c.target))) << what;
    EXPECT_EQ(parsed.line.request.page, c.page) << what;
  }
}

}  // namespace
}  // namespace quillmoor
