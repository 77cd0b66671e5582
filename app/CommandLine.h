#pragma once
// The program's command line: `quillmoor [--data-dir DIR]`, with --help and
// --version. Parsed before anything needs a display, so that the help and the
// usage errors work on a console too.

#include <QString>
#include <QStringList>

namespace quillmoor {

inline constexpr char kProgramName[] = "quillmoor";

struct CommandLine {
  QString dataDir;  // empty: the program's own directory
};

struct ParsedCommandLine {
  enum class Action { Run, ShowHelp, ShowVersion, UsageError };
  Action action = Action::Run;
  CommandLine line;  // for Run
  QString error;     // for UsageError: what was wrong, in one line
};

// `arguments` as the program got them, the program's name first.
ParsedCommandLine ParseCommandLine(const QStringList& arguments);

// The usage and the options, as --help prints them.
QString CommandLineHelp();

}  // namespace quillmoor
