/*
 * Builds the print dialog from PrintDialogFacts and waits for setQueues. Until then, the printer,
 * paper and print controls are disabled and a lookup message shows. setQueues fills the printer
 * list and makes fillPaperSizes load the chosen queue's papers. A change of printer refills the
 * papers as well. choices() turns the widgets into CUPS options, and chosenRange maps the checked
 * page button to a range string. accept() keeps the dialog open while there is no queue or the
 * range is rejected.
 */
#include "widgets/output/PrintDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

namespace quillmoor {
namespace {

// Pages are numbered from one, so zero or any page past pageCount is not a page.
bool IsPageOf(int page, int pageCount) { return page >= 1 && page <= pageCount; }

// Spaces and a full-width comma are what a Chinese keyboard gives between
// parts of a range; CUPS wants neither.
std::string NormalisedRange(QString text) {
  // Example: "3-7， 9" with a full-width comma becomes "3-7,9".
  text.replace(QChar(0xFF0C), QLatin1Char(','));
  text.remove(QChar(0x3000));
  text.remove(QLatin1Char(' '));
  return text.toStdString();
}

}  // namespace

QString BadRangeMessage(int pageCount) {
  return QStringLiteral("页码范围无效：请输入 1 到 %1 之间的页码，例如 3-7,9。").arg(pageCount);
}

PrintDialog::PrintDialog(PrintDialogFacts facts, QWidget* parent) : QDialog(parent), facts_(std::move(facts)) {
  setWindowTitle(QString::fromUtf8(kPrintDialogTitle));
  auto* form = new QFormLayout;
  // The printer row must exist before makePaperRows, because that method's fillPaperSizes reads
  // printerBox_.
  form->addRow(QStringLiteral("打印机："), makePrinterRow());
  form->addRow(QStringLiteral("页面："), makePagesBox());
  copiesBox_ = new QSpinBox(this);
  copiesBox_->setObjectName(QStringLiteral("copiesBox"));
  copiesBox_->setRange(1, kMostCopies);
  form->addRow(QStringLiteral("份数："), copiesBox_);
  form->addRow(QStringLiteral("纸张："), makePaperRows());
  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("printMessage"));
  message_->setWordWrap(true);
  message_->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(message_);
  layout->addWidget(makeButtons());
  // These stay disabled until setQueues reports whether any queue exists.
  printerBox_->setEnabled(false);
  paperBox_->setEnabled(false);
  printButton_->setEnabled(false);
  say(QString::fromUtf8(kLookingForQueues), /*fault=*/false);
}

void PrintDialog::setQueues(std::vector<CupsQueue> queues) {
  queues_ = std::move(queues);
  queuesKnown_ = true;
  {
    // Without blocking, clear and each addItem would fire currentIndexChanged and refill the
    // papers again and again; a single refill follows instead.
    const QSignalBlocker quiet(printerBox_);
    printerBox_->clear();
    for (const CupsQueue& queue : queues_) printerBox_->addItem(QString::fromStdString(queue.name));
  }
  fillPaperSizes();
  const bool any = !queues_.empty();
  // With nowhere to send anything the choices stay visible but closed.
  for (QWidget* part : std::initializer_list<QWidget*>{printerBox_, copiesBox_, paperBox_, fitToPage_, printButton_})
    part->setEnabled(any);
  if (any) say({}, false);
  else say(QString::fromUtf8(kNoQueueMessage), /*fault=*/true);
}

QWidget* PrintDialog::makeButtons() {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  printButton_ = buttons->button(QDialogButtonBox::Ok);
  printButton_->setText(QStringLiteral("打印"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  connect(buttons, &QDialogButtonBox::accepted, this, &PrintDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &PrintDialog::reject);
  return buttons;
}

QWidget* PrintDialog::makePrinterRow() {
  printerBox_ = new QComboBox(this);
  printerBox_->setObjectName(QStringLiteral("printerBox"));
  // Each change of printer replaces the paper list with that queue's sizes.
  connect(printerBox_, &QComboBox::currentIndexChanged, this, [this] { fillPaperSizes(); });
  return printerBox_;
}

QWidget* PrintDialog::makePagesBox() {
  auto* box = new QGroupBox(this);
  new QVBoxLayout(box);
  pages_ = new QButtonGroup(this);
  // A page box value of zero, or one past the last page, disables that button and labels it
  // invalid. The default choice then falls to the shown page.
  const bool boxPageValid = IsPageOf(facts_.pageBoxPage, facts_.pageCount);
  addPageButton(box, Pages::PageBox,
                boxPageValid ? QStringLiteral("页码框中的页（第 %1 页）").arg(facts_.pageBoxPage)
                             : QStringLiteral("页码框中的页（页码无效）"),
                boxPageValid);
  addPageButton(box, Pages::Shown, QStringLiteral("当前显示的页（第 %1 页）").arg(facts_.shownPage),
                IsPageOf(facts_.shownPage, facts_.pageCount));
  addPageButton(box, Pages::All, QStringLiteral("全部（共 %1 页）").arg(facts_.pageCount), facts_.pageCount > 0);
  addPageButton(box, Pages::Range, QStringLiteral("页码范围："), facts_.pageCount > 0);
  rangeBox_ = new QLineEdit(box);
  rangeBox_->setObjectName(QStringLiteral("rangeBox"));
  rangeBox_->setPlaceholderText(QStringLiteral("例如 3-7,9"));
  box->layout()->addWidget(rangeBox_);
  // Typing a range means printing it; choosing the range means typing one.
  connect(rangeBox_, &QLineEdit::textEdited, this,
          [this] { pages_->button(static_cast<int>(Pages::Range))->setChecked(true); });
  connect(pages_->button(static_cast<int>(Pages::Range)), &QRadioButton::clicked, rangeBox_,
          [this] { rangeBox_->setFocus(); });
  const Pages first = boxPageValid ? Pages::PageBox : Pages::Shown;
  // If the shown page is also disabled, no button is checked and chosenRange returns an empty
  // range.
  if (QAbstractButton* button = pages_->button(static_cast<int>(first)); button->isEnabled())
    button->setChecked(true);
  return box;
}

void PrintDialog::addPageButton(QWidget* box, Pages pages, const QString& text, bool enabled) {
  auto* button = new QRadioButton(text, box);
  button->setEnabled(enabled);
  // The button id is the enum value, which lets chosenRange cast checkedId back to Pages.
  pages_->addButton(button, static_cast<int>(pages));
  box->layout()->addWidget(button);
}

QWidget* PrintDialog::makePaperRows() {
  auto* rows = new QWidget(this);
  auto* layout = new QVBoxLayout(rows);
  layout->setContentsMargins(0, 0, 0, 0);
  paperBox_ = new QComboBox(rows);
  paperBox_->setObjectName(QStringLiteral("paperBox"));
  // The sheets of an atlas rarely match the paper at hand: fitted by default.
  fitToPage_ = new QCheckBox(QStringLiteral("缩放至纸张大小"), rows);
  fitToPage_->setObjectName(QStringLiteral("fitToPage"));
  fitToPage_->setChecked(true);
  layout->addWidget(paperBox_);
  layout->addWidget(fitToPage_);
  fillPaperSizes();
  return rows;
}

// The sizes of the chosen queue, its default first; an empty media leaves
// the queue's own choice.
void PrintDialog::fillPaperSizes() {
  paperBox_->clear();
  // Before the queues are known the index is -1, so the empty list is used. That leaves the single
  // default-paper entry, whose media is empty.
  const int queue = printerBox_->currentIndex();
  const std::vector<CupsPaper> none;
  const std::vector<CupsPaper>& sizes =
      queue >= 0 && queue < static_cast<int>(queues_.size()) ? queues_[static_cast<std::size_t>(queue)].paperSizes
                                                             : none;
  for (const CupsPaper& paper : sizes)
    paperBox_->addItem(QString::fromStdString(paper.label), QString::fromStdString(paper.media));
  if (sizes.empty()) paperBox_->addItem(QStringLiteral("打印机默认纸张"), QString());
}

std::string PrintDialog::chosenRange() const {
  // With nothing checked, checkedId is -1, which matches no case.
  switch (static_cast<Pages>(pages_->checkedId())) {
    case Pages::PageBox:
      return std::to_string(facts_.pageBoxPage);
    case Pages::Shown:
      return std::to_string(facts_.shownPage);
    case Pages::All:
      // Example: a 12-page atlas gives "1-12".
      return "1-" + std::to_string(facts_.pageCount);
    case Pages::Range:
      return NormalisedRange(rangeBox_->text());
  }
  return {};  // nothing chosen
}

PrintChoices PrintDialog::choices() const {
  PrintChoices chosen;
  chosen.printer = printerBox_->currentText().toStdString();
  chosen.options.pageRange = chosenRange();
  chosen.options.copies = copiesBox_->value();
  // The data is the media name stored by fillPaperSizes; it is empty for the default entry, which
  // leaves the choice to the queue.
  chosen.options.media = paperBox_->currentData().toString().toStdString();
  chosen.options.fitToPage = fitToPage_->isChecked();
  return chosen;
}

QString PrintDialog::message() const { return message_->text(); }

void PrintDialog::say(const QString& text, bool fault) {
  // Faults show in red, other messages use the default style, and an empty text hides the label.
  message_->setStyleSheet(fault ? QStringLiteral("color: #c00000;") : QString());
  message_->setText(text);
  message_->setVisible(!text.isEmpty());
}

void PrintDialog::accept() {
  // With no queue, OK does nothing.
  if (queues_.empty()) return;
  // The range box gets focus with its text selected, so the next typing replaces it, even when a
  // page button caused the error.
  if (!IsPageRangeWithin(chosenRange(), facts_.pageCount)) {
    say(BadRangeMessage(facts_.pageCount), /*fault=*/true);
    rangeBox_->setFocus();
    rangeBox_->selectAll();
    return;
  }
  QDialog::accept();
}

}  // namespace quillmoor
