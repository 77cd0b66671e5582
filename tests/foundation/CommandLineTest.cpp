// Both names of the one executable answer --help, --version and wrong
// arguments on a console: no display, the answer on the right stream, and
// the exit status a script can test (0 answered, 2 usage error).

#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

namespace quillmoor {
namespace {

test::ProcessResult RunWithoutDisplay(const char* program, const QStringList& args) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QString::fromLatin1(name));
  return test::runProcess(QDir(test::programDir()).filePath(QString::fromLatin1(program)), args, {}, 20000,
                          environment);
}

enum class Stream { Out, Err };

struct Case {
  const char* program;
  QStringList args;
  int exitCode;
  Stream answeredOn;     // the other stream stays empty
  const char* answer;    // a text the answer holds
};

const Case kCases[] = {
    {"quillmoor", {"--help"}, 0, Stream::Out, "Usage: quillmoor [options]"},
    {"quillmoor", {"-h"}, 0, Stream::Out, "--data-dir <DIR>"},
    {"quillmoor", {"--version"}, 0, Stream::Out, "quillmoor " QUILLMOOR_TEST_VERSION "\n"},
    {"quillmoor", {"--bogus"}, 2, Stream::Err, "'bogus'"},
    {"quillmoor", {"--bogus"}, 2, Stream::Err, "Usage: quillmoor [options]"},
    {"quillmoor", {"stray"}, 2, Stream::Err, "'stray'"},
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
  const QString commands = overview.section(QStringLiteral("Commands:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
  const QStringList lines = commands.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 2);
  for (const QString& line : lines) {
    if (!line.startsWith(QStringLiteral("  quillmoor-tool "))) continue;
    const QString name = line.section(QLatin1Char(' '), 3, 3);
    const test::ProcessResult help = RunWithoutDisplay("quillmoor-tool", {"help", name});
    EXPECT_EQ(help.exitCode, 0) << name.toStdString();
    const QStringList answer = QString::fromUtf8(help.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(answer.size(), 2) << name.toStdString() << "\n" << help.out.toStdString();
    EXPECT_EQ(answer[0], QStringLiteral("usage: ") + line.trimmed());
    EXPECT_FALSE(answer[1].trimmed().isEmpty()) << name.toStdString();
  }
}

}  // namespace
}  // namespace quillmoor
