// The 收藏 tab on real widgets: its tree grouped by atlas, the filter box, and
// what opening, renaming, editing a note, deleting and undoing ask of the
// panel's owner. The owner here keeps its bookmarks in memory, as the user's
// store will keep them on disk.

#include "app/MainWindowWiring.h"
#include "tests/common/TestSupport.h"
#include "tests/shell/ShellFixture.h"
#include "widgets/bookmarks/BookmarkTreeModel.h"
#include "widgets/bookmarks/BookmarksPanel.h"
#include "widgets/ui/UiElements.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace quillmoor {
namespace {

using ::testing::ElementsAre;

// The bookmarks and what was asked of them.
class BookmarkOwner {
 public:
  // These are the bookmarks handed to the panel. Tests may also change this vector directly and
  // then call refresh on the panel.
  std::vector<Bookmark> kept;
  // Each callback is logged in the order it was made, as the verb, the id and any text. Tests
  // compare this log.
  std::vector<std::string> calls;
  // When set, rename, editNote, remove and restore still log their call but return false and leave
  // `kept` as it was.
  bool refuse = false;  // as a store that cannot write

  // Every callback captures `this`, so the owner must outlive whatever holds these actions. The
  // bookmarks callback returns a copy of `kept` each time.
  BookmarkPanelActions actions() {
    BookmarkPanelActions a;
    a.bookmarks = [this] { return kept; };
    a.open = [this](const Bookmark& b) { calls.push_back("open " + std::to_string(b.id)); };
    a.rename = [this](const Bookmark& b, const std::string& name) {
      calls.push_back("rename " + std::to_string(b.id) + " " + name);
      return change(b.id, [&](Bookmark& kept) { kept.name = name; });
    };
    a.editNote = [this](const Bookmark& b, const std::string& note) {
      calls.push_back("note " + std::to_string(b.id) + " " + note);
      return change(b.id, [&](Bookmark& kept) { kept.note = note; });
    };
    a.remove = [this](const Bookmark& b) {
      calls.push_back("remove " + std::to_string(b.id));
      if (refuse) return false;
      std::erase_if(kept, [&](const Bookmark& k) { return k.id == b.id; });
      return true;
    };
    a.restore = [this](const Bookmark& b) {
      calls.push_back("restore " + std::to_string(b.id) + " " + b.name);
      if (refuse) return false;
      // Restore appends at the end, yet the tree orders its rows by itself. The grouping test
      // shows bookmark 3 (page 5) before bookmark 1 (page 62), though `kept` holds them the other
      // way round.
      kept.push_back(b);
      return true;
    };
    return a;
  }

 private:
  template <typename Change>
  bool change(std::int64_t id, Change&& apply) {
    if (refuse) return false;
    for (Bookmark& b : kept)
      if (b.id == id) apply(b);
    return true;
  }
};

// Only id, atlas, page, name and note are set; every other field keeps its default.
Bookmark make(std::int64_t id, const ReadAtlas& atlas, int page, const char* name, const char* note) {
  Bookmark b;
  b.id = id;
  b.atlas = atlas;
  b.place.page = page;
  b.name = name;
  b.note = note;
  return b;
}

class BookmarksPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(files_.isValid());
    // Two files really exist: the catalogued 22G101-1 and a drawing that is outside the catalogue.
    // The 15S412 path is never created, so that atlas counts as gone.
    const std::string present = makeFile("22G101-1.pdf");
    const std::string outside = makeFile("我的图纸.pdf");
    const std::string gone = files_.filePath(QStringLiteral("15S412.pdf")).toStdString();
    const ReadAtlas rules{"a1", "22G101-1", "混凝土结构施工图平面整体表示方法制图规则和构造详图", present, {}};
    const ReadAtlas pipes{"a2", "15S412", "室外给水排水管道工程", gone, {}};
    // With empty id, code and title, this atlas's group row shows only the file name.
    const ReadAtlas drawing{"", "", "", outside, {}};
    // This gives two bookmarks of 22G101-1, one of the gone 15S412 and one of the drawing.
    // Bookmark 3 has no name, so its row starts with the page.
    owner_.kept = {make(1, rules, 62, "柱箍筋加密区", "注意搭接长度"), make(2, pipes, 7, "管道支架", ""),
                   make(3, rules, 5, "", "见第 62 页"), make(4, drawing, 3, "首层平面", "")};
    auto* layout = new QVBoxLayout(&window_);
    box_ = new QLineEdit(&window_);
    tree_ = new QTreeView(&window_);
    layout->addWidget(box_);
    layout->addWidget(tree_);
    window_.resize(400, 500);
    // The window is shown and exposed before the panel is made, so visualRect and the mouse clicks
    // land on rows that are laid out.
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    // panel_ is declared last, so it is destroyed first. That happens while window_, the box, the
    // tree and owner_ still exist.
    panel_ = std::make_unique<BookmarksPanel>(box_, tree_, owner_.actions());
  }

  std::string makeFile(const QString& name) {
    QFile file(files_.filePath(name));
    // Opening for writing creates the file empty; only its existence matters.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return file.fileName().toStdString();
  }

  // Every row as shown: atlas rows, their bookmarks indented.
  std::vector<std::string> rows() const {
    std::vector<std::string> shown;
    const QAbstractItemModel* model = tree_->model();
    for (int r = 0; r < model->rowCount(); ++r) {
      const QModelIndex atlas = model->index(r, 0);
      // The test expects every atlas row to be expanded, whether after the panel is built, after
      // filtering or after a refresh.
      EXPECT_TRUE(tree_->isExpanded(atlas)) << atlas.data().toString().toStdString();
      shown.push_back(atlas.data().toString().toStdString());
      for (int c = 0; c < model->rowCount(atlas); ++c)
        shown.push_back("  " + model->index(c, 0, atlas).data().toString().toStdString());
    }
    return shown;
  }
  // An invalid index means the bookmark is not shown, either because it is filtered out or because
  // it was removed.
  QModelIndex rowOf(std::int64_t id) const { return panel_->model().indexOfBookmark(id); }
  // Triggers an entry of a row's context menu.
  void choose(const QModelIndex& row, const QString& entry) {
    // This builds the menu the panel would pop up for the row. An empty index gives the menu for
    // blank space, which is where 撤销删除 lives.
    std::unique_ptr<QMenu> menu = panel_->contextMenuFor(row);
    for (QAction* action : menu->actions())
      if (action->text() == entry) {
        ASSERT_TRUE(action->isEnabled()) << entry.toStdString();
        action->trigger();
        return;
      }
    FAIL() << "no entry " << entry.toStdString();
  }
  bool entryEnabled(const QModelIndex& row, const QString& entry) {
    std::unique_ptr<QMenu> menu = panel_->contextMenuFor(row);
    for (QAction* action : menu->actions())
      if (action->text() == entry) return action->isEnabled();
    return false;
  }
  // Answers the next question with `text`, or cancels it.
  static void answer(const QString& text, bool accept = true) {
    // The answer is registered before the menu entry is triggered, since the QInputDialog runs as
    // a modal and the callback acts from inside it.
    test::whenModalAppears([text, accept](QWidget* modal) {
      auto* dialog = qobject_cast<QInputDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      dialog->setTextValue(text);
      accept ? dialog->accept() : dialog->reject();
    });
  }

  QTemporaryDir files_;
  BookmarkOwner owner_;
  QWidget window_;
  QLineEdit* box_ = nullptr;
  QTreeView* tree_ = nullptr;
  std::unique_ptr<BookmarksPanel> panel_;
};

TEST_F(BookmarksPanelTest, GroupsBookmarksByAtlasAndMarksAGoneFile) {
  // Groups come in the order 15S412, 22G101-1, then the drawing, and within a group by page. An
  // empty note adds nothing to the row, and the gone file is marked on its atlas row.
  EXPECT_THAT(rows(), ElementsAre("15S412 室外给水排水管道工程（文件不存在）", "  管道支架 · 第 7 页",
                                  "22G101-1 混凝土结构施工图平面整体表示方法制图规则和构造详图",
                                  "  第 5 页 · 见第 62 页", "  柱箍筋加密区 · 第 62 页 · 注意搭接长度",
                                  "我的图纸.pdf", "  首层平面 · 第 3 页"));
}

TEST_F(BookmarksPanelTest, TheBoxFiltersAndAnEmptyBoxShowsEverything) {
  // The Latin query dajie keeps only the bookmark whose note has 搭接, together with its atlas row.
  QTest::keyClicks(box_, QStringLiteral("dajie"));
  EXPECT_THAT(rows(), ElementsAre("22G101-1 混凝土结构施工图平面整体表示方法制图规则和构造详图",
                                  "  柱箍筋加密区 · 第 62 页 · 注意搭接长度"));
  box_->clear();
  // A code typed in lower case and a title word together keep only the 15S412 group.
  box_->setText(QStringLiteral("15s 管道"));
  EXPECT_THAT(rows(), ElementsAre("15S412 室外给水排水管道工程（文件不存在）", "  管道支架 · 第 7 页"));
  box_->setText(QStringLiteral("xyzq"));
  // With no match, even the atlas rows disappear.
  EXPECT_TRUE(rows().empty());
  box_->clear();
  // 7 rows: 3 atlas rows and 4 bookmarks.
  EXPECT_EQ(rows().size(), 7u);
}

// Bookmark 2's file is gone, yet double-clicking it still asks the owner to open it.
TEST_F(BookmarksPanelTest, DoubleClickOrEnterOpensABookmarkEvenOfAGoneFile) {
  for (std::int64_t id : {1, 2}) {
    const QRect place = tree_->visualRect(rowOf(id));
    ASSERT_TRUE(place.isValid());
    QTest::mouseClick(tree_->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(tree_->viewport(), Qt::LeftButton, {}, place.center());
  }
  // An atlas row only folds.
  const QPoint atlasRow = tree_->visualRect(tree_->model()->index(0, 0)).center();
  QTest::mouseClick(tree_->viewport(), Qt::LeftButton, {}, atlasRow);
  // Double-clicking an atlas row adds no call to the log.
  QTest::mouseDClick(tree_->viewport(), Qt::LeftButton, {}, atlasRow);
  tree_->setFocus();
  tree_->setCurrentIndex(rowOf(4));
  QTest::keyClick(tree_, Qt::Key_Return);
  EXPECT_THAT(owner_.calls, ElementsAre("open 1", "open 2", "open 4"));
}

TEST_F(BookmarksPanelTest, RenameAndEditNoteAskAndCallBackWithTheBookmark) {
  answer(QStringLiteral("  梁柱节点  "));
  choose(rowOf(1), QStringLiteral("重命名"));
  answer(QStringLiteral("按图施工"));
  choose(rowOf(2), QStringLiteral("编辑备注"));
  // Cancelling the question makes no call, so bookmark 4 is absent from the log below.
  answer(QStringLiteral("不要"), /*accept=*/false);
  choose(rowOf(4), QStringLiteral("重命名"));
  // The name is passed trimmed of its spaces. The rows show the new texts only because the owner
  // reported success.
  EXPECT_THAT(owner_.calls, ElementsAre("rename 1 梁柱节点", "note 2 按图施工"));
  EXPECT_EQ(rowOf(1).data().toString(), QStringLiteral("梁柱节点 · 第 62 页 · 注意搭接长度"));
  EXPECT_EQ(rowOf(2).data().toString(), QStringLiteral("管道支架 · 第 7 页 · 按图施工"));
}

TEST_F(BookmarksPanelTest, ARefusedChangeLeavesTheBookmarkAsItWas) {
  owner_.refuse = true;
  answer(QStringLiteral("梁柱节点"));
  choose(rowOf(1), QStringLiteral("重命名"));
  choose(rowOf(3), QStringLiteral("删除"));
  // When the owner refuses, each call is still made, but the row keeps its old text and bookmark 3
  // stays.
  EXPECT_THAT(owner_.calls, ElementsAre("rename 1 梁柱节点", "remove 3"));
  EXPECT_EQ(rowOf(1).data().toString(), QStringLiteral("柱箍筋加密区 · 第 62 页 · 注意搭接长度"));
  EXPECT_TRUE(rowOf(3).isValid());
  // A refused delete leaves nothing to undo, so the undo entry stays disabled.
  EXPECT_FALSE(panel_->lastRemoved().has_value());
  EXPECT_FALSE(entryEnabled({}, QStringLiteral("撤销删除")));
}

// The last deleted bookmark comes back, by Ctrl+Z in the tree or by the
// menu's entry; only the last one, and only once.
TEST_F(BookmarksPanelTest, DeleteThenUndoPutsTheLastDeletedBookmarkBack) {
  EXPECT_FALSE(entryEnabled({}, QStringLiteral("撤销删除")));
  choose(rowOf(2), QStringLiteral("删除"));
  tree_->setFocus();
  tree_->setCurrentIndex(rowOf(1));
  // The Delete key removes the current row just as the menu entry does. Only the later delete,
  // bookmark 1, is kept for undo.
  QTest::keyClick(tree_, Qt::Key_Delete);
  EXPECT_FALSE(rowOf(1).isValid());
  EXPECT_FALSE(rowOf(2).isValid());
  ASSERT_TRUE(panel_->lastRemoved().has_value());
  EXPECT_EQ(panel_->lastRemoved()->id, 1);

  QTest::keyClick(tree_, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(rowOf(1).isValid());
  EXPECT_FALSE(rowOf(2).isValid());
  // A second Ctrl+Z finds nothing left to undo, so bookmark 2 does not come back.
  QTest::keyClick(tree_, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(rowOf(2).isValid());

  choose(rowOf(4), QStringLiteral("删除"));
  // The menu's undo restores bookmark 4 through the owner's restore callback, passing the whole
  // bookmark, name included.
  choose({}, QStringLiteral("撤销删除"));
  EXPECT_TRUE(rowOf(4).isValid());
  EXPECT_THAT(owner_.calls,
              ElementsAre("remove 2", "remove 1", "restore 1 柱箍筋加密区", "remove 4", "restore 4 首层平面"));
}

TEST_F(BookmarksPanelTest, TheCurrentBookmarkStaysCurrentThroughFilterAndRefresh) {
  tree_->setCurrentIndex(rowOf(3));
  // The current bookmark passes the 22g filter, and it stays current across the filter.
  box_->setText(QStringLiteral("22g"));
  EXPECT_EQ(tree_->currentIndex(), rowOf(3));
  owner_.kept.push_back(make(9, owner_.kept[0].atlas, 1, "封面", ""));
  // After a refresh, bookmark 3 is current again. The new bookmark 9 of the same atlas also passes
  // the code filter.
  panel_->refresh();
  EXPECT_EQ(tree_->currentIndex(), rowOf(3));
  EXPECT_TRUE(rowOf(9).isValid()) << "a new bookmark of the atlas is found by the filter";
}

// The panel goes before the widgets it shows, as the main window holds it.
TEST_F(BookmarksPanelTest, ThePanelMayGoBeforeItsTree) {
  // With the panel gone, typing in the box and repainting the tree must not reach it, and the tree
  // is left with no model.
  panel_.reset();
  box_->setText(QStringLiteral("x"));
  tree_->viewport()->repaint();
  EXPECT_EQ(tree_->model(), nullptr) << "the tree shows no rows";
}

class BookmarksTab : public test::ShellWindowTest {};

TEST_F(BookmarksTab, StandsBesideTheOutlinePagesAndSearchTabs) {
  auto* tabs = FindElementAs<QTabWidget>(window(), element::kSideTabs);
  ASSERT_NE(tabs, nullptr);
  // The main window has four side tabs, and 收藏 is the fourth, holding both the bookmark tree and
  // its filter box.
  ASSERT_EQ(tabs->count(), 4);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("书签"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("页面"));
  EXPECT_EQ(tabs->tabText(2), QStringLiteral("搜索"));
  EXPECT_EQ(tabs->tabText(3), QStringLiteral("收藏"));
  auto* tree = FindElementAs<QTreeView>(window(), element::kBookmarkTree);
  auto* box = FindElementAs<QLineEdit>(window(), element::kBookmarkFilterBox);
  ASSERT_TRUE(tree && box);
  EXPECT_TRUE(tabs->widget(3)->isAncestorOf(tree));
  EXPECT_TRUE(tabs->widget(3)->isAncestorOf(box));
  EXPECT_TRUE(tabs->widget(1)->isAncestorOf(FindElement(window(), element::kThumbnailList)));
  ASSERT_NE(state().bookmarksPanel, nullptr);

  tabs->setCurrentIndex(3);
  BookmarkOwner owner;
  owner.kept = {make(1, {"a1", "22G101-1", "标题", "/nowhere.pdf", {}}, 2, "名称", "")};
  // setActions gives the main window's panel new callbacks and shows their single bookmark.
  // /nowhere.pdf does not exist, so its atlas row is marked gone.
  state().bookmarksPanel->setActions(owner.actions());
  EXPECT_TRUE(tree->isVisible());
  EXPECT_EQ(tree->model()->rowCount(), 1);
  EXPECT_EQ(tree->model()->index(0, 0).data().toString(), QStringLiteral("22G101-1 标题（文件不存在）"));
}

}  // namespace
}  // namespace quillmoor
