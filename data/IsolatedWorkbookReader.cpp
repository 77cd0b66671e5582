#include "data/IsolatedWorkbookReader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace quillmoor {

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int> abnormalChildEnds{0};

// The executable running now, whatever its name: the child is the same program.
constexpr char kOwnExecutable[] = "/proc/self/exe";

// Starts this executable in reader mode with its standard output on `writeEnd`.
pid_t StartReader(const std::string& path, const std::string& readerName, int writeEnd) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  posix_spawn_file_actions_adddup2(&actions, writeEnd, STDOUT_FILENO);
  std::string argument = kReadWorkbookArgument;
  std::string name = readerName;
  std::string file = path;
  std::string program = kOwnExecutable;
  char* argv[] = {program.data(), argument.data(), name.data(), file.data(), nullptr};
  pid_t child = -1;
  if (posix_spawn(&child, kOwnExecutable, &actions, nullptr, argv, environ) != 0) child = -1;
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

// In the parent: everything the child writes until it closes its end, or
// nothing once the deadline has passed.
std::optional<std::string> ReadUntilClosed(int fd, Clock::time_point deadline) {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd wait{fd, POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

// True when the child ended by itself with status 0; kills it first when asked.
bool Reap(pid_t child, bool kill) {
  if (kill) ::kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  const bool normal = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!normal) ++abnormalChildEnds;
  return normal;
}

}  // namespace

int AbnormalReaderChildEnds() { return abnormalChildEnds.load(); }

std::optional<WorkbookContent> ReadWorkbookIsolated(const std::string& path, std::string& error,
                                                    const std::string& readerName,
                                                    std::chrono::milliseconds timeLimit) {
  int pipeEnds[2];
  // Close-on-exec: a program some other thread starts must not hold the pipe
  // open; the reader gets its end as standard output.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    error = "无法创建读取工作簿的管道";
    return std::nullopt;
  }
  const pid_t child = StartReader(path, readerName, pipeEnds[1]);
  close(pipeEnds[1]);
  if (child < 0) {
    close(pipeEnds[0]);
    error = "无法创建读取工作簿的进程";
    return std::nullopt;
  }
  const std::optional<std::string> answer = ReadUntilClosed(pipeEnds[0], Clock::now() + timeLimit);
  close(pipeEnds[0]);
  const bool finished = Reap(child, !answer);
  if (!answer || !finished || answer->empty()) {
    error = "读取工作簿时出错（文件可能已损坏）：" + path;
    return std::nullopt;
  }
  if (answer->front() == kWorkbookFailed) {
    error = answer->substr(1);
    return std::nullopt;
  }
  std::optional<WorkbookContent> workbook = Deserialize(answer->substr(1));
  if (!workbook) error = "读取工作簿时出错（文件可能已损坏）：" + path;
  return workbook;
}

}  // namespace quillmoor
