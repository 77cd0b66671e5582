/*
 * Wraps a QMenu that reports its chosen item's id to a window. Items are added before popup; after
 * popup the menu owns itself and deletes itself on close.
 */
#include "widgets/ui/UiMenu.h"

#include "widgets/ui/UiEvents.h"

#include <QMenu>
#include <QPointer>

namespace quillmoor {

UiMenu::UiMenu() : menu_(new QMenu) { menu_->setAttribute(Qt::WA_DeleteOnClose); }

UiMenu::~UiMenu() {
  // Deletes only a menu that was never popped up; after popup menu_ is null.
  if (menu_ && !menu_->isVisible()) delete menu_;
}

void UiMenu::addItem(int id, const QString& text) { menu_->addAction(text)->setData(id); }

void UiMenu::popup(QWidget* window, const QPoint& screenPoint) {
  // A window destroyed while the menu is open is skipped instead of receiving the event.
  QPointer<QWidget> target(window);
  // Using menu_ as the context ties the connection to the menu's lifetime.
  QObject::connect(menu_, &QMenu::triggered, menu_, [target](QAction* action) {
    if (target) RaiseWindowEvent(target, EventRole::MenuChoice, UiEvent::forMenuItem(action->data().toInt()));
  });
  menu_->popup(screenPoint);
  menu_ = nullptr;  // owned by its own close from here on
}

}  // namespace quillmoor
