/*
 * Runs the whole print flow. It builds a PrintDialog from the session's page count, the page box's
 * page and the current page, and fills the dialog's queue list from a CUPS lookup on another
 * thread. When the dialog is accepted, it checks the chosen range with the session and then hands
 * the document's PDF to SendPrintJobInBackground. The status line is told once when the job is
 * sent and again when the queue answers; a refusal also opens a message box.
 */
#include "widgets/output/ChoicePrinting.h"

#include "system/CupsPrinting.h"
#include "widgets/dialogs/UiDialogs.h"
#include "widgets/output/CupsInBackground.h"
#include "widgets/output/PrintDialog.h"
#include "widgets/output/Printing.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include <QCoreApplication>
#include <QString>

namespace quillmoor {
namespace {

constexpr char kFailureTitle[] = "出错了";

// Example: printer "office", pageRange "3-7" and 2 copies give "打印机 office：第 3-7 页，2 份".
std::string JobText(const PrintChoices& choices) {
  return "打印机 " + choices.printer + "：第 " + choices.options.pageRange + " 页，" +
         std::to_string(choices.options.copies) + " 份";
}

void ShowFailure(const std::string& why) {
  ShowMessage(QString::fromStdString("打印失败：" + why), QString::fromUtf8(kFailureTitle));
}

}  // namespace

void printWithChoices(const DocumentSession& session, const PageView& view, QWidget* parent,
                      const std::function<void(const std::string&)>& status) {
  PrintDialogFacts facts;
  facts.pageCount = session.pageCount();
  facts.pageBoxPage = view.readPageBox();
  facts.shownPage = session.currentPage();
  PrintDialog dialog(std::move(facts), parent);
  // The dialog lives on this stack, so it is passed as the context: a lookup that ends after the
  // dialog is gone does not reach the lambda that holds it by reference.
  ListQueuesInBackground(&dialog, [&dialog](std::vector<CupsQueue> queues) { dialog.setQueues(std::move(queues)); });
  if (dialog.exec() != QDialog::Accepted) return;
  const PrintChoices choices = dialog.choices();
  std::string why;
  // A range the session refuses ends the flow here, before anything reaches CUPS.
  if (!session.canPrint(choices.options.pageRange, &why)) return ShowFailure(why);
  status("正在发送到" + JobText(choices));
  // The answer must outlive the dialog, which dies when this function returns, so it is tied to
  // the parent window, or to the application when there is no parent.
  QObject* context = parent ? static_cast<QObject*>(parent) : QCoreApplication::instance();
  SendPrintJobInBackground(context, {choices.printer, session.documentPath(), choices.options, kPrintJobTitle},
                           [choices, status](const std::string& refusal) {
                             if (refusal.empty()) return status("已发送到" + JobText(choices));
                             status("未能发送到" + JobText(choices));
                             ShowFailure(refusal);
                           });
}

}  // namespace quillmoor
