/*
 * Checks UiTreeAdapter, the item model behind the window's trees. Items are addressed by integer
 * ids returned on insertion, and their text is stored per named column. The adapter answers
 * id-based queries such as firstChild, level and parentItem, and also the Qt model queries index,
 * parent and data that a QTreeView uses. The fixture gives each test three columns. The last test
 * attaches a real tree view and checks that selection and expansion events report item ids.
 */
#include "widgets/ui/UiEvents.h"
#include "widgets/ui/UiTreeAdapter.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

namespace quillmoor {
namespace {

class UiTreeAdapterTest : public testing::Test {
 protected:
  void SetUp() override {
    // Column order matters: cate1, added first, is the column that an item's inserted text goes
    // into.
    for (const char* c : {"cate1", "cateid", "bookid"}) adapter_.addColumn(QString::fromLatin1(c));
  }
  UiTreeAdapter adapter_;
};

TEST_F(UiTreeAdapterTest, ItemTextIsTheFirstColumn) {
  const int item = adapter_.insertItemText(QStringLiteral("混凝土结构"));
  // A successful insert returns a positive id.
  EXPECT_GT(item, 0);
  EXPECT_EQ(adapter_.itemText(item, QStringLiteral("cate1")), QStringLiteral("混凝土结构"));
  // The model's data for the item's index shows the first column's text.
  EXPECT_EQ(adapter_.data(adapter_.indexOf(item)).toString(), QStringLiteral("混凝土结构"));
  EXPECT_TRUE(adapter_.setItemText(item, QStringLiteral("cateid"), QStringLiteral("7")));
  EXPECT_EQ(adapter_.itemText(item, QStringLiteral("cateid")), QStringLiteral("7"));
}

TEST_F(UiTreeAdapterTest, UnknownItemsAndColumnsGiveNothing) {
  const int item = adapter_.insertItemText(QStringLiteral("a"));
  EXPECT_FALSE(adapter_.setItemText(item, QStringLiteral("nosuch"), QStringLiteral("x")));
  EXPECT_FALSE(adapter_.setItemText(999, QStringLiteral("cateid"), QStringLiteral("x")));
  EXPECT_EQ(adapter_.itemText(999, QStringLiteral("cate1")), QString());
  // A known column that was never set reads as an empty string, the same as an unknown item.
  EXPECT_EQ(adapter_.itemText(item, QStringLiteral("bookid")), QString());
  // A parent id that does not exist makes the insert return kNoItem.
  EXPECT_EQ(adapter_.insertItemText(QStringLiteral("orphan"), 999), UiTreeAdapter::kNoItem);
}

TEST_F(UiTreeAdapterTest, ChildrenKeepInsertionOrderAndLevels) {
  const int top = adapter_.insertItemText(QStringLiteral("top"));
  const int first = adapter_.insertItemText(QStringLiteral("first"), top);
  const int second = adapter_.insertItemText(QStringLiteral("second"), top);
  const int deep = adapter_.insertItemText(QStringLiteral("deep"), second);
  EXPECT_EQ(adapter_.firstChild(top), first);
  EXPECT_EQ(adapter_.firstChild(first), UiTreeAdapter::kNoItem);
  EXPECT_EQ(adapter_.childCount(top), 2);
  // Model rows follow insertion order, so second is row 1 under top.
  EXPECT_EQ(adapter_.index(1, 0, adapter_.indexOf(top)), adapter_.indexOf(second));
  EXPECT_EQ(adapter_.parent(adapter_.indexOf(deep)), adapter_.indexOf(second));
  // Levels count from 1 for top-level items, so deep, two inserts below top, is at level 3.
  EXPECT_EQ(adapter_.level(top), 1);
  EXPECT_EQ(adapter_.level(deep), 3);
  // The third argument is a position among the children: 0 puts front first and moves second from
  // row 1 to row 2.
  const int front = adapter_.insertItemText(QStringLiteral("front"), top, 0);
  EXPECT_EQ(adapter_.firstChild(top), front);
  EXPECT_EQ(adapter_.indexOf(second).row(), 2);
}

// Rows read depth first, levels as a damaged or odd file may give them: a
// jump of two levels down, a level under 1.
TEST_F(UiTreeAdapterTest, NestedRowsHangUnderTheLastRowOneLevelUp) {
  struct Row {
    int level;
    const char* text;
    int parent;  // id; rows take ids 1, 2, ... in order
    // The level the adapter must report after it repairs the given one.
    int level_shown;
  };
  // Traced: b-deep asks for level 3 right after b at level 1, so it hangs under b (id 4) at level
  // 2. b-deep2 at level 3 then hangs under b-deep. b2 at level 2 goes back under b. c at level 0
  // is taken as level 1 and sits at the top.
  const Row rows[] = {
      {1, "a", 0, 1}, {2, "a1", 1, 2}, {3, "a1x", 2, 3}, {1, "b", 0, 1}, {3, "b-deep", 4, 2},
      {3, "b-deep2", 5, 3}, {2, "b2", 4, 2}, {0, "c", 0, 1},
  };
  std::vector<UiTreeAdapter::NestedRow> nested;
  for (const Row& row : rows) nested.push_back({row.level, {QString::fromLatin1(row.text), QStringLiteral("7")}});
  // The whole reset must emit exactly one modelReset.
  QSignalSpy resets(&adapter_, &QAbstractItemModel::modelReset);
  // Each row supplies its values in the order of the column list passed here.
  adapter_.resetToNestedItems({QStringLiteral("cate1"), QStringLiteral("bookid")}, nested);
  EXPECT_EQ(resets.count(), 1);
  // Three top-level rows: a, b and c.
  EXPECT_EQ(adapter_.rowCount(), 3);
  for (int id = 1; id <= static_cast<int>(std::size(rows)); ++id) {
    const Row& row = rows[id - 1];
    EXPECT_EQ(adapter_.itemText(id, QStringLiteral("cate1")), QString::fromLatin1(row.text));
    EXPECT_EQ(adapter_.itemText(id, QStringLiteral("bookid")), QStringLiteral("7"));
    EXPECT_EQ(adapter_.parentItem(id), row.parent) << row.text;
    EXPECT_EQ(adapter_.level(id), row.level_shown) << row.text;
    // For top-level rows the expected parent index is indexOf(0).
    EXPECT_EQ(adapter_.parent(adapter_.indexOf(id)), adapter_.indexOf(row.parent)) << row.text;
  }
  // b's children are b-deep (5) and b2 (7), so row 1 under b is b2.
  EXPECT_EQ(adapter_.index(1, 0, adapter_.indexOf(4)), adapter_.indexOf(7));
}

TEST_F(UiTreeAdapterTest, DeleteAllEmptiesTheTree) {
  adapter_.insertItemText(QStringLiteral("a"));
  adapter_.deleteAll();
  EXPECT_EQ(adapter_.rowCount(), 0);
  // kRoot is the parent of top-level items, and after deleteAll it has no first child.
  EXPECT_EQ(adapter_.firstChild(UiTreeAdapter::kRoot), UiTreeAdapter::kNoItem);
}

TEST_F(UiTreeAdapterTest, TreeEventsCarryItemIds) {
  QTreeView tree;
  tree.setModel(&adapter_);
  const int top = adapter_.insertItemText(QStringLiteral("top"));
  const int child = adapter_.insertItemText(QStringLiteral("child"), top);
  std::vector<int> selected, opened;
  // Handlers receive the item's id in UiEvent::itemId rather than a model index.
  ASSERT_TRUE(RegisterEvent(&tree, EventRole::ItemSelected, [&](const UiEvent& e) { selected.push_back(e.itemId); }));
  ASSERT_TRUE(RegisterEvent(&tree, EventRole::ItemExpanded, [&](const UiEvent& e) { opened.push_back(e.itemId); }));
  // A tree view accepts the item roles but not Click, so this registration is refused.
  EXPECT_FALSE(RegisterEvent(&tree, EventRole::Click, [](const UiEvent&) {}));
  tree.expandAll();
  tree.resize(300, 200);
  tree.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
  const QRect rect = tree.visualRect(adapter_.indexOf(child));
  // Both clicks land at the centre of the child's row, which is visible because expandAll opened
  // top.
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, rect.center());
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, rect.center());
  // Showing the view may make its first item current before the click.
  ASSERT_FALSE(selected.empty());
  EXPECT_EQ(selected.back(), child);
  // opened must hold only the child, so neither expandAll nor showing the view reports an
  // expansion; the double click does.
  EXPECT_EQ(opened, std::vector<int>{child});
}

}  // namespace
}  // namespace quillmoor
