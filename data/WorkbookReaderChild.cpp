/*
 * A registry maps reader names to functions. RunWorkbookReaderIfAsked picks one from the command
 * line, runs it on the path and writes one answer to standard output: a letter, then the
 * serialised workbook or the reason.
 */
#include "data/WorkbookReaderChild.h"

#include "data/FreeXlReader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

namespace quillmoor {
namespace {

std::map<std::string, WorkbookReader>& Readers() {
  // A function-local static is built on first use, so a RegisterWorkbookReader call from another
  // file's static initialiser finds it ready, whatever the initialisation order.
  static std::map<std::string, WorkbookReader> readers{{kFreeXlReaderName, ReadWithFreeXl}};
  return readers;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    // An interrupted write is retried and a short write continues where it stopped; zero bytes or
    // any other failure gives false.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

std::string FailureAnswer(const WorkbookFailure& failure) {
  // Only kNotAWorkbook is answered as refused. Every other kind, kNoWorksheet included, goes out
  // as 'F' followed by the reason.
  const char kind = failure.kind == WorkbookFailureKind::kNotAWorkbook ? kWorkbookRefused : kWorkbookFailed;
  return kind + failure.reason;
}

}  // namespace

bool RegisterWorkbookReader(const std::string& name, WorkbookReader reader) {
  Readers()[name] = reader;
  return true;
}

std::optional<int> RunWorkbookReaderIfAsked(int argc, char** argv) {
  // Exactly four arguments are needed: the executable, the hidden argument, the reader's name and
  // the path. Anything else lets main carry on normally.
  if (argc != 4 || std::strcmp(argv[1], kReadWorkbookArgument) != 0) return std::nullopt;
  const auto reader = Readers().find(argv[2]);
  // An unknown reader name ends with status 2 and writes nothing.
  if (reader == Readers().end()) return 2;
  WorkbookFailure failure;
  const std::optional<WorkbookContent> workbook = reader->second(argv[3], failure);
  // Status 0 once the whole answer is written, 1 when the write fails.
  return WriteAll(STDOUT_FILENO, workbook ? kWorkbookRead + Serialize(*workbook) : FailureAnswer(failure)) ? 0 : 1;
}

}  // namespace quillmoor
