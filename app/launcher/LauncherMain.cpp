// quillmoor: what people, desktops and scripts start. A request for the
// window already running in this session is handed to it from here, by a
// program that loads only Qt's core and its D-Bus: the whole program loads
// some eighty libraries, and loading them was most of a hand-over's time.
// Anything else (no window running, --help, a usage error) is the whole
// program's to answer: it is started in this process with the same
// arguments, its name included, from the folder this launcher lies in.

#include "app/CommandLine.h"
#include "app/HandOver.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr char kProgramFile[] = "quillmoor-program";

// The whole program beside this launcher's real file, links followed.
std::string ProgramBesideThis() {
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return kProgramFile;
  const std::string path(self, static_cast<std::size_t>(length));
  return path.substr(0, path.rfind('/') + 1) + kProgramFile;
}

}  // namespace

int main(int argc, char** argv) {
  const quillmoor::ParsedCommandLine parsed =
      quillmoor::ParseCommandLine(quillmoor::CommandLineArguments(argc, argv));
  if (parsed.action == quillmoor::ParsedCommandLine::Action::Run && quillmoor::DisplayIsNamed()) {
    if (const std::optional<int> status = quillmoor::HandOverToRunningWindow(parsed.line.request)) return *status;
    quillmoor::NoteHandOverTried();
  }
  const std::string program = ProgramBesideThis();
  execv(program.c_str(), argv);
  std::fprintf(stderr, "quillmoor: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
  return 1;
}
