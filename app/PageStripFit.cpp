#include "app/PageStripFit.h"

#include "app/MainWindowWiring.h"
#include "widgets/ui/UiElements.h"

#include <QEvent>
#include <QLayout>
#include <QToolButton>

#include <utility>

namespace quillmoor {
namespace {

int HintWidths(const std::vector<QToolButton*>& buttons) {
  int width = 0;
  for (const QToolButton* button : buttons) width += button->sizeHint().width();
  return width;
}

}  // namespace

PageStripFit::PageStripFit(QWidget* body, std::vector<QToolButton*> shortenable)
    : QObject(body), body_(body), buttons_(std::move(shortenable)) {
  const int withWords = HintWidths(buttons_);
  setShortened(true);
  wordsWidth_ = withWords - HintWidths(buttons_);
  // The window may always be made as narrow as the arrows alone allow: with
  // the words as their least width it could never become narrow enough to
  // drop them.
  for (QToolButton* button : buttons_) button->setMinimumWidth(button->sizeHint().width());
  setShortened(false);
  body_->installEventFilter(this);
  if (QWidget* viewer = FindElement(body_, element::kPagePicture); viewer && viewer->parentWidget())
    viewer->parentWidget()->installEventFilter(this);
  fit();
}

bool PageStripFit::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Resize) fit();
  return false;
}

// The body's preferred width as it would be with the words shown.
void PageStripFit::fit() {
  if (!body_->layout()) return;
  const int preferred = body_->layout()->sizeHint().width() + (shortened_ ? wordsWidth_ : 0);
  setShortened(body_->width() < preferred);
}

void PageStripFit::setShortened(bool shortened) {
  if (shortened == shortened_) return;
  shortened_ = shortened;
  const Qt::ToolButtonStyle style = shortened ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon;
  for (QToolButton* button : buttons_) {
    button->setToolButtonStyle(style);
    // The sizes kept by every layout between the button and the body are
    // dropped now, not when the layouts next run, so that the next fit reads
    // the body's preferred width as it now is.
    for (QWidget* w = button->parentWidget(); w && w != body_; w = w->parentWidget()) w->updateGeometry();
  }
}

void FitPageStrip(QWidget* mainWindow) {
  QWidget* catalogue = FindElement(mainWindow, element::kCataloguePanel);
  std::vector<QToolButton*> buttons;
  for (int id : {element::kPrevPageButton, element::kNextPageButton})
    if (auto* button = FindElementAs<QToolButton>(mainWindow, id)) buttons.push_back(button);
  if (!catalogue || !catalogue->parentWidget() || buttons.empty()) return;
  new PageStripFit(catalogue->parentWidget(), std::move(buttons));
}

}  // namespace quillmoor
