/*
 * Opens an Excel workbook either from a file path or from a connection string whose "Data Source"
 * entry names the file. It records the outcome as error text and a failure kind, and success is
 * judged only by the error text being empty.
 */
#include "data/AdoConnection.h"

#include "data/AsciiText.h"
#include "data/ExcelWorkbook.h"

#include <utility>

namespace quillmoor {

namespace {

using ascii_text::Trimmed;

// The value of "Data Source" among the "name=value;" pairs, or "".
std::string DataSource(const std::string& connectionString) {
  // Pairs are split on ';' and their names are trimmed and compared case-insensitively, so "
  // Provider=x; data source = a.xls ;" yields "a.xls". The first matching pair wins, and the loop
  // condition lets a final pair without ';' still be read.
  std::size_t start = 0;
  while (start <= connectionString.size()) {
    std::size_t end = connectionString.find(';', start);
    if (end == std::string::npos) end = connectionString.size();
    const std::string pair = connectionString.substr(start, end - start);
    const auto equals = pair.find('=');
    if (equals != std::string::npos &&
        ascii_text::EqualIgnoringCase(Trimmed(pair.substr(0, equals)), "Data Source"))
      return Trimmed(pair.substr(equals + 1));
    start = end + 1;
  }
  return {};
}

}  // namespace

AdoConnection::AdoConnection() = default;
AdoConnection::~AdoConnection() = default;

bool AdoConnection::OpenExcel(const std::string& file) {
  // Dropping the old workbook first leaves the connection closed if this open fails.
  workbook_.reset();
  WorkbookFailure failure;
  workbook_ = ExcelWorkbook::Open(file, failure);
  errorText_ = std::move(failure.reason);
  failureKind_ = failure.kind;
  return FetchError();
}

bool AdoConnection::OpenConnectionString(const std::string& connectionString,
                                         [[maybe_unused]] int cursorLocation) {
  const std::string file = DataSource(connectionString);
  if (file.empty()) {
    workbook_.reset();
    errorText_ = "连接字符串中没有数据源（Data Source）";
    failureKind_ = WorkbookFailureKind::kNoFile;
    return false;
  }
  return OpenExcel(file);
}

}  // namespace quillmoor
