#pragma once
// The child's half of ReadWorkbookIsolated. The parent starts its own
// executable again (never a bare fork: the program has threads by then) with
// a hidden argument; that process reads one workbook with the named reader,
// writes its answer to standard output and ends. Every executable that reads
// sheets calls RunWorkbookReaderIfAsked first thing in main().

#include "data/WorkbookContent.h"
#include "data/WorkbookFailure.h"

#include <optional>
#include <string>

namespace quillmoor {

using WorkbookReader = std::optional<WorkbookContent> (*)(const std::string& path, WorkbookFailure& failure);

inline constexpr char kReadWorkbookArgument[] = "--quillmoor-read-workbook";
inline constexpr char kFreeXlReaderName[] = "freexl";

// The child's answer starts with one of these; the rest is the serialised
// workbook or the reader's reason: the file is no workbook, or the reader
// stopped for another reason.
inline constexpr char kWorkbookRead = 'R';
inline constexpr char kWorkbookRefused = 'N';
inline constexpr char kWorkbookFailed = 'F';

// Makes `reader` known under `name` in this executable (FreeXL's is known as
// kFreeXlReaderName). Call it before main, from a static initialiser, so the
// child finds it too. Returns true, for use in that initialiser.
bool RegisterWorkbookReader(const std::string& name, WorkbookReader reader);

// For `exe kReadWorkbookArgument NAME PATH`: reads PATH with the reader NAME,
// answers on standard output and gives the exit status (0 once the answer is
// written). Nothing for any other command line.
std::optional<int> RunWorkbookReaderIfAsked(int argc, char** argv);

}  // namespace quillmoor
