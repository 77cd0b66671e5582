#pragma once
// The dialog behind 打印…: the print queue, the pages (the page box's page,
// the page shown, all, or a range such as "3-7,9"), the copies, the paper and
// whether the pages are fitted to it. It asks nothing of CUPS itself: it is
// given the queues, with their paper sizes, when they are known, and until
// then says it is looking for printers. With no queue it says so and cannot
// be accepted; a range that names no pages of the atlas is refused with a
// message and the dialog stays open.

#include "system/CupsPrinting.h"

#include <QDialog>

#include <string>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace quillmoor {

inline constexpr char kPrintDialogTitle[] = "打印";
inline constexpr char kNoQueueMessage[] = "没有找到可用的打印机。";
inline constexpr char kLookingForQueues[] = "正在查找打印机…";
inline constexpr int kMostCopies = 999;

// The pages the dialog offers.
struct PrintDialogFacts {
  int pageCount = 0;
  int pageBoxPage = 0;  // what the page box names, which may be no page
  int shownPage = 0;
};

// What the user chose.
struct PrintChoices {
  std::string printer;
  CupsJobOptions options;
};

// The message for a range that names no pages of an atlas of `pageCount` pages.
QString BadRangeMessage(int pageCount);

class PrintDialog : public QDialog {
  Q_OBJECT

 public:
  // The pages the dialog offers, in the order of its buttons.
  enum class Pages { PageBox, Shown, All, Range };

  PrintDialog(PrintDialogFacts facts, QWidget* parent = nullptr);

  // The queues to offer, the default first; before this nothing can be printed.
  void setQueues(std::vector<CupsQueue> queues);
  bool queuesKnown() const { return queuesKnown_; }

  // Meaningful once accepted.
  PrintChoices choices() const;
  // What the dialog says (no queue, a bad range); empty when nothing.
  QString message() const;

  void accept() override;

 private:
  QWidget* makePrinterRow();
  QWidget* makePagesBox();
  QWidget* makePaperRows();
  QWidget* makeButtons();
  void addPageButton(QWidget* box, Pages pages, const QString& text, bool enabled);
  void fillPaperSizes();
  std::string chosenRange() const;
  void say(const QString& text, bool fault);

  PrintDialogFacts facts_;
  std::vector<CupsQueue> queues_;
  bool queuesKnown_ = false;
  QComboBox* printerBox_ = nullptr;
  QButtonGroup* pages_ = nullptr;
  QLineEdit* rangeBox_ = nullptr;
  QSpinBox* copiesBox_ = nullptr;
  QComboBox* paperBox_ = nullptr;
  QCheckBox* fitToPage_ = nullptr;
  QLabel* message_ = nullptr;
  QAbstractButton* printButton_ = nullptr;
};

}  // namespace quillmoor
