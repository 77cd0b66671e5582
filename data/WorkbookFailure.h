#pragma once
// Why a workbook gave no sheets: a kind, so that a reader of the program can
// be told what to mend, and the reason as the reading found it.

#include <string>

namespace quillmoor {

enum class WorkbookFailureKind {
  kNone,
  // The reader read the file and found no Excel 97-2003 workbook in it, or a
  // damaged one.
  kNotAWorkbook,
  // A workbook without any worksheet.
  kNoWorksheet,
  // The reading ended before an answer: the file could not be opened, memory
  // ran out, or the reader process could not start, died or ran out of time.
  kReaderStopped,
  // No file was named (a connection string without a data source).
  kNoFile,
};

struct WorkbookFailure {
  WorkbookFailureKind kind = WorkbookFailureKind::kNone;
  std::string reason;  // never empty unless kind is kNone
};

}  // namespace quillmoor
