#pragma once
// quillmoor-tool: the command-line companion, run by the program's own
// executable when it is started under that name.

namespace quillmoor::tool {

inline constexpr char kToolName[] = "quillmoor-tool";

// The whole tool: options, sub-command dispatch, exit status. Needs no display.
int RunTool(int argc, char** argv);

}  // namespace quillmoor::tool
