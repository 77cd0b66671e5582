/*
 * Builds the recent-atlas menu newest first and pops it up from a button click or Ctrl+Shift+O.
 * Each pop-up closes the previous menu and makes a new one, which deletes itself on close. The new
 * menu is filled from the provider at that moment. Each entry calls the choose callback with a
 * copy of its atlas.
 */
#include "widgets/bookmarks/RecentMenu.h"

#include <QAbstractButton>
#include <QCursor>
#include <QMenu>
#include <QShortcut>

#include <algorithm>

namespace quillmoor {

QString RecentEntryText(const RecentAtlas& recent, bool fileMissing) {
  QString text = ReadAtlasLabel(recent.atlas) + QStringLiteral(" — 第 %1 页").arg(recent.place.page);
  if (fileMissing) text += QString::fromUtf8(kMissingFileMark);
  return text;
}

void FillRecentMenu(QMenu& menu, std::vector<RecentAtlas> recent, const RecentMenuActions& actions) {
  menu.clear();
  if (recent.empty()) {
    menu.addAction(QStringLiteral("没有最近打开的图集"))->setEnabled(false);
    return;
  }
  // Stable, so atlases with equal readAt keep the provider's order.
  std::stable_sort(recent.begin(), recent.end(),
                   [](const RecentAtlas& a, const RecentAtlas& b) { return a.readAt > b.readAt; });
  for (const RecentAtlas& each : recent) {
    // Without a fileMissing check no entry is marked.
    const bool missing = actions.fileMissing && actions.fileMissing(each.atlas);
    // An "&" of a title is shown, not taken as the entry's mnemonic.
    QString text = RecentEntryText(each, missing);
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* action = menu.addAction(text);
    // Captures choose and the entry by value, so a later setActions leaves menus already built
    // unchanged.
    QObject::connect(action, &QAction::triggered, &menu, [choose = actions.choose, each] {
      if (choose) choose(each);
    });
  }
}

RecentMenu::RecentMenu(QAbstractButton* button, QWidget* window, RecentMenuActions actions)
    : QObject(window ? static_cast<QObject*>(window) : button), button_(button), window_(window),
      actions_(std::move(actions)) {
  if (button_) connect(button_, &QAbstractButton::clicked, this, &RecentMenu::popUp);
  if (window_) {
    auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+O")), window_);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &RecentMenu::popUp);
  }
}

void RecentMenu::popUp() {
  // Closing the earlier menu deletes it, so at most one stays open.
  if (menu_) menu_->close();
  QWidget* parent = button_ ? static_cast<QWidget*>(button_) : window_.data();
  menu_ = new QMenu(parent);
  menu_->setAttribute(Qt::WA_DeleteOnClose);
  FillRecentMenu(*menu_, actions_.recent ? actions_.recent() : std::vector<RecentAtlas>{}, actions_);
  // A hidden button gives no place to drop from, so the menu then opens at the mouse pointer.
  const bool below = button_ && button_->isVisible();
  // y equal to the button's height puts the menu's top-left corner at the button's bottom-left
  // corner.
  menu_->popup(below ? button_->mapToGlobal(QPoint(0, button_->height())) : QCursor::pos());
}

QMenu* RecentMenu::menu() const { return menu_; }

}  // namespace quillmoor
