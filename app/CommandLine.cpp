/*
 * Parses the program's arguments with QCommandLineParser into one of four actions: run, help,
 * version or usage error. It also builds the help text before any application object exists.
 * DescribeOptions sets up the same options for parsing and for help, so the two never differ.
 * ParseCommandLine answers help and version first, then checks the request made of --page,
 * --search and the target, then --data-dir. The first problem found is returned as a one-line
 * usage error.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace quillmoor {

namespace {

const QString kDataDirOption = QStringLiteral("data-dir");
const QString kPageOption = QStringLiteral("page");
const QString kSearchOption = QStringLiteral("search");

// The parser's options. The usage line is written here, not taken from Qt:
// without an application object Qt cannot name the program.
void DescribeOptions(QCommandLineParser& parser) {
  // A single-dash word such as -page is read as the long option --page, not as the letters -p -a
  // -g -e.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QStringLiteral(
      "Quillmoor shows the national standard drawing atlases as a catalogue tree and opens them in a page viewer.\n"
      "With an atlas code (22G101-1, 22G101-1:62) or a PDF file (FILE.pdf, FILE.pdf:3) it opens that atlas or\n"
      "file at the page. When a Quillmoor window is already running in this session, the request goes to\n"
      "that window, which is raised, and this start ends at once."));
  parser.addPositionalArgument(QStringLiteral("target"),
                               QStringLiteral("An atlas code or a PDF file, each with an optional :PAGE."),
                               QStringLiteral("[CODE[:PAGE] | FILE.pdf[:PAGE]]"));
  parser.addOption({kDataDirOption,
                    QStringLiteral("Read the catalogue, the path sheet and the default atlas from DIR instead of "
                                   "the program's own directory."),
                    QStringLiteral("DIR")});
  parser.addOption({kPageOption, QStringLiteral("Open the atlas or file at page N."), QStringLiteral("N")});
  parser.addOption(
      {kSearchOption, QStringLiteral("Open the search panel with TEXT searched in every atlas."), QStringLiteral("TEXT")});
  // Qt's own help option would also offer --help-all, which needs an
  // application object; these two are answered before there is one.
  parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")});
  parser.addOption({{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version and exit.")});
}

ParsedCommandLine UsageError(const QString& error) {
  return {ParsedCommandLine::Action::UsageError, {}, error};
}

// --page, --search and the target, checked against one another.
QString ReadRequest(const QCommandLineParser& parser, OpenRequest* request) {
  const QStringList targets = parser.positionalArguments();
  // Only one target is taken. With "22G101-1 22G101-2", the error names "22G101-2".
  if (targets.size() > 1) return QStringLiteral("Unexpected argument '%1'.").arg(targets.at(1));
  if (parser.isSet(kSearchOption)) {
    // A search is a request of its own, so any target or --page beside it is an error.
    if (!targets.isEmpty() || parser.isSet(kPageOption))
      return QStringLiteral("--search cannot be given with an atlas, a file or --page.");
    *request = {OpenRequest::Kind::Search, parser.value(kSearchOption), 0};
    // Text that is only spaces is rejected, but the request keeps the text exactly as given.
    return request->target.trimmed().isEmpty() ? QStringLiteral("--search: the text is empty.") : QString();
  }
  if (targets.isEmpty())
    return parser.isSet(kPageOption) ? QStringLiteral("--page needs an atlas code or a PDF file.") : QString();
  const ParsedTarget parsed = ParseOpenTarget(targets.first());
  if (!parsed.error.isEmpty()) return parsed.error;
  *request = parsed.request;
  if (!parser.isSet(kPageOption)) return {};
  // A page other than 0 from the target means :PAGE was given. So "22G101-1:62 --page 5" is
  // rejected rather than one page silently winning.
  if (request->page != 0) return QStringLiteral("The page is given twice: as :PAGE and as --page.");
  request->page = ParsePageNumber(parser.value(kPageOption));
  // A result of 0 is taken as no valid page, as for "--page x" or "--page 0".
  if (request->page == 0)
    return QStringLiteral("--page: '%1' is not a page number (1 or more).").arg(parser.value(kPageOption));
  return {};
}

}  // namespace

ParsedCommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  DescribeOptions(parser);
  // Unknown options and options missing their value fail here with Qt's own message.
  if (!parser.parse(arguments)) return UsageError(parser.errorText());
  // Help and version are answered before the request is checked, so "--help --search" still shows
  // the help.
  if (parser.isSet(QStringLiteral("help"))) return {ParsedCommandLine::Action::ShowHelp, {}, {}};
  if (parser.isSet(QStringLiteral("version"))) return {ParsedCommandLine::Action::ShowVersion, {}, {}};
  CommandLine line;
  if (const QString error = ReadRequest(parser, &line.request); !error.isEmpty()) return UsageError(error);
  if (parser.isSet(kDataDirOption)) {
    const QString dir = parser.value(kDataDirOption);
    // The directory must exist now. It is stored absolute, so a later change of the working
    // directory does not move it.
    if (!QFileInfo(dir).isDir()) return UsageError(QStringLiteral("--data-dir: '%1' is not a directory.").arg(dir));
    line.dataDir = QDir(dir).absolutePath();
  }
  return {ParsedCommandLine::Action::Run, line, {}};
}

QString CommandLineHelp() {
  QCommandLineParser parser;
  DescribeOptions(parser);
  QString help = parser.helpText();
  // Qt names the program only through an application object; there is none yet.
  const qsizetype usageEnd = help.indexOf(QLatin1Char('\n'));
  return QStringLiteral("Usage: %1 [options] [CODE[:PAGE] | FILE.pdf[:PAGE]]").arg(QLatin1String(kProgramName)) +
         help.mid(usageEnd);
}

QStringList CommandLineArguments(int argc, char** argv) {
  QStringList arguments;
  // Each argument is decoded in the locale's encoding; argv[0] stays first, as ParseCommandLine
  // expects.
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

}  // namespace quillmoor
