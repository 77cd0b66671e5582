// Commands for the running window: scripts hand it an atlas or a file to
// show, as a second start of the program would.

#include "cli/ToolCommands.h"

#include "system/RunningWindowBus.h"

#include <cstdio>

namespace quillmoor::tool {

namespace {

// Exit statuses of `open` beyond 0 (shown), so that a script can tell them apart.
constexpr int kNotShown = 1;
constexpr int kNoWindow = 3;

int RunOpen(const QStringList& args) {
  if (args.size() != 1) return kUsageError;
  const ParsedTarget parsed = ParseOpenTarget(args.first());
  if (!parsed.error.isEmpty()) {
    std::fprintf(stderr, "quillmoor-tool open: %s\n", qPrintable(parsed.error));
    return kUsageError;
  }
  const WindowCallResult result = SendToRunningWindow(parsed.request);
  switch (result.outcome) {
    case WindowCallResult::Outcome::NoWindow:
      std::fprintf(stderr, "quillmoor-tool open: no Quillmoor window is running in this session\n");
      return kNoWindow;
    case WindowCallResult::Outcome::Failed:
      std::fprintf(stderr, "quillmoor-tool open: the running window did not answer: %s\n", qPrintable(result.error));
      return kNoWindow;
    case WindowCallResult::Outcome::Taken:
      break;
  }
  if (result.accepted) return 0;
  std::fprintf(stderr, "quillmoor-tool open: the window could not show %s (its status line says why)\n",
               qPrintable(args.first()));
  return kNotShown;
}

}  // namespace

std::vector<ToolCommand> windowCommands() {
  return {
      {"open", "CODE[:PAGE] | FILE.pdf[:PAGE]",
       "show an atlas (by its code) or a PDF file at a page in the running window; exit 0 when shown, 1 when the "
       "code is unknown or the file does not open, 3 when no window runs",
       RunOpen},
  };
}

}  // namespace quillmoor::tool
