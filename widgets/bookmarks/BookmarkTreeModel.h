#pragma once
// The bookmarks of the 收藏 tab as a tree: one row per atlas ("CODE 标题",
// marked when its file has gone), its bookmarks under it by page. The model
// shows either every bookmark or those a filter found; narrowing it is a
// reset, which lays out the few rows in view rather than touching every row.

#include "user/UserRecords.h"
#include "widgets/bookmarks/ReadAtlasText.h"

#include <QAbstractItemModel>

#include <cstdint>
#include <vector>

namespace quillmoor {

class BookmarkTreeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  using QAbstractItemModel::QAbstractItemModel;

  // Shows every bookmark of `bookmarks`, grouped by atlas; `missing` tells
  // which atlases' files have gone (asked once per atlas).
  void setBookmarks(std::vector<Bookmark> bookmarks, const AtlasFileMissing& missing);
  // The bookmarks in the order shown unfiltered: atlas by atlas, by page.
  // The positions below are in it.
  const std::vector<Bookmark>& bookmarks() const { return bookmarks_; }

  // Both false when the rows shown stay as they were (and are not reset).
  bool showAll();
  // Shows only the bookmarks at these positions, which ascend.
  bool showOnly(const std::vector<int>& positions);
  int shownBookmarkCount() const { return static_cast<int>(shown_.size()); }

  // The bookmark of a bookmark row; null for an atlas row or no row.
  const Bookmark* bookmarkAt(const QModelIndex& index) const;
  // The row of the bookmark with that id, if it is shown.
  QModelIndex indexOfBookmark(std::int64_t id) const;
  bool isAtlasMissing(const QModelIndex& atlasRow) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  struct Group {
    QString label;
    bool missing = false;
  };
  // A run of shown bookmarks of one group.
  struct ShownGroup {
    int group = 0;
    int first = 0;  // in shown_
    int count = 0;
  };
  static constexpr quintptr kAtlasRow = ~quintptr{0};

  void groupBookmarks(const AtlasFileMissing& missing);
  void rebuildShown(const std::vector<int>& positions);
  const ShownGroup* shownGroupOf(const QModelIndex& index) const;
  QVariant atlasData(const ShownGroup& group, int role) const;
  QVariant bookmarkData(const Group& group, const Bookmark& bookmark, int role) const;

  std::vector<Bookmark> bookmarks_;
  std::vector<int> groupOf_;  // by bookmark
  std::vector<Group> groups_;
  std::vector<int> shown_;    // positions of the shown bookmarks, ascending
  std::vector<ShownGroup> shownGroups_;
};

// A bookmark's row: its name, its page and its note on one line.
QString BookmarkRowText(const Bookmark& bookmark);

}  // namespace quillmoor
