#include "data/IsolatedWorkbookReader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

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

// "11 (SIGSEGV)"; the number alone for a signal without a name.
std::string SignalName(int signal) {
  const char* name = sigabbrev_np(signal);  // thread-safe, unlike strsignal
  return std::to_string(signal) + (name ? std::string(" (SIG") + name + ")" : std::string());
}

// Empty when the child ended by itself with status 0, else how it ended;
// kills it first when asked.
std::string Reap(pid_t child, bool kill) {
  if (kill) ::kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return "读取工作簿的进程已无法等待";
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  ++abnormalChildEnds;
  if (WIFSIGNALED(status)) return "读取工作簿的进程被信号 " + SignalName(WTERMSIG(status)) + " 终止，文件可能已损坏";
  return "读取工作簿的进程以状态 " + std::to_string(WEXITSTATUS(status)) + " 结束，文件可能已损坏";
}

std::string TimeLimitText(std::chrono::milliseconds limit) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(limit.count()) / 1000.0);
  return std::string("读取工作簿超过 ") + seconds + " 秒仍未完成，读取进程已被终止";
}

std::optional<WorkbookContent> Stopped(WorkbookFailure& failure, std::string reason) {
  failure = {WorkbookFailureKind::kReaderStopped, std::move(reason)};
  return std::nullopt;
}

// What the reader said: the workbook, or why it has none.
std::optional<WorkbookContent> ReadAnswer(const std::string& answer, WorkbookFailure& failure) {
  constexpr char kBrokenAnswer[] = "读取工作簿的进程没有给出完整的回答，文件可能已损坏";
  const std::string rest = answer.substr(1);
  switch (answer.front()) {
    case kWorkbookRead: {
      std::optional<WorkbookContent> workbook = Deserialize(rest);
      return workbook ? workbook : Stopped(failure, kBrokenAnswer);
    }
    case kWorkbookRefused:
      failure = {WorkbookFailureKind::kNotAWorkbook, rest.empty() ? "不是Excel 97-2003工作簿" : rest};
      return std::nullopt;
    case kWorkbookFailed:
      return Stopped(failure, rest.empty() ? "读取工作簿的进程没有说明原因" : rest);
    default:
      return Stopped(failure, kBrokenAnswer);
  }
}

}  // namespace

int AbnormalReaderChildEnds() { return abnormalChildEnds.load(); }

std::optional<WorkbookContent> ReadWorkbookIsolated(const std::string& path, WorkbookFailure& failure,
                                                    const std::string& readerName,
                                                    std::chrono::milliseconds timeLimit) {
  failure = {};
  int pipeEnds[2];
  // Close-on-exec: a program some other thread starts must not hold the pipe
  // open; the reader gets its end as standard output.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return Stopped(failure, "无法创建读取工作簿的管道");
  const pid_t child = StartReader(path, readerName, pipeEnds[1]);
  close(pipeEnds[1]);
  if (child < 0) {
    close(pipeEnds[0]);
    return Stopped(failure, "无法创建读取工作簿的进程");
  }
  const std::optional<std::string> answer = ReadUntilClosed(pipeEnds[0], Clock::now() + timeLimit);
  close(pipeEnds[0]);
  const std::string ended = Reap(child, !answer);
  if (!answer) return Stopped(failure, TimeLimitText(timeLimit));
  if (!ended.empty()) return Stopped(failure, ended);
  if (answer->empty()) return Stopped(failure, "读取工作簿的进程没有回答");
  return ReadAnswer(*answer, failure);
}

}  // namespace quillmoor
