/*
 * Shows a worked-out PageChanges in two columns: the overlay picture under a legend, and beside it
 * the differing text lines. Each column is a stack that switches between its content and a message
 * label. showPending, showChanges and clear drive both stacks, and showMessage drops the stored
 * picture. fitPicture rescales the kept original to the viewport width each time a picture arrives
 * or the widget resizes.
 */
#include "widgets/compare/EditionOverlayView.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmoor {
namespace {

// The picture column gets three parts of the spare width for every one part given to the
// difference list.
constexpr int kPictureStretch = 3;
constexpr int kDifferencesStretch = 1;

// The colours match the list entries: red marks removed lines and blue marks added ones.
QLabel* LegendEntry(const QString& text, const char* colour) {
  auto* label = new QLabel(text);
  label->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(colour)));
  return label;
}

// Cancelled and None give an empty text, so the picture side shows a blank message page.
QString FailureText(OverlayFailure failure) {
  switch (failure) {
    case OverlayFailure::OlderNotOpened: return QStringLiteral("旧版图集无法打开");
    case OverlayFailure::NewerNotOpened: return QStringLiteral("新版图集无法打开");
    case OverlayFailure::OlderPageNotDrawn: return QStringLiteral("旧版页面无法绘制");
    case OverlayFailure::NewerPageNotDrawn: return QStringLiteral("新版页面无法绘制");
    case OverlayFailure::Cancelled:
    case OverlayFailure::None: break;
  }
  return {};
}

QString DifferenceText(const TextDifference& difference) {
  const QString line = QString::fromStdString(difference.line);
  return difference.kind == TextDifference::Kind::Added ? QStringLiteral("新增：") + line
                                                        : QStringLiteral("删除：") + line;
}

// A centred, wrapping label used as the message page of either stack.
QLabel* MessageLabel(const char* name) {
  auto* label = new QLabel;
  label->setObjectName(QLatin1String(name));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

}  // namespace

EditionOverlayView::EditionOverlayView(QWidget* parent) : QWidget(parent) {
  pictureLabel_ = new QLabel;
  pictureLabel_->setObjectName(QStringLiteral("overlayPicture"));
  pictureLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  pictureArea_ = new QScrollArea;
  pictureArea_->setWidget(pictureLabel_);
  // A resizable widget makes the label as wide as the viewport, so AlignHCenter centres a pixmap
  // narrower than the pane.
  pictureArea_->setWidgetResizable(true);
  pictureArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pictureArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // a fitted width that does not jump
  pictureMessage_ = MessageLabel("overlayMessage");
  pictureSide_ = new QStackedWidget;
  pictureSide_->addWidget(pictureArea_);
  pictureSide_->addWidget(pictureMessage_);

  auto* pictureColumn = new QVBoxLayout;
  pictureColumn->addWidget(makeLegend());
  pictureColumn->addWidget(pictureSide_, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(pictureColumn, kPictureStretch);
  layout->addWidget(makeDifferences(), kDifferencesStretch);
  // Starts with both stacks on blank message pages.
  clear();
}

QWidget* EditionOverlayView::makeLegend() {
  auto* legend = new QWidget;
  legend->setObjectName(QStringLiteral("overlayLegend"));
  auto* row = new QHBoxLayout(legend);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(LegendEntry(QStringLiteral("红：仅旧版"), "#d00000"));
  row->addWidget(LegendEntry(QStringLiteral("蓝：仅新版"), "#0000d0"));
  row->addWidget(LegendEntry(QStringLiteral("黑：两版相同"), "#000000"));
  row->addStretch(1);
  return legend;
}

QWidget* EditionOverlayView::makeDifferences() {
  differences_ = new QListWidget;
  differences_->setObjectName(QStringLiteral("textDifferences"));
  differences_->setWordWrap(true);
  differences_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  differencesMessage_ = MessageLabel("textDifferencesMessage");
  differencesSide_ = new QStackedWidget;
  differencesSide_->addWidget(differences_);
  differencesSide_->addWidget(differencesMessage_);
  return differencesSide_;
}

// The list keeps its old items while hidden; listDifferences clears them when the result arrives.
void EditionOverlayView::showPending() {
  showMessage(QStringLiteral("正在比较两页…"));
  differencesMessage_->clear();
  differencesSide_->setCurrentWidget(differencesMessage_);
}

// A failed overlay only affects the picture side; the text differences are listed either way.
void EditionOverlayView::showChanges(const PageChanges& changes) {
  if (changes.overlay.failure == OverlayFailure::None)
    showPicture(changes.overlay.picture);
  else
    showMessage(FailureText(changes.overlay.failure));
  listDifferences(changes);
}

void EditionOverlayView::clear() {
  showMessage({});
  differences_->clear();
  differencesMessage_->clear();
  differencesSide_->setCurrentWidget(differencesMessage_);
}

void EditionOverlayView::showMessage(const QString& text) {
  // Nulling the picture makes picture() report none and makes later resizes skip fitPicture.
  picture_ = {};
  pictureLabel_->clear();
  pictureMessage_->setText(text);
  pictureSide_->setCurrentWidget(pictureMessage_);
}

void EditionOverlayView::showPicture(const QImage& picture) {
  // Stored before fitting, since fitPicture scales from picture_; scrolling to the top makes a new
  // page start at its head.
  picture_ = picture;
  pictureSide_->setCurrentWidget(pictureArea_);
  pictureArea_->verticalScrollBar()->setValue(0);
  fitPicture();
}

// The picture at the pane's width in device pixels, so a screen of a higher
// pixel ratio gets its sharpness; never enlarged past its own pixels.
void EditionOverlayView::fitPicture() {
  // Each fit scales from the untouched original, so repeated resizes never blur it further.
  if (picture_.isNull()) return;
  const qreal ratio = devicePixelRatioF();
  // With a 500-pixel viewport at ratio 2, a 1600-pixel picture becomes 1000 device pixels and
  // shows 500 wide. An 800-pixel picture stays 800 and shows 400 wide.
  const int width = std::min(picture_.width(), static_cast<int>(pictureArea_->viewport()->width() * ratio));
  // The viewport can be zero wide before the first layout; the next resize fits the picture then.
  if (width <= 0) return;
  QPixmap pixmap = QPixmap::fromImage(picture_.scaledToWidth(width, Qt::SmoothTransformation));
  pixmap.setDevicePixelRatio(ratio);
  pictureLabel_->setPixmap(pixmap);
}

// There are three outcomes: unreadable text, identical text, or the list of lines, each switching
// the stack accordingly.
void EditionOverlayView::listDifferences(const PageChanges& changes) {
  differences_->clear();
  if (!changes.textsRead) {
    differencesMessage_->setText(QStringLiteral("无法读取页面文字"));
    differencesSide_->setCurrentWidget(differencesMessage_);
    return;
  }
  if (changes.differences.empty()) {
    differencesMessage_->setText(QStringLiteral("两页文字相同"));
    differencesSide_->setCurrentWidget(differencesMessage_);
    return;
  }
  for (const TextDifference& difference : changes.differences) {
    auto* item = new QListWidgetItem(DifferenceText(difference), differences_);
    item->setForeground(difference.kind == TextDifference::Kind::Added ? QColor(0, 0, 0xd0) : QColor(0xd0, 0, 0));
  }
  differencesSide_->setCurrentWidget(differences_);
}

void EditionOverlayView::resizeEvent(QResizeEvent* event) {
  // The base handles the resize first so the viewport width read by fitPicture is the new one.
  QWidget::resizeEvent(event);
  fitPicture();
}

}  // namespace quillmoor
