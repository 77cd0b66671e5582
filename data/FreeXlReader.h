#pragma once
// Reads every worksheet of an Excel 97-2003 workbook (.xls) with FreeXL in
// this process, checking every FreeXL result. FreeXL itself is not safe on
// every file: the program reads through ReadWorkbookIsolated instead.

#include "data/WorkbookContent.h"
#include "data/WorkbookFailure.h"

#include <optional>
#include <string>

namespace quillmoor {

// A file FreeXL refuses as no workbook (or a damaged one) fails as
// kNotAWorkbook; one it cannot open or hold in memory as kReaderStopped.
std::optional<WorkbookContent> ReadWithFreeXl(const std::string& path, WorkbookFailure& failure);

}  // namespace quillmoor
