#pragma once
// Why the atlas path sheet gives no paths, in the words every place that
// tells it uses (the tool, the settings window), from what the data layer
// found when the sheet was opened.

#include <string>

namespace quillmoor {

class AdoConnection;
class AdoRecordSet;

// The worksheet the paths are read from and the columns each path needs.
inline constexpr char kPathSheetSource[] = "[Sheet1$]";
inline constexpr char kPathSheetName[] = "Sheet1";
inline constexpr char kIdColumn[] = "id";
inline constexpr char kFolderColumn[] = "图集所在文件夹";
inline constexpr char kFileNameColumn[] = "文件名";

// Empty when the sheet can give paths; otherwise why not: no Excel 97-2003
// workbook, no worksheet named Sheet1, the columns it lacks, or the reader
// stopped (with its reason). `connection` and `sheet` are as opening the
// workbook and then (if that succeeded) kPathSheetSource left them.
std::string PathSheetProblem(const AdoConnection& connection, const AdoRecordSet& sheet);

}  // namespace quillmoor
