#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace quillmoor {

namespace {

const QString kDataDirOption = QStringLiteral("data-dir");

// The parser's options. The usage line is written here, not taken from Qt:
// without an application object Qt cannot name the program.
void DescribeOptions(QCommandLineParser& parser) {
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(QStringLiteral(
      "Quillmoor shows the national standard drawing atlases as a catalogue tree and opens them in a page viewer."));
  parser.addOption({kDataDirOption,
                    QStringLiteral("Read the catalogue, the path sheet and the default atlas from DIR instead of "
                                   "the program's own directory."),
                    QStringLiteral("DIR")});
  // Qt's own help option would also offer --help-all, which needs an
  // application object; these two are answered before there is one.
  parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")});
  parser.addOption({{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version and exit.")});
}

ParsedCommandLine UsageError(const QString& error) {
  return {ParsedCommandLine::Action::UsageError, {}, error};
}

}  // namespace

ParsedCommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  DescribeOptions(parser);
  if (!parser.parse(arguments)) return UsageError(parser.errorText());
  if (parser.isSet(QStringLiteral("help"))) return {ParsedCommandLine::Action::ShowHelp, {}, {}};
  if (parser.isSet(QStringLiteral("version"))) return {ParsedCommandLine::Action::ShowVersion, {}, {}};
  if (!parser.positionalArguments().isEmpty())
    return UsageError(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));
  CommandLine line;
  if (parser.isSet(kDataDirOption)) {
    const QString dir = parser.value(kDataDirOption);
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
  return QStringLiteral("Usage: %1 [options]").arg(QLatin1String(kProgramName)) + help.mid(usageEnd);
}

}  // namespace quillmoor
