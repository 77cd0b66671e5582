#pragma once
// Sub-commands of quillmoor-tool. Each group lives in its own file and hands
// its commands to the dispatcher in ToolMain.cpp; adding a group means adding
// its function here and to the table there.

#include <QStringList>

#include <vector>

namespace quillmoor::tool {

// A command returns this after saying on standard error what was wrong with
// its arguments; the dispatcher then adds the command's usage line.
inline constexpr int kUsageError = 2;

struct ToolCommand {
  const char* name;
  const char* usage;    // one line: the arguments after the command name
  const char* summary;  // one line: what the command does
  int (*run)(const QStringList& args);  // args after the command name; exit status
};

std::vector<ToolCommand> pdfCommands();
std::vector<ToolCommand> catalogueCommands();
std::vector<ToolCommand> treeCommands();
std::vector<ToolCommand> referenceCommands();
std::vector<ToolCommand> editionCommands();
std::vector<ToolCommand> searchCommands();
std::vector<ToolCommand> windowCommands();

}  // namespace quillmoor::tool
