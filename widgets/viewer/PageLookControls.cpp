/*
 * Builds the hairline toggle and the colours menu button for the page row and turns their state
 * into a PageLook. The toggle and each menu action emit lookChosen with the whole look read back
 * from the widgets. showLook sets the widgets without that signal. coloursActions_ is indexed by
 * the PageColours value, so the enum's order decides each action's slot.
 */
#include "widgets/viewer/PageLookControls.h"

#include "widgets/ui/UiElements.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>

namespace quillmoor {
namespace {

QToolButton* NewRowButton(QWidget* row, int element, const QString& text, const QString& tip) {
  auto* button = new QToolButton(row);
  button->setProperty(kElementIdProperty, element);
  button->setText(text);
  button->setToolTip(tip);
  button->setAutoRaise(true);
  // Clicking the button leaves the keyboard focus where it was.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// Normal, Dark and HighContrast must convert to 0 to 2 to fit the three-slot array.
std::size_t IndexOf(PageColours colours) { return static_cast<std::size_t>(colours); }

}  // namespace

PageLookControls::PageLookControls(QWidget* row)
    : QObject(row),
      hairlines_(NewRowButton(row, kThickHairlinesElement, QStringLiteral("细线加粗"),
                              QStringLiteral("细线至少画一个像素宽，缩小时也看得清"))),
      colours_(NewRowButton(row, kPageColoursElement, QStringLiteral("颜色"),
                            QStringLiteral("页面颜色：正常、深色或高对比度"))) {
  hairlines_->setCheckable(true);
  hairlines_->setChecked(true);
  // toggled also fires on setChecked, which is why showLook blocks this button's signals.
  connect(hairlines_, &QToolButton::toggled, this, [this] { emit lookChosen(look()); });
  auto* menu = new QMenu(colours_);
  // A QActionGroup is exclusive by default, so checking one colour unchecks the others.
  auto* group = new QActionGroup(menu);
  const std::pair<PageColours, QString> choices[] = {{PageColours::Normal, QStringLiteral("正常")},
                                                     {PageColours::Dark, QStringLiteral("深色")},
                                                     {PageColours::HighContrast, QStringLiteral("高对比度")}};
  for (const auto& [colours, text] : choices) {
    QAction* action = addColoursAction(colours, text);
    menu->addAction(action);
    group->addAction(action);
  }
  coloursActions_[IndexOf(PageColours::Normal)]->setChecked(true);
  colours_->setMenu(menu);
  // InstantPopup opens the menu on any click on the button.
  colours_->setPopupMode(QToolButton::InstantPopup);
}

QAction* PageLookControls::addColoursAction(PageColours colours, const QString& text) {
  auto* action = new QAction(text, colours_);
  action->setCheckable(true);
  coloursActions_[IndexOf(colours)] = action;
  // triggered fires only when the user activates the action, not on setChecked, so showLook needs
  // no blocker for the menu.
  connect(action, &QAction::triggered, this, [this] { emit lookChosen(look()); });
  return action;
}

PageLook PageLookControls::look() const {
  PageLook look{.thickHairlines = hairlines_->isChecked()};
  for (std::size_t i = 0; i < coloursActions_.size(); ++i)
    if (coloursActions_[i]->isChecked()) look.colours = static_cast<PageColours>(i);
  return look;
}

void PageLookControls::showLook(const PageLook& look) {
  const QSignalBlocker quiet(hairlines_);
  hairlines_->setChecked(look.thickHairlines);
  coloursActions_[IndexOf(look.colours)]->setChecked(true);
}

}  // namespace quillmoor
