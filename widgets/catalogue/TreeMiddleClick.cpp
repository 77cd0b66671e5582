/*
 * Filters the tree viewport's mouse events and hands the item under the pointer at a middle-button
 * release to the handler. That item may differ from the current one.
 */
#include "widgets/catalogue/TreeMiddleClick.h"

#include "widgets/ui/UiTreeAdapter.h"

#include <QMouseEvent>
#include <QTreeView>

#include <utility>

namespace quillmoor {
namespace {

class MiddleClickWatcher : public QObject {
 public:
  MiddleClickWatcher(QTreeView* tree, ItemOpenHandler handler)
      : QObject(tree), tree_(tree), handler_(std::move(handler)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::MiddleButton) return false;
    const auto* adapter = qobject_cast<const UiTreeAdapter*>(tree_->model());
    // The filter sits on the viewport, so the event's position is already in the viewport
    // coordinates that indexAt expects.
    const QModelIndex under = tree_->indexAt(mouse->position().toPoint());
    if (!adapter || !under.isValid()) return false;
    handler_(adapter->itemAt(under));
    // The release is consumed so the tree does not act on it; a release over empty space or a
    // foreign model is passed on.
    return true;
  }

 private:
  QTreeView* tree_;
  ItemOpenHandler handler_;
};

}  // namespace

void OpenOnMiddleClick(QTreeView* tree, ItemOpenHandler handler) {
  if (!tree || !handler) return;
  tree->viewport()->installEventFilter(new MiddleClickWatcher(tree, std::move(handler)));
}

}  // namespace quillmoor
