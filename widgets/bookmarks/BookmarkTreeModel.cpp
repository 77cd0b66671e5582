/*
 * Presents bookmarks as a two-level tree: one row per atlas, with its bookmarks under it.
 * setBookmarks reorders the bookmarks so that each atlas's lie together, sorted. shown_ then holds
 * the positions on display, and shownGroups_ holds the runs of consecutive positions of one atlas,
 * each run becoming an atlas row. An atlas row's index carries kAtlasRow as its internal id; a
 * bookmark row's index carries the row of its atlas row, which is how parent() and shownGroupOf
 * find the run. showOnly swaps the displayed subset through a model reset.
 */
#include "widgets/bookmarks/BookmarkTreeModel.h"

#include <QColor>

#include <algorithm>
#include <numeric>
#include <string>
#include <tuple>
#include <unordered_map>

namespace quillmoor {
namespace {

// An atlas of the catalogue is one by its id; a PDF outside it by its file,
// or its path when the file was never read.
std::string GroupKey(const ReadAtlas& atlas) {
  // The prefixes keep an atlas id, a file identity and a path from ever being taken for one
  // another.
  if (!atlas.atlasId.empty()) return "atlas:" + atlas.atlasId;
  if (atlas.identity.known()) return "file:" + atlas.identity.digest + ":" + std::to_string(atlas.identity.size);
  return "path:" + atlas.path;
}

// Catalogue atlases by code, then the PDFs outside the catalogue by name.
bool AtlasComesFirst(const ReadAtlas& a, const QString& aLabel, const ReadAtlas& b, const QString& bLabel) {
  // code.empty() leads, so atlases with a code (false) come before those without; ties fall to the
  // label and then the path. The codes "B2", "A1" and "" sort as A1, B2, then the uncoded atlas.
  return std::forward_as_tuple(a.code.empty(), a.code, aLabel, a.path) <
         std::forward_as_tuple(b.code.empty(), b.code, bLabel, b.path);
}

bool BookmarkComesFirst(const Bookmark& a, const Bookmark& b) {
  // The id comes last, so no two distinct bookmarks compare equal.
  return std::tie(a.place.page, a.place.top, a.createdAt, a.id) <
         std::tie(b.place.page, b.place.top, b.createdAt, b.id);
}

QString OneLine(const std::string& text) {
  // simplified turns line breaks and runs of spaces into single spaces, keeping each row on one
  // line.
  return QString::fromStdString(text).simplified();
}

}  // namespace

QString BookmarkRowText(const Bookmark& bookmark) {
  QStringList parts;
  if (const QString name = OneLine(bookmark.name); !name.isEmpty()) parts << name;
  // Example: name "Intro", page 3 and no note give "Intro · 第 3 页".
  parts << QStringLiteral("第 %1 页").arg(bookmark.place.page);
  if (const QString note = OneLine(bookmark.note); !note.isEmpty()) parts << note;
  return parts.join(QStringLiteral(" · "));
}

void BookmarkTreeModel::setBookmarks(std::vector<Bookmark> bookmarks, const AtlasFileMissing& missing) {
  beginResetModel();
  bookmarks_ = std::move(bookmarks);
  groupBookmarks(missing);
  // After a reset every bookmark is shown, at positions in the new, grouped order.
  shown_.resize(bookmarks_.size());
  std::iota(shown_.begin(), shown_.end(), 0);
  rebuildShown(shown_);
  endResetModel();
}

// Sorts the bookmarks atlas by atlas, so that every atlas's bookmarks lie
// side by side and any ascending choice of them falls into runs.
void BookmarkTreeModel::groupBookmarks(const AtlasFileMissing& missing) {
  std::unordered_map<std::string, int> groupOfKey;
  std::vector<int> firstOfGroup;
  std::vector<int> groupOf(bookmarks_.size());
  for (size_t i = 0; i < bookmarks_.size(); ++i) {
    // Groups are numbered in order of first appearance; only each group's first bookmark supplies
    // its key, its label and its missing state.
    const auto [at, added] = groupOfKey.emplace(GroupKey(bookmarks_[i].atlas), static_cast<int>(firstOfGroup.size()));
    if (added) firstOfGroup.push_back(static_cast<int>(i));
    groupOf[i] = at->second;
  }
  std::vector<QString> labels;
  for (int first : firstOfGroup) labels.push_back(ReadAtlasLabel(bookmarks_[static_cast<size_t>(first)].atlas));
  std::vector<int> order(firstOfGroup.size());
  std::iota(order.begin(), order.end(), 0);
  // Orders the group numbers, not the bookmarks, so atlases are compared by their first bookmark's
  // atlas and label.
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return AtlasComesFirst(bookmarks_[static_cast<size_t>(firstOfGroup[static_cast<size_t>(a)])].atlas,
                           labels[static_cast<size_t>(a)],
                           bookmarks_[static_cast<size_t>(firstOfGroup[static_cast<size_t>(b)])].atlas,
                           labels[static_cast<size_t>(b)]);
  });
  std::vector<int> rank(order.size());
  groups_.clear();
  for (size_t r = 0; r < order.size(); ++r) {
    const auto group = static_cast<size_t>(order[r]);
    // rank maps a group's first-appearance number to its place in the sorted order, which is the
    // index used in groups_ and groupOf_.
    rank[group] = static_cast<int>(r);
    const ReadAtlas& atlas = bookmarks_[static_cast<size_t>(firstOfGroup[group])].atlas;
    groups_.push_back({labels[group], missing ? missing(atlas) : false});
  }
  std::vector<int> sorted(bookmarks_.size());
  std::iota(sorted.begin(), sorted.end(), 0);
  // Example: bookmarks on atlases B, A, B number B as 0 and A as 1. If A sorts first, rank is {1,
  // 0} and the order becomes A, B, B.
  std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
    const int ra = rank[static_cast<size_t>(groupOf[static_cast<size_t>(a)])];
    const int rb = rank[static_cast<size_t>(groupOf[static_cast<size_t>(b)])];
    if (ra != rb) return ra < rb;
    return BookmarkComesFirst(bookmarks_[static_cast<size_t>(a)], bookmarks_[static_cast<size_t>(b)]);
  });
  std::vector<Bookmark> inOrder;
  inOrder.reserve(bookmarks_.size());
  groupOf_.clear();
  for (int i : sorted) {
    // The bookmarks are moved out here, which is why bookmarks_ is then replaced wholesale by
    // inOrder.
    inOrder.push_back(std::move(bookmarks_[static_cast<size_t>(i)]));
    groupOf_.push_back(rank[static_cast<size_t>(groupOf[static_cast<size_t>(i)])]);
  }
  bookmarks_ = std::move(inOrder);
}

bool BookmarkTreeModel::showAll() {
  std::vector<int> all(bookmarks_.size());
  std::iota(all.begin(), all.end(), 0);
  return showOnly(all);
}

bool BookmarkTreeModel::showOnly(const std::vector<int>& positions) {
  // An unchanged subset sends no reset; the return says whether anything changed.
  if (positions == shown_) return false;
  beginResetModel();
  rebuildShown(positions);
  endResetModel();
  return true;
}

void BookmarkTreeModel::rebuildShown(const std::vector<int>& positions) {
  std::vector<int> shown;
  shown.reserve(positions.size());
  shownGroups_.clear();
  for (int position : positions) {
    // Positions outside the list are skipped. A new atlas row starts whenever the group changes,
    // so positions must ascend for each atlas to appear once.
    if (position < 0 || position >= static_cast<int>(bookmarks_.size())) continue;
    const int group = groupOf_[static_cast<size_t>(position)];
    if (shownGroups_.empty() || shownGroups_.back().group != group)
      shownGroups_.push_back({group, static_cast<int>(shown.size()), 0});
    ++shownGroups_.back().count;
    shown.push_back(position);
  }
  shown_ = std::move(shown);
}

const BookmarkTreeModel::ShownGroup* BookmarkTreeModel::shownGroupOf(const QModelIndex& index) const {
  if (!index.isValid()) return nullptr;
  // For an atlas row the run is its own row; for a bookmark row it is the parent's row, held in
  // the internal id.
  const quintptr row = index.internalId() == kAtlasRow ? static_cast<quintptr>(index.row()) : index.internalId();
  return row < shownGroups_.size() ? &shownGroups_[row] : nullptr;
}

const Bookmark* BookmarkTreeModel::bookmarkAt(const QModelIndex& index) const {
  // Indexes of other models, and atlas rows, are not bookmarks.
  if (!index.isValid() || index.model() != this || index.internalId() == kAtlasRow) return nullptr;
  const ShownGroup* group = shownGroupOf(index);
  if (!group || index.row() >= group->count) return nullptr;
  // A row maps through its run's start into shown_, and from there into bookmarks_.
  return &bookmarks_[static_cast<size_t>(shown_[static_cast<size_t>(group->first + index.row())])];
}

QModelIndex BookmarkTreeModel::indexOfBookmark(std::int64_t id) const {
  // Searches only what is shown, so a bookmark outside the current subset gives an invalid index.
  for (size_t g = 0; g < shownGroups_.size(); ++g) {
    const ShownGroup& group = shownGroups_[g];
    for (int row = 0; row < group.count; ++row)
      if (bookmarks_[static_cast<size_t>(shown_[static_cast<size_t>(group.first + row)])].id == id)
        return createIndex(row, 0, static_cast<quintptr>(g));
  }
  return {};
}

bool BookmarkTreeModel::isAtlasMissing(const QModelIndex& atlasRow) const {
  const ShownGroup* group = shownGroupOf(atlasRow);
  return group && groups_[static_cast<size_t>(group->group)].missing;
}

QModelIndex BookmarkTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column != 0) return {};
  if (!parent.isValid())
    return row < static_cast<int>(shownGroups_.size()) ? createIndex(row, 0, kAtlasRow) : QModelIndex();
  // Only atlas rows have children.
  if (parent.internalId() != kAtlasRow) return {};
  const ShownGroup* group = shownGroupOf(parent);
  // A child stores its parent's row, which parent() reads back.
  return group && row < group->count ? createIndex(row, 0, static_cast<quintptr>(parent.row())) : QModelIndex();
}

QModelIndex BookmarkTreeModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == kAtlasRow) return {};
  // The internal id is the parent's row among the atlas rows.
  return createIndex(static_cast<int>(child.internalId()), 0, kAtlasRow);
}

int BookmarkTreeModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(shownGroups_.size());
  if (parent.internalId() != kAtlasRow) return 0;
  const ShownGroup* group = shownGroupOf(parent);
  return group ? group->count : 0;
}

int BookmarkTreeModel::columnCount(const QModelIndex&) const { return 1; }

// A bookmark row says it never has rows under it: the view then unfolds only
// the atlas rows, instead of keeping every bookmark row as an unfolded item.
Qt::ItemFlags BookmarkTreeModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractItemModel::flags(index);
  if (index.isValid() && index.internalId() != kAtlasRow) flags |= Qt::ItemNeverHasChildren;
  return flags;
}

QVariant BookmarkTreeModel::data(const QModelIndex& index, int role) const {
  const ShownGroup* shown = shownGroupOf(index);
  if (!shown) return {};
  if (index.internalId() == kAtlasRow) return atlasData(*shown, role);
  const Bookmark* bookmark = bookmarkAt(index);
  return bookmark ? bookmarkData(groups_[static_cast<size_t>(shown->group)], *bookmark, role) : QVariant();
}

QVariant BookmarkTreeModel::atlasData(const ShownGroup& shown, int role) const {
  const Group& group = groups_[static_cast<size_t>(shown.group)];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      // A missing file's label gets kMissingFileMark appended and is drawn in grey.
      return group.missing ? group.label + QString::fromUtf8(kMissingFileMark) : group.label;
    case Qt::ForegroundRole:
      return group.missing ? QVariant(QColor(Qt::gray)) : QVariant();
    default:
      return {};
  }
}

QVariant BookmarkTreeModel::bookmarkData(const Group& group, const Bookmark& bookmark, int role) const {
  switch (role) {
    case Qt::DisplayRole:
      return BookmarkRowText(bookmark);
    // The tooltip keeps the name and the note whole, line breaks included, where the row text was
    // flattened to one line.
    case Qt::ToolTipRole: {
      QString tip = QString::fromStdString(bookmark.name);
      if (!tip.isEmpty()) tip += QLatin1Char('\n');
      tip += QStringLiteral("第 %1 页").arg(bookmark.place.page);
      if (!bookmark.note.empty()) tip += QLatin1Char('\n') + QString::fromStdString(bookmark.note);
      return tip;
    }
    case Qt::ForegroundRole:
      return group.missing ? QVariant(QColor(Qt::gray)) : QVariant();
    default:
      return {};
  }
}

}  // namespace quillmoor
