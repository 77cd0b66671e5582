/*
 * Keeps a tree of items in a flat vector and exposes it to Qt views as a one-column model. An
 * item's id is its position in items_ plus one, and each item records its parent id, its row among
 * its siblings and its children's ids; the root's children sit apart in rootChildren_. Texts are
 * stored by column position, and columns are looked up by name in columnPositions_. Rows can be
 * inserted one at a time with insert notifications, or a whole tree can be rebuilt inside one
 * model reset.
 */
#include "widgets/ui/UiTreeAdapter.h"

#include <algorithm>

namespace quillmoor {

UiTreeAdapter::UiTreeAdapter(QObject* parent) : QAbstractItemModel(parent) {}

void UiTreeAdapter::addColumn(const QString& name) {
  // A repeated name is ignored, so each name keeps the position it was first given.
  if (columnPositions_.contains(name)) return;
  columnPositions_.insert(name, static_cast<int>(columns_.size()));
  columns_ << name;
}

const std::vector<int>& UiTreeAdapter::childrenOf(int item) const {
  return item == kRoot ? rootChildren_ : at(item).children;
}

int UiTreeAdapter::insertItemText(const QString& text, int parent, int position) {
  if (parent != kRoot && !exists(parent)) return kNoItem;
  const int count = static_cast<int>(childrenOf(parent).size());
  // kLast, or any other negative or too-large position, appends: with 3 children, -3 and 7 both
  // give row 3.
  const int row = (position < 0 || position > count) ? count : position;
  beginInsertRows(indexOf(parent), row, row);
  Item item;
  item.parent = parent;
  item.row = row;
  // At least one slot, so texts[0] exists even before any column has been added.
  item.texts.resize(static_cast<size_t>(std::max<qsizetype>(1, columns_.size())));
  item.texts[0] = text;
  items_.push_back(std::move(item));
  // Ids are positions in items_ plus one, so the new item's id equals the new size.
  const int id = static_cast<int>(items_.size());
  std::vector<int>& siblings = parent == kRoot ? rootChildren_ : at(parent).children;
  siblings.insert(siblings.begin() + row, id);
  // Siblings after the new one move down by one row, and their stored row must match what index()
  // reports.
  for (size_t i = static_cast<size_t>(row) + 1; i < siblings.size(); ++i) at(siblings[i]).row = static_cast<int>(i);
  endInsertRows();
  return id;
}

bool UiTreeAdapter::setItemText(int item, const QString& column, const QString& text) {
  const auto position = columnPositions_.constFind(column);
  if (!exists(item) || position == columnPositions_.constEnd()) return false;
  std::vector<QString>& texts = at(item).texts;
  // Items made before this column was added have shorter text vectors, so they are grown on
  // demand.
  if (texts.size() <= static_cast<size_t>(*position)) texts.resize(static_cast<size_t>(*position) + 1);
  texts[static_cast<size_t>(*position)] = text;
  const QModelIndex index = indexOf(item);
  emit dataChanged(index, index);
  return true;
}

QString UiTreeAdapter::itemText(int item, const QString& column) const {
  const auto position = columnPositions_.constFind(column);
  if (!exists(item) || position == columnPositions_.constEnd()) return {};
  const std::vector<QString>& texts = at(item).texts;
  // A column added after the item was made reads as empty until it is set.
  return static_cast<size_t>(*position) < texts.size() ? texts[static_cast<size_t>(*position)] : QString();
}

int UiTreeAdapter::firstChild(int item) const {
  if (item != kRoot && !exists(item)) return kNoItem;
  const std::vector<int>& children = childrenOf(item);
  return children.empty() ? kNoItem : children.front();
}

int UiTreeAdapter::parentItem(int item) const { return exists(item) ? at(item).parent : kNoItem; }

int UiTreeAdapter::childCount(int item) const {
  if (item != kRoot && !exists(item)) return 0;
  return static_cast<int>(childrenOf(item).size());
}

int UiTreeAdapter::level(int item) const {
  int depth = 0;
  // Counts the steps up to the root; the root (0) and unknown ids fail exists at once and give 0.
  for (int i = item; exists(i); i = at(i).parent) ++depth;
  return depth;
}

void UiTreeAdapter::deleteAll() {
  beginResetModel();
  // Clearing items_ invalidates every id, so new items start again from 1.
  items_.clear();
  rootChildren_.clear();
  endResetModel();
}

// Sends no model notifications, so it is called only from inside a reset.
int UiTreeAdapter::appendRowItem(int parent, const QStringList& columns, const QStringList& texts) {
  Item item;
  item.parent = parent;
  item.row = static_cast<int>(childrenOf(parent).size());
  item.texts.resize(static_cast<size_t>(std::max<qsizetype>(1, columns_.size())));
  // Pairs names with texts up to the shorter list; names that are not columns are skipped.
  for (qsizetype i = 0; i < columns.size() && i < texts.size(); ++i) {
    const auto position = columnPositions_.constFind(columns[i]);
    if (position == columnPositions_.constEnd()) continue;
    if (item.texts.size() <= static_cast<size_t>(*position)) item.texts.resize(static_cast<size_t>(*position) + 1);
    item.texts[static_cast<size_t>(*position)] = texts[i];
  }
  items_.push_back(std::move(item));
  const int id = static_cast<int>(items_.size());
  childrenOf(parent).push_back(id);
  return id;
}

void UiTreeAdapter::resetToTopItems(const QStringList& columns, const std::vector<QStringList>& rows) {
  beginResetModel();
  items_.clear();
  rootChildren_.clear();
  items_.reserve(rows.size());
  for (const QStringList& row : rows) appendRowItem(kRoot, columns, row);
  endResetModel();
}

void UiTreeAdapter::resetToNestedItems(const QStringList& columns, const std::vector<NestedRow>& rows) {
  beginResetModel();
  items_.clear();
  rootChildren_.clear();
  items_.reserve(rows.size());
  // path[d] is the last item placed at depth d+1; cutting it to the row's depth drops deeper
  // branches.
  std::vector<int> path;  // the last item at each depth, down to the row before
  for (const NestedRow& row : rows) {
    // For levels 1, 2, 2, 1, 3: ids 2 and 3 go under 1, id 4 is a top item, and the 3 is clamped
    // to 2, so id 5 goes under 4.
    const size_t depth = static_cast<size_t>(std::clamp(row.level, 1, static_cast<int>(path.size()) + 1));
    path.resize(depth - 1);
    path.push_back(appendRowItem(path.empty() ? kRoot : path.back(), columns, row.texts));
  }
  endResetModel();
}

QModelIndex UiTreeAdapter::indexOf(int item) const {
  // The root and unknown ids give an invalid index, which Qt takes as the top of the tree.
  if (!exists(item)) return {};
  // The item id travels in the index's internal id, so itemAt needs no search.
  return createIndex(at(item).row, 0, static_cast<quintptr>(item));
}

int UiTreeAdapter::itemAt(const QModelIndex& index) const {
  // An index from another model carries a foreign internal id, so it is refused.
  if (!index.isValid() || index.model() != this) return kNoItem;
  return static_cast<int>(index.internalId());
}

QModelIndex UiTreeAdapter::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0) return {};
  const int parentId = parent.isValid() ? itemAt(parent) : kRoot;
  if (parentId != kRoot && !exists(parentId)) return {};
  const std::vector<int>& children = childrenOf(parentId);
  if (static_cast<size_t>(row) >= children.size()) return {};
  return createIndex(row, 0, static_cast<quintptr>(children[static_cast<size_t>(row)]));
}

QModelIndex UiTreeAdapter::parent(const QModelIndex& child) const {
  const int item = itemAt(child);
  // A top item's parent is kRoot, for which indexOf gives the invalid index Qt expects for a
  // top-level row.
  return exists(item) ? indexOf(at(item).parent) : QModelIndex();
}

int UiTreeAdapter::rowCount(const QModelIndex& parent) const {
  // Only column 0 has children, in line with the single column reported below.
  if (parent.isValid() && parent.column() != 0) return 0;
  return childCount(parent.isValid() ? itemAt(parent) : kRoot);
}

int UiTreeAdapter::columnCount(const QModelIndex&) const { return 1; }

QVariant UiTreeAdapter::data(const QModelIndex& index, int role) const {
  const int item = itemAt(index);
  if (!exists(item)) return {};
  const std::vector<QString>& texts = at(item).texts;
  // The display text is the first column.
  if (role == Qt::DisplayRole) return texts.empty() ? QString() : texts.front();
  if (role == ItemIdRole) return item;
  // Role ColumnRole + n gives the text at column position n; any other role, or a position beyond
  // the stored texts, gives an empty variant.
  const int column = role - ColumnRole;
  if (column >= 0 && static_cast<size_t>(column) < texts.size()) return texts[static_cast<size_t>(column)];
  return {};
}

}  // namespace quillmoor
