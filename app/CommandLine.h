#pragma once
// The program's command line: `quillmoor [--data-dir DIR] [--page N]
// [--search TEXT] [CODE[:PAGE] | FILE.pdf[:PAGE]]`, with --help and
// --version. Parsed before anything needs a display, so that the help and the
// usage errors work on a console too.

#include "system/OpenRequest.h"

#include <QString>
#include <QStringList>

namespace quillmoor {

inline constexpr char kProgramName[] = "quillmoor";

struct CommandLine {
  QString dataDir;  // empty: the program's own directory
  OpenRequest request;
};

struct ParsedCommandLine {
  enum class Action { Run, ShowHelp, ShowVersion, UsageError };
  Action action = Action::Run;
  CommandLine line;  // for Run
  QString error;     // for UsageError: what was wrong, in one line
};

// `arguments` as the program got them, the program's name first. A relative
// FILE is made absolute against the current directory, so that another
// process can open it.
ParsedCommandLine ParseCommandLine(const QStringList& arguments);

// The arguments of main() as text of the locale's encoding.
QStringList CommandLineArguments(int argc, char** argv);

// The usage and the options, as --help prints them.
QString CommandLineHelp();

}  // namespace quillmoor
