#pragma once
// Reads a workbook with FreeXL in a child process. FreeXL 1.0.6 reads past its
// buffers on some files (a text of more than about 16 kB, for one), and a file
// on disk must never bring the program down: whatever FreeXL does to a bad
// file ends the child at worst, and the program only learns why it could
// not read the file.
// The child is this executable started again in reader mode (see
// WorkbookReaderChild.h).

#include "data/WorkbookContent.h"
#include "data/WorkbookReaderChild.h"

#include <chrono>
#include <optional>
#include <string>

namespace quillmoor {

// Runs the reader registered as `readerName` (FreeXL's, unless a test needs a
// reader that misbehaves) in a child process. Nothing, with `failure` set,
// when the reader refuses the file (its kind and reason passed on), or as
// kReaderStopped when the child cannot start, dies, answers in pieces, or
// takes longer than `timeLimit` (it is then killed).
std::optional<WorkbookContent> ReadWorkbookIsolated(
    const std::string& path, WorkbookFailure& failure, const std::string& readerName = kFreeXlReaderName,
    std::chrono::milliseconds timeLimit = std::chrono::seconds(30));

// How many reader children in this process ended abnormally so far: by a
// signal, killed at the time limit, or with a failure status (a sanitizer's
// report ends the child with one). The program only learns that the reader
// stopped; tests replaying damaged files ask, so that a reader brought down
// does not pass as a file refused. The child's standard error is this process's own, so
// its report reaches the test's output.
int AbnormalReaderChildEnds();

}  // namespace quillmoor
