/*
 * Narrows a tree view of the catalogue to the entries that match the text typed in a line edit,
 * and puts the tree back as it was once the text is cleared. Each text change runs apply, which
 * saves the tree's unfolded items on the first non-empty query. It then gets a result from a
 * lazily built CatalogueFilterIndex, reusing the result of a shorter typed prefix, hides the rows
 * that result leaves out and reports the count. Catalogue signals drop the index and the cached
 * results. Key presses in the box are intercepted to move into the tree, open the first atlas or
 * clear the text.
 */
#include "catalogue/CatalogueFilter.h"

#include "catalogue/CatalogueTree.h"
#include "platform/UiItemDelegate.h"
#include "platform/UiTreeAdapter.h"
#include "viewer/PageKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QShortcut>
#include <QTreeView>

namespace quillmoor {
namespace {

// Builds the status line for a filter result, with a separate text for zero atlases.
std::string FoundText(size_t atlases) {
  if (atlases == 0) return "没有找到匹配的图集";
  return "找到 " + std::to_string(atlases) + " 本图集";
}

// Keys that belong to the box while it has the focus; none of them may
// reach the tree or turn a page.
bool IsBoxNavigationKey(int key) {
  // Down is absent because eventFilter consumes it before this check.
  switch (key) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Home: case Qt::Key_End:
    case Qt::Key_PageUp: case Qt::Key_PageDown:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The filter is a child of the box, so it is deleted with the box.
CatalogueFilter::CatalogueFilter(QLineEdit* box, QTreeView* tree, const UiTreeAdapter& catalogue,
                                 StatusSink status, ItemOpenHandler open)
    : QObject(box), box_(box), tree_(tree), catalogue_(catalogue), status_(std::move(status)),
      open_(std::move(open)) {
  // The property marks the box as keeping its navigation keys.
  box_->setProperty(kKeepsNavigationKeysProperty, true);
  box_->installEventFilter(this);
  connect(box_, &QLineEdit::textChanged, this, &CatalogueFilter::apply);
  // Match texts made before the catalogue changed would miss its new items
  // and texts, or name items that no longer exist.
  connect(&catalogue_, &QAbstractItemModel::rowsInserted, this, &CatalogueFilter::onCatalogueChanged);
  connect(&catalogue_, &QAbstractItemModel::dataChanged, this, &CatalogueFilter::onCatalogueChanged);
  connect(&catalogue_, &QAbstractItemModel::modelReset, this, &CatalogueFilter::onCatalogueReset);
}

// The prefix cache holds results from the old index, so it is emptied with it; a filter that is
// showing is applied again at once against a fresh index.
void CatalogueFilter::onCatalogueChanged() {
  index_.reset();
  typed_.clear();
  if (result_) apply(box_->text());
}

// The view has forgotten its hidden rows and unfolded items with the old ones.
void CatalogueFilter::onCatalogueReset() {
  // Everything tied to the old rows is dropped and the filter goes back to its unfiltered state.
  index_.reset();
  typed_.clear();
  hiddenItems_.clear();
  expandedBefore_.clear();
  result_.reset();
  query_.reset();
  // Without the blocker, clearing the box would fire textChanged and restoreTreeState would act on
  // rows the view no longer has.
  const QSignalBlocker quiet(box_);
  box_->clear();
}

// The index is built on first use, under a wait cursor, and is kept until the catalogue changes.
const CatalogueFilterIndex& CatalogueFilter::index() {
  if (!index_) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    index_ = std::make_unique<CatalogueFilterIndex>(catalogue_);
    QApplication::restoreOverrideCursor();
  }
  return *index_;
}

void CatalogueFilter::apply(const QString& text) {
  const FilterQuery query(text);
  // Clearing the box restores the tree only if a filter was showing; an empty text with no filter
  // does nothing.
  if (query.isEmpty()) {
    if (result_) restoreTreeState();
    return;
  }
  // The tree state is saved only on the step from unfiltered to filtered, before showOnly expands
  // everything, so later keystrokes do not overwrite it.
  if (!result_) saveTreeState();
  query_ = query;
  result_ = resultFor(text, query);
  showOnly(*result_);
  reportCount(*result_);
}

// typed_ is a stack of earlier texts, each a prefix of the one above. For example, with "a", "ab"
// and "abc" stacked, typing "abcd" narrows from the result for "abc". Backspacing to "ab" pops
// "abc" and returns the cached result for "ab" without a new pass.
CatalogueFilterResult CatalogueFilter::resultFor(const QString& text, const FilterQuery& query) {
  while (!typed_.empty() && !text.startsWith(typed_.back().text)) typed_.pop_back();
  if (!typed_.empty() && typed_.back().text == text) return typed_.back().result;
  CatalogueFilterResult result =
      typed_.empty() ? index().apply(query) : index().apply(query, typed_.back().result);
  typed_.push_back({text, result});
  return result;
}

std::vector<int> CatalogueFilter::matchingAtlases() const {
  return result_ ? result_->matchingAtlases : std::vector<int>{};
}

// This returns spans of (start, length) in UTF-16 units of the shown text for the code, title or
// category-name column. It returns an empty list for any other column, for hidden items and when
// no filter is active.
std::vector<std::pair<int, int>> CatalogueFilter::highlights(int item, const QString& column) const {
  if (!query_ || !index_ || !result_->isVisible(item)) return {};
  const bool isCode = column == column::kAtlasCode;
  if (!isCode && column != column::kAtlasTitle && column != column::kCategoryName) return {};
  const FilterText& text = isCode ? index_->codeText(item) : index_->titleText(item);
  // The match ranges are found in the code text without its mark, so the shown code has its mark
  // stripped before the ranges are mapped onto it.
  const QString shown = isCode ? AtlasCodeWithoutMark(catalogue_.itemText(item, column)) : catalogue_.itemText(item, column);
  std::vector<std::pair<int, int>> stretches;
  for (const MatchRange& range : query_->rangesIn(text)) {
    const MatchRange units = Utf16Range(shown, range);
    stretches.emplace_back(units.start, units.length);
  }
  return stretches;
}

void CatalogueFilter::saveTreeState() {
  expandedBefore_.clear();
  ForEachItem(catalogue_, [this](int item, int) {
    if (tree_->isExpanded(catalogue_.indexOf(item))) expandedBefore_.push_back(item);
  });
}

// The filter state is cleared first, so matchingAtlases and highlights see no filter while the
// tree is rebuilt.
void CatalogueFilter::restoreTreeState() {
  result_.reset();
  typed_.clear();
  query_.reset();
  tree_->setUpdatesEnabled(false);
  for (int item : hiddenItems_) {
    const QModelIndex index = catalogue_.indexOf(item);
    tree_->setRowHidden(index.row(), index.parent(), false);
  }
  hiddenItems_.clear();
  // The tree is collapsed, then only the items that were unfolded before filtering are reopened.
  tree_->collapseAll();
  for (int item : expandedBefore_) tree_->expand(catalogue_.indexOf(item));
  // An atlas chosen while the tree was narrowed stays chosen and in sight.
  const QModelIndex current = tree_->currentIndex();
  for (QModelIndex parent = current.parent(); parent.isValid(); parent = parent.parent()) tree_->expand(parent);
  tree_->setUpdatesEnabled(true);
  if (current.isValid()) tree_->scrollTo(current);
}

// Updates are turned off so the many row changes repaint once.
void CatalogueFilter::showOnly(const CatalogueFilterResult& result) {
  tree_->setUpdatesEnabled(false);
  std::vector<int> stillHidden;
  // Rows hidden by the previous keystroke are shown again only if this result shows them; the rest
  // stay hidden and are not touched again.
  for (int item : hiddenItems_) {
    if (!result.isVisible(item)) {
      stillHidden.push_back(item);
      continue;
    }
    const QModelIndex index = catalogue_.indexOf(item);
    tree_->setRowHidden(index.row(), index.parent(), false);
  }
  std::vector<bool> wasHidden(result.visible.size(), false);
  for (int item : stillHidden) wasHidden[static_cast<size_t>(item)] = true;
  // Hiding a category hides what lies in it: only the topmost item of each
  // hidden branch needs hiding, which keeps a keystroke to a few hundred rows.
  ForEachItem(catalogue_, [&](int item, int) {
    if (result.isVisible(item) || wasHidden[static_cast<size_t>(item)]) return;
    const int parent = catalogue_.parentItem(item);
    // When the parent is itself hidden, this row disappears with it. For example, a hidden
    // category holding 50 atlases costs one setRowHidden call, not 51.
    if (parent != UiTreeAdapter::kRoot && !result.isVisible(parent)) return;
    const QModelIndex index = catalogue_.indexOf(item);
    tree_->setRowHidden(index.row(), index.parent(), true);
    stillHidden.push_back(item);
  });
  hiddenItems_ = std::move(stillHidden);
  tree_->expandAll();
  tree_->setUpdatesEnabled(true);
}

void CatalogueFilter::reportCount(const CatalogueFilterResult& result) {
  if (status_) status_(FoundText(result.matchingAtlases.size()));
}

// Focus moves to the tree even when nothing matched; the first match becomes current only when
// there is one.
void CatalogueFilter::moveIntoTree() {
  const std::vector<int> atlases = matchingAtlases();
  if (!atlases.empty()) tree_->setCurrentIndex(catalogue_.indexOf(atlases.front()));
  tree_->setFocus(Qt::TabFocusReason);
}

void CatalogueFilter::openFirstAtlas() {
  const std::vector<int> atlases = matchingAtlases();
  if (atlases.empty()) return;
  tree_->setCurrentIndex(catalogue_.indexOf(atlases.front()));
  if (open_) open_(atlases.front());
}

bool CatalogueFilter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != box_) return false;
  // The match texts are made when the box is about to be used, never at
  // start-up.
  if (event->type() == QEvent::FocusIn) index();
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    // Consumed keys never reach the line edit itself: Down, Return and Enter do their action, and
    // Escape clears the text, which restores the tree through apply.
    case Qt::Key_Down: moveIntoTree(); return true;
    case Qt::Key_Return: case Qt::Key_Enter: openFirstAtlas(); return true;
    case Qt::Key_Escape: box_->clear(); return true;
    default: break;
  }
  // The box handles what it can; the rest stops here rather than reaching
  // the window.
  if (IsBoxNavigationKey(key->key())) {
    // The key is sent to the box directly, and returning true keeps Qt from passing it on to the
    // parents of the box when the box ignores it.
    box_->event(event);
    return true;
  }
  return false;
}

CatalogueFilter* AttachCatalogueFilter(QLineEdit* box, QTreeView* tree, const UiTreeAdapter& catalogue,
                                       StatusSink status, ItemOpenHandler open) {
  // Either widget missing gives no filter and installs no shortcut.
  if (!box || !tree) return nullptr;
  // Ctrl+K works anywhere in the box's window and selects the current text, so typing replaces it.
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), box->window());
  QObject::connect(shortcut, &QShortcut::activated, box, [box] {
    box->setFocus(Qt::ShortcutFocusReason);
    box->selectAll();
  });
  auto* filter = new CatalogueFilter(box, tree, catalogue, std::move(status), std::move(open));
  UiItemDelegate::of(tree)->setHighlighter(
      [filter = QPointer<CatalogueFilter>(filter)](int item, const QString& column) {
        return filter ? filter->highlights(item, column) : std::vector<std::pair<int, int>>{};
      });
  return filter;
}

}  // namespace quillmoor
