// quillmoor-tool: the command-line companion, built from the program's own code.

#include "cli/ToolMain.h"

#include "BuildConfig.h"
#include "cli/ToolCommands.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

namespace quillmoor::tool {

namespace {

using Commands = std::vector<ToolCommand>;

// Every sub-command, in the order the help lists them.
Commands AllCommands() {
  Commands commands;
  // Groups are read in this order, which is the order of the help. If two groups used the same
  // name, FindCommand would return the earlier one.
  for (const auto& group : {pdfCommands, catalogueCommands, treeCommands, referenceCommands, editionCommands,
                            searchCommands, windowCommands}) {
    for (const ToolCommand& c : group()) commands.push_back(c);
  }
  return commands;
}

const ToolCommand* FindCommand(const Commands& commands, const QString& name) {
  for (const ToolCommand& c : commands) {
    // An exact, case-sensitive match on the whole name.
    if (name == QLatin1String(c.name)) return &c;
  }
  return nullptr;
}

std::string UsageLine(const ToolCommand& c) {
  std::string line = std::string(kToolName) + " " + c.name;
  // A command with an empty usage, such as printers, gets no trailing space: "quillmoor-tool
  // printers".
  if (*c.usage) line += std::string(" ") + c.usage;
  return line;
}

void PrintOverview(std::FILE* stream, const Commands& commands) {
  // %1$s reuses the single kToolName argument for all three lines. This positional form is a POSIX
  // printf extension.
  std::fprintf(stream,
               "Usage: %1$s COMMAND [ARGS]\n"
               "  or:  %1$s help COMMAND\n"
               "  or:  %1$s --help | --version\n"
               "The command-line companion of Quillmoor: reads PDF atlases the way the viewer does,\n"
               "makes and prints catalogue databases, checks a data directory, lists the references\n"
               "between atlases, and indexes and searches the text of every atlas.\n"
               "\nCommands:\n",
               kToolName);
  for (const ToolCommand& c : commands) std::fprintf(stream, "  %s\n      %s\n", UsageLine(c).c_str(), c.summary);
  std::fprintf(stream,
               "\nOptions:\n"
               "  -h, --help     show this help and exit\n"
               "  --version      show the version and exit\n"
               "\n%s COMMAND --help shows the usage of one command.\n"
               "Exit status: 0 on success, 1 when the work failed, 2 for a usage error.\n",
               kToolName);
}

void PrintCommandHelp(std::FILE* stream, const ToolCommand& c) {
  std::fprintf(stream, "usage: %s\n%s\n", UsageLine(c).c_str(), c.summary);
}

// The reason, then the whole usage, on standard error.
int UsageError(const std::string& reason, const Commands& commands) {
  std::fprintf(stderr, "%s: %s\n", kToolName, reason.c_str());
  PrintOverview(stderr, commands);
  return kUsageError;
}

bool IsHelpOption(const QString& argument) {
  return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

// `help` alone: the overview; `help COMMAND`: that command's usage.
int RunHelp(const QStringList& args, const Commands& commands) {
  if (args.isEmpty()) {
    PrintOverview(stdout, commands);
    return 0;
  }
  const ToolCommand* command = args.size() == 1 ? FindCommand(commands, args.front()) : nullptr;
  // Both an unknown name and more than one word end here. For example, "help a b" reports no
  // command 'a b', prints the overview and returns 2.
  if (!command) return UsageError("help: no command '" + args.join(QLatin1Char(' ')).toStdString() + "'", commands);
  PrintCommandHelp(stdout, *command);
  return 0;
}

int RunCommand(const ToolCommand& command, const QStringList& args) {
  // Only a lone --help or -h asks for help. In "export-page f.pdf --help", the --help goes to the
  // command as an ordinary argument.
  if (args.size() == 1 && IsHelpOption(args.front())) {
    PrintCommandHelp(stdout, command);
    return 0;
  }
  const int status = command.run(args);
  // The command has already said what was wrong on standard error; this adds the usage line after
  // it. Other statuses pass through unchanged.
  if (status == kUsageError) std::fprintf(stderr, "usage: %s\n", UsageLine(command).c_str());
  return status;
}

}  // namespace

int RunTool(int argc, char** argv) {
  // Built before anything else, since the arguments are read through it. mid(1) then drops the
  // program name.
  QCoreApplication app(argc, argv);
  const Commands commands = AllCommands();
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) return UsageError("no command given", commands);
  const QString first = args.takeFirst();
  const bool alone = args.isEmpty();
  if (IsHelpOption(first) && alone) {
    PrintOverview(stdout, commands);
    return 0;
  }
  if (first == QLatin1String("--version") && alone) {
    std::printf("%s %s\n", kToolName, build::kVersionText);
    return 0;
  }
  // --help or --version followed by anything else is a usage error rather than being ignored.
  if ((IsHelpOption(first) || first == QLatin1String("--version")) && !alone)
    return UsageError(first.toStdString() + " takes no arguments", commands);
  if (first == QLatin1String("help")) return RunHelp(args, commands);
  if (const ToolCommand* command = FindCommand(commands, first)) return RunCommand(*command, args);
  // Anything unmatched that starts with "-" is called an option. So "-x" reports unknown option
  // '-x', and "foo" reports unknown command 'foo'.
  const char* kind = first.startsWith(QLatin1Char('-')) ? "unknown option" : "unknown command";
  return UsageError(std::string(kind) + " '" + first.toStdString() + "'", commands);
}

}  // namespace quillmoor::tool
