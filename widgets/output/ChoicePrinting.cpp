#include "widgets/output/ChoicePrinting.h"

#include "system/CupsPrinting.h"
#include "widgets/dialogs/UiDialogs.h"
#include "widgets/output/PrintDialog.h"
#include "widgets/output/Printing.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include <QString>

namespace quillmoor {
namespace {

constexpr char kFailureTitle[] = "出错了";

std::string SentText(const PrintChoices& choices) {
  return "已发送到打印机 " + choices.printer + "：第 " + choices.options.pageRange + " 页，" +
         std::to_string(choices.options.copies) + " 份";
}

}  // namespace

void printWithChoices(const DocumentSession& session, const PageView& view, QWidget* parent,
                      const std::function<void(const std::string&)>& status) {
  PrintDialogFacts facts;
  facts.queues = CupsQueueNames();
  facts.paperSizes = [](const std::string& queue) { return CupsPaperSizes(queue); };
  facts.pageCount = session.pageCount();
  facts.pageBoxPage = view.readPageBox();
  facts.shownPage = session.currentPage();
  PrintDialog dialog(std::move(facts), parent);
  if (dialog.exec() != QDialog::Accepted) return;
  const PrintChoices choices = dialog.choices();
  std::string why;
  if (session.printPages(choices.printer, choices.options, kPrintJobTitle, &why))
    status(SentText(choices));
  else
    ShowMessage(QString::fromStdString("打印失败：" + why), QString::fromUtf8(kFailureTitle));
}

}  // namespace quillmoor
