#pragma once
// The "收藏" tab beside the outline: a filter box and every bookmark of every
// atlas, grouped by atlas. A double-click (or Enter) on a bookmark opens it;
// its context menu renames it, edits its note or deletes it, and the last
// deleted bookmark can be put back (撤销删除, or Ctrl+Z in the panel). The
// panel keeps no bookmark of its own: it shows what its owner provides and
// asks its owner to make every change, then shows the bookmarks again.

#include "user/BookmarkFilter.h"
#include "user/UserRecords.h"
#include "widgets/bookmarks/ReadAtlasText.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QMenu;
class QModelIndex;
class QPoint;
class QTreeView;
class QWidget;

namespace quillmoor {

class BookmarkTreeModel;

// What the panel asks of its owner. Any may be left empty: the panel then
// shows no bookmark, or does not offer that change. A change reports
// whether it was made.
struct BookmarkPanelActions {
  std::function<std::vector<Bookmark>()> bookmarks;  // every bookmark, to show
  std::function<void(const Bookmark&)> open;
  std::function<bool(const Bookmark&, const std::string& name)> rename;
  std::function<bool(const Bookmark&, const std::string& note)> editNote;
  std::function<bool(const Bookmark&)> remove;
  std::function<bool(const Bookmark&)> restore;  // the last one removed, back again
  AtlasFileMissing fileMissing = AtlasFileIsMissing;
};

class BookmarksPanel : public QObject {
  Q_OBJECT

 public:
  BookmarksPanel(QLineEdit* box, QTreeView* tree, BookmarkPanelActions actions = {});
  ~BookmarksPanel() override;

  // Takes new actions and shows their bookmarks.
  void setActions(BookmarkPanelActions actions);
  // Shows the bookmarks again as the owner has them now, filtered by the
  // box's text, the current bookmark still current.
  void refresh();
  // Shows the bookmarks `text` finds; an empty text shows them all.
  void filter(const QString& text);

  // What the context menu's entries do, the questions included.
  void rename(const Bookmark& bookmark);
  void editNote(const Bookmark& bookmark);
  void remove(const Bookmark& bookmark);
  // Puts the last deleted bookmark back; false when there is none or the
  // owner could not.
  bool undoRemove();
  const std::optional<Bookmark>& lastRemoved() const { return lastRemoved_; }

  // The context menu of a row (no row: only 撤销删除); the caller shows it.
  std::unique_ptr<QMenu> contextMenuFor(const QModelIndex& index);

  const BookmarkTreeModel& model() const { return *model_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using TextQuestion = std::optional<std::string> (*)(QWidget* parent, const Bookmark& bookmark);
  using TextChange = std::function<bool(const Bookmark&, const std::string&)>;
  void changeText(const Bookmark& bookmark, TextQuestion ask, std::string Bookmark::*field, TextChange change);
  void show(const std::vector<int>* positions);
  void unfold(std::optional<std::int64_t> current);
  std::optional<std::int64_t> currentId() const;
  const BookmarkFilter& filterIndex();
  std::vector<int> found(const FilterQuery& query);
  const Bookmark* currentBookmark() const;
  void openAt(const QModelIndex& index);
  void showContextMenu(const QPoint& position);
  void installUndoShortcut();

  QPointer<QLineEdit> box_;
  QPointer<QTreeView> tree_;
  BookmarkPanelActions actions_;
  BookmarkTreeModel* model_;
  std::unique_ptr<BookmarkFilter> filter_;  // made at the first keystroke after a refresh
  // The results of the queries typed since the box was last empty, each
  // narrowing the one before: typing on tries only the last one's bookmarks.
  struct Typed {
    FilterQuery query;
    std::vector<int> found;
  };
  std::vector<Typed> typed_;
  std::optional<Bookmark> lastRemoved_;
};

}  // namespace quillmoor
