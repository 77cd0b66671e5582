/*
 * Turns the state of the path-sheet connection and record set into a single explanation. The
 * checks run in a fixed order: the workbook opening, then the sheet opening, then the required
 * columns. The first failure decides the text, and an empty string means the sheet is usable.
 */
#include "catalogue/PathSheetProblem.h"

#include "data/AdoConnection.h"
#include "data/AdoRecordSet.h"
#include "data/ExcelWorkbook.h"

#include <vector>

namespace quillmoor {
namespace {

// A damaged workbook may hold thousands of sheets; a few tell enough.
constexpr std::size_t kSheetNamesTold = 5;

// Joins at most `most` names and adds the total count when more exist. For example, 7 names with a
// limit of 5 give the first five followed by the count 7.
std::string Listed(const std::vector<std::string>& names, std::size_t most) {
  std::string list;
  for (std::size_t i = 0; i < names.size() && i < most; ++i) list += (i ? "、" : "") + names[i];
  if (names.size() > most) list += " 等 " + std::to_string(names.size()) + " 张";
  return list;
}

std::string NoSheetReason(const std::vector<std::string>& sheetNames) {
  const std::string found =
      sheetNames.empty() ? "工作簿中没有工作表" : "工作簿中的工作表：" + Listed(sheetNames, kSheetNamesTold);
  return std::string("没有名为 ") + kPathSheetName + " 的工作表（" + found + "）";
}

std::string UnopenedReason(const AdoConnection& connection) {
  switch (connection.FailureKind()) {
    case WorkbookFailureKind::kNotAWorkbook:
      return "不是 Excel 97-2003 工作簿（.xls），或文件已损坏";
    case WorkbookFailureKind::kNoWorksheet:
      // A workbook with no worksheet at all gets the same text as a missing Sheet1, with an empty
      // sheet list.
      return NoSheetReason({});
    default:
      return "读取中止：" + connection.ErrorText();
  }
}

std::string MissingColumnsReason(const AdoRecordSet& sheet) {
  std::vector<std::string> missing;
  for (const char* column : {kIdColumn, kFolderColumn, kFileNameColumn})
    if (!sheet.HasField(column)) missing.push_back(column);
  if (missing.empty()) return {};
  // Every missing column is listed, since the limit passed is the list's own size.
  return std::string("工作表 ") + kPathSheetName + " 缺少列：" + Listed(missing, missing.size());
}

}  // namespace

std::string PathSheetProblem(const AdoConnection& connection, const AdoRecordSet& sheet) {
  // A sheet is looked at only when the connection opened; its name list comes from the workbook
  // object.
  if (!connection.IsOpen()) return UnopenedReason(connection);
  if (!sheet.IsOpen()) return NoSheetReason(connection.GetObject()->SheetNames());
  return MissingColumnsReason(sheet);
}

}  // namespace quillmoor
