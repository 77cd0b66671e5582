#include "widgets/catalogue/CatalogueFilter.h"

#include "catalogue/Catalogue.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "widgets/ui/UiItemDelegate.h"
#include "widgets/ui/UiTreeAdapter.h"
#include "widgets/viewer/PageKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QShortcut>
#include <QTreeView>

#include <functional>
#include <unordered_set>

namespace quillmoor {
namespace {

std::string FoundText(size_t atlases) {
  if (atlases == 0) return "没有找到匹配的图集";
  return "找到 " + std::to_string(atlases) + " 本图集";
}

// Keys that belong to the box while it has the focus; none of them may
// reach the tree or turn a page.
bool IsBoxNavigationKey(int key) {
  switch (key) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Home: case Qt::Key_End:
    case Qt::Key_PageUp: case Qt::Key_PageDown:
      return true;
    default:
      return false;
  }
}

// Every item that has items under it, parents before their children.
void ForEachCategory(const UiTreeAdapter& adapter, const std::function<void(int, const QModelIndex&)>& visit) {
  const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
    const int rows = adapter.rowCount(parent);
    for (int row = 0; row < rows; ++row) {
      const QModelIndex index = adapter.index(row, 0, parent);
      if (adapter.rowCount(index) == 0) continue;
      visit(adapter.itemAt(index), index);
      walk(index);
    }
  };
  walk({});
}

}  // namespace

CatalogueFilter::CatalogueFilter(QLineEdit* box, QTreeView* tree, const CatalogueTree& catalogue,
                                 StatusSink status, ItemOpenHandler open)
    : QObject(box), box_(box), tree_(tree), catalogue_(catalogue), adapter_(catalogue.adapter()),
      status_(std::move(status)),
      open_(std::move(open)) {
  box_->setProperty(kKeepsNavigationKeysProperty, true);
  box_->installEventFilter(this);
  connect(box_, &QLineEdit::textChanged, this, &CatalogueFilter::apply);
  // What unfolds while the tree is narrowed, by the filter or by hand, is
  // what folds again when the whole tree comes back.
  connect(tree_, &QTreeView::expanded, this, [this](const QModelIndex& index) {
    if (result_) filterExpanded_.push_back(adapter_.itemAt(index));
  });
  // Match texts made before the catalogue changed would miss its new items
  // and texts, or name items that no longer exist.
  connect(&adapter_, &QAbstractItemModel::rowsInserted, this, &CatalogueFilter::onCatalogueChanged);
  connect(&adapter_, &QAbstractItemModel::dataChanged, this, &CatalogueFilter::onCatalogueChanged);
  connect(&adapter_, &QAbstractItemModel::modelReset, this, &CatalogueFilter::onCatalogueReset);
}

void CatalogueFilter::onCatalogueChanged() {
  index_.reset();
  typed_.clear();
  if (result_) apply(box_->text());
}

// The view has forgotten its hidden rows and unfolded items with the old ones.
void CatalogueFilter::onCatalogueReset() {
  index_.reset();
  typed_.clear();
  hidden_.clear();
  expandedBefore_.clear();
  filterExpanded_.clear();
  result_.reset();
  query_.reset();
  const QSignalBlocker quiet(box_);
  box_->clear();
  if (currentEditionsOnly_) apply({});
}

const CatalogueFilterIndex& CatalogueFilter::index() {
  if (!index_) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    index_ = std::make_unique<CatalogueFilterIndex>(catalogue_.catalogue());
    if (currentEditionsOnly_) index_->setHiddenAtlases(catalogue_.editions().olderEditions());
    QApplication::restoreOverrideCursor();
  }
  return *index_;
}

void CatalogueFilter::apply(const QString& text) {
  const FilterQuery query(text);
  if (query.isEmpty() && !currentEditionsOnly_) {
    if (result_) restoreTreeState();
    return;
  }
  if (!result_) saveTreeState();
  query_ = query;
  result_ = resultFor(query);
  showOnly(*result_);
  reportCount(*result_);
}

// Compared by folded words, not by the text: a lone half of a surrogate
// pair folds to a character that its completed pair does not begin with.
CatalogueFilterResult CatalogueFilter::resultFor(const FilterQuery& query) {
  while (!typed_.empty() && !query.narrows(typed_.back().query)) typed_.pop_back();
  if (!typed_.empty() && typed_.back().query == query) return typed_.back().result;
  CatalogueFilterResult result =
      typed_.empty() ? index().apply(query) : index().apply(query, typed_.back().result);
  typed_.push_back({query, result});
  return result;
}

// The results typed so far were made with the other editions shown.
void CatalogueFilter::setCurrentEditionsOnly(bool on) {
  if (on == currentEditionsOnly_) return;
  currentEditionsOnly_ = on;
  if (index_) index_->setHiddenAtlases(on ? catalogue_.editions().olderEditions() : std::vector<bool>{});
  typed_.clear();
  apply(box_->text());
}

std::vector<int> CatalogueFilter::matchingAtlases() const {
  std::vector<int> items;
  if (!result_) return items;
  items.reserve(result_->matchingAtlases.size());
  for (int entry : result_->matchingAtlases) items.push_back(catalogue_.itemOfEntry(entry));
  return items;
}

std::vector<std::pair<int, int>> CatalogueFilter::highlights(int item, const QString& column) const {
  const int entry = catalogue_.entryOfItem(item);
  if (!query_ || !index_ || !result_->isVisible(entry)) return {};
  const bool isCode = column == column::kAtlasCode;
  if (!isCode && column != column::kAtlasTitle && column != column::kCategoryName) return {};
  const FilterText& text = isCode ? index_->codeText(entry) : index_->titleText(entry);
  const CatalogueAtlas* atlas = catalogue_.atlasOfItem(item);
  const QString shown = isCode ? QString::fromStdString(atlas ? atlas->code : std::string())
                               : adapter_.itemText(item, column);
  std::vector<std::pair<int, int>> stretches;
  for (const MatchRange& range : query_->rangesIn(text)) {
    const MatchRange units = Utf16Range(shown, range);
    stretches.emplace_back(units.start, units.length);
  }
  return stretches;
}

// Only categories unfold, so only they are asked; a folded category's own
// state counts too, as its parent's unfolding would show it again.
void CatalogueFilter::saveTreeState() {
  expandedBefore_.clear();
  filterExpanded_.clear();
  ForEachCategory(adapter_, [this](int item, const QModelIndex& index) {
    if (tree_->isExpanded(index)) expandedBefore_.push_back(item);
  });
}

// Only what the filter changed is changed back: the rows it hid are shown,
// the categories unfolded while filtering and folded before fold again, so
// the tree lays out once instead of folding and unfolding everything.
void CatalogueFilter::restoreTreeState() {
  result_.reset();
  typed_.clear();
  query_.reset();
  tree_->setUpdatesEnabled(false);
  for (size_t item = 0; item < hidden_.size(); ++item) {
    if (!hidden_[item]) continue;
    const QModelIndex index = adapter_.indexOf(static_cast<int>(item));
    tree_->setRowHidden(index.row(), index.parent(), false);
  }
  hidden_.clear();
  const std::unordered_set<int> keepExpanded(expandedBefore_.begin(), expandedBefore_.end());
  // Parents first: a category under a folded one folds without a layout.
  for (auto item = filterExpanded_.rbegin(); item != filterExpanded_.rend(); ++item)
    if (!keepExpanded.contains(*item)) tree_->collapse(adapter_.indexOf(*item));
  filterExpanded_.clear();
  // Children first, for the same reason; the ones still unfolded stay as they are.
  for (auto item = expandedBefore_.rbegin(); item != expandedBefore_.rend(); ++item)
    tree_->expand(adapter_.indexOf(*item));
  // An atlas chosen while the tree was narrowed stays chosen and in sight.
  const QModelIndex current = tree_->currentIndex();
  for (QModelIndex parent = current.parent(); parent.isValid(); parent = parent.parent()) tree_->expand(parent);
  tree_->setUpdatesEnabled(true);
  if (current.isValid()) tree_->scrollTo(current);
}

// Walks only the shown part of the tree and the first hidden row of each
// hidden branch, and changes only the rows whose visibility changes.
void CatalogueFilter::showOnly(const CatalogueFilterResult& result) {
  tree_->setUpdatesEnabled(false);
  std::vector<int> toExpand;
  const std::function<void(int)> walk = [&](int parent) {
    const QModelIndex parentIndex = adapter_.indexOf(parent);
    const int rows = adapter_.rowCount(parentIndex);
    for (int row = 0; row < rows; ++row) {
      const QModelIndex index = adapter_.index(row, 0, parentIndex);
      const int item = adapter_.itemAt(index);
      const bool hide = !result.isVisible(catalogue_.entryOfItem(item));
      if (static_cast<size_t>(item) >= hidden_.size()) hidden_.resize(static_cast<size_t>(item) + 1, false);
      if (hidden_[static_cast<size_t>(item)] != hide) {
        tree_->setRowHidden(row, parentIndex, hide);
        hidden_[static_cast<size_t>(item)] = hide;
      }
      if (hide || adapter_.rowCount(index) == 0) continue;
      walk(item);
      toExpand.push_back(item);
    }
  };
  walk(UiTreeAdapter::kRoot);
  // Unfolded with the layout put off (as expandRecursively does), then laid
  // out once, here: once per category would redo the branches above, and a
  // layout left to the next paint costs that paint far more.
  for (int item : toExpand) tree_->expandRecursively(adapter_.indexOf(item), 0);
  tree_->doItemsLayout();
  tree_->setUpdatesEnabled(true);
}

void CatalogueFilter::reportCount(const CatalogueFilterResult& result) {
  if (status_) status_(FoundText(result.matchingAtlases.size()));
}

void CatalogueFilter::moveIntoTree() {
  const std::vector<int> atlases = matchingAtlases();
  if (!atlases.empty()) tree_->setCurrentIndex(adapter_.indexOf(atlases.front()));
  tree_->setFocus(Qt::TabFocusReason);
}

void CatalogueFilter::openFirstAtlas() {
  const std::vector<int> atlases = matchingAtlases();
  if (atlases.empty()) return;
  tree_->setCurrentIndex(adapter_.indexOf(atlases.front()));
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
    case Qt::Key_Down: moveIntoTree(); return true;
    case Qt::Key_Return: case Qt::Key_Enter: openFirstAtlas(); return true;
    case Qt::Key_Escape: box_->clear(); return true;
    default: break;
  }
  // The box handles what it can; the rest stops here rather than reaching
  // the window.
  if (IsBoxNavigationKey(key->key())) {
    box_->event(event);
    return true;
  }
  return false;
}

CatalogueFilter* AttachCatalogueFilter(QLineEdit* box, QTreeView* tree, const CatalogueTree& catalogue,
                                       StatusSink status, ItemOpenHandler open) {
  if (!box || !tree) return nullptr;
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
