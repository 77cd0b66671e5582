// quillmoor-tool: the command-line companion, built from the program's own code.

#include "data/WorkbookReaderChild.h"
#include "tools/quillmoor-tool/ToolCommands.h"

#include <QCoreApplication>

#include <cstdio>

using quillmoor::tool::ToolCommand;

namespace {

// Joins the pdf, catalogue and tree groups in that order. Usage lists commands in this order, and
// if two commands share a name, main runs the earlier one.
std::vector<ToolCommand> allCommands() {
  std::vector<ToolCommand> commands = quillmoor::tool::pdfCommands();
  for (const ToolCommand& c : quillmoor::tool::catalogueCommands()) commands.push_back(c);
  for (const ToolCommand& c : quillmoor::tool::treeCommands()) commands.push_back(c);
  return commands;
}

void printUsage(const std::vector<ToolCommand>& commands) {
  std::fprintf(stderr, "usage: quillmoor-tool COMMAND [ARGS]\ncommands:\n");
  for (const ToolCommand& c : commands) std::fprintf(stderr, "  %s %s\n", c.name, c.usage);
}

}  // namespace

int main(int argc, char** argv) {
  // Started again by the sheet reader: read, answer, end.
  if (const auto status = quillmoor::RunWorkbookReaderIfAsked(argc, argv)) return *status;
  QCoreApplication app(argc, argv);
  const std::vector<ToolCommand> commands = allCommands();
  // mid(1) drops the program path, and takeFirst below removes the command name, so run sees only
  // the arguments after it.
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) {
    printUsage(commands);
    return 2;
  }
  const QString name = args.takeFirst();
  for (const ToolCommand& c : commands) {
    // Names must match exactly, including case. The command's return value becomes the exit
    // status; no command or an unknown one gives 2.
    if (name == QLatin1String(c.name)) return c.run(args);
  }
  std::fprintf(stderr, "quillmoor-tool: unknown command '%s'\n", qPrintable(name));
  printUsage(commands);
  return 2;
}
