/*
 * Wraps the content that ReadWorkbookIsolated returns. Open reads the file once and keeps every
 * sheet in memory, and later ReadSheet calls turn one stored sheet into a SheetTable without
 * reading the file again.
 */
#include "data/ExcelWorkbook.h"

#include "data/IsolatedWorkbookReader.h"

#include <algorithm>

namespace quillmoor {

std::unique_ptr<ExcelWorkbook> ExcelWorkbook::Open(const std::string& path, WorkbookFailure& failure) {
  std::optional<WorkbookContent> content = ReadWorkbookIsolated(path, failure);
  if (!content) return nullptr;
  // A file that reads successfully but holds no sheet is still refused, as kNoWorksheet.
  if (content->sheets.empty()) {
    failure = {WorkbookFailureKind::kNoWorksheet, "工作簿中没有工作表：" + path};
    return nullptr;
  }
  return std::unique_ptr<ExcelWorkbook>(new ExcelWorkbook(std::move(*content)));
}

std::optional<SheetTable> ExcelWorkbook::ReadSheet(const std::string& name,
                                                   std::string& error) const {
  // Names match exactly, case included, and with duplicate names the first sheet is used.
  const auto sheet = std::find_if(content_.sheets.begin(), content_.sheets.end(),
                                  [&](const WorksheetContent& s) { return s.name == name; });
  if (sheet == content_.sheets.end()) {
    error = "找不到工作表：" + name;
    return std::nullopt;
  }
  return MakeSheetTable(sheet->rows);
}

std::vector<std::string> ExcelWorkbook::SheetNames() const {
  std::vector<std::string> names;
  for (const WorksheetContent& sheet : content_.sheets) names.push_back(sheet.name);
  return names;
}

}  // namespace quillmoor
