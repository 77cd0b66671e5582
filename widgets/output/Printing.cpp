#include "widgets/output/Printing.h"

#include "widgets/dialogs/UiDialogs.h"
#include "system/DiagnosticOutput.h"
#include "text/RegexHelper.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include <QString>

namespace quillmoor {
namespace {

// The shortest run between two double quotes, the quotes written as the
// placeholder.
constexpr char kQuotedNamePattern[] = "#引号(.*?)#引号";

constexpr char kPrintFailureTitle[] = "出错了";
constexpr char kNoPrinter[] = "没有找到可用的打印机。";
constexpr char kPageOutside[] = "页码超出范围，无法打印。";

}  // namespace

std::string choosePrinter(const std::string& printerList) {
  RegexHelper regex;
  if (!regex.Search(kQuotedNamePattern, printerList, /*caseSensitive=*/false, /*multiline=*/false,
                    /*global=*/true, /*quotePlaceholder=*/true))
    return "0";
  if (regex.MatchCount() == 0) return "1";
  return regex.SubMatch(1, 1);
}

// Without a queue the chooser's placeholders "0" and "1" would go to CUPS as
// queue names; a page outside the atlas would be sent as a range of nothing.
void printCurrentPage(const DocumentSession& session, const PageView& view) {
  ShowMessage(QString::fromUtf8(kPrintNotice), QString::fromUtf8(kPrintNoticeTitle));
  const std::string printers = session.printerNames();
  const std::string printer = choosePrinter(printers);
  if (printers.empty() || printer == "0" || printer == "1") {
    ShowMessage(QString::fromUtf8(kNoPrinter), QString::fromUtf8(kPrintFailureTitle));
    return;
  }
  const int page = view.readPageBox();
  if (page < 1 || page > session.pageCount()) {
    ShowMessage(QString::fromUtf8(kPageOutside), QString::fromUtf8(kPrintFailureTitle));
    return;
  }
  const std::string pageRange = std::to_string(page);
  const bool printed = session.printPages(printer, pageRange, kPrintJobTitle);
  DiagnosticOutput(printed ? "The pages were printed successfully" : "An error occurred");
}

}  // namespace quillmoor
