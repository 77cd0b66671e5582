// The filter box of the real main window over the sample catalogue: typing
// narrows the tree, Esc or an empty box brings it back as it was, and what
// works on the whole tree works on the narrowed one.

#include "app/MainWindowWiring.h"
#include "app/Startup.h"
#include "app/StatusLine.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueFilterIndex.h"
#include "widgets/catalogue/CatalogueFilter.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "widgets/ui/UiElements.h"
#include "text/FilterQuery.h"
#include "widgets/ui/UiTreeAdapter.h"
#include "tests/common/MainWindowFixture.h"
#include "tests/common/TestSupport.h"
#include "widgets/viewer/DocumentSession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeView>

#include <set>

namespace quillmoor {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Element id used to find the path editor's id box inside the modal dialog.
constexpr int kPathEditorIdBox = 33;

// Each test starts its own shown main window; SetUp stops the test before its body if the startup
// state or the filter box is missing. The helpers translate between catalogue entries, tree items
// and view indexes.
class FilterWindow : public testing::Test {
 protected:
  void SetUp() override {
    started_ = test::StartShownMainWindow();
    ASSERT_TRUE(started_.state) << started_.error.toStdString();
    window_ = started_.state->mainWindow.get();
    ASSERT_TRUE(box()) << "no filter box";
  }
  void TearDown() override { test::SettleClearButtonFades(window_); }

  QTreeView* tree() { return started_.state->catalogueTree; }
  const UiTreeAdapter& catalogue() { return *started_.state->catalogueAdapter; }
  CatalogueTree& items() { return *started_.state->catalogueItems; }
  const Catalogue& model() { return items().catalogue(); }
  QLineEdit* box() { return FindElementAs<QLineEdit>(window_, element::kCatalogueFilterBox); }
  std::string status() { return StatusText(window_); }

  // One key event per character, as an input method delivers Chinese text.
  void type(const QString& text) {
    box()->setFocus();
    for (const QChar c : text) {
      // Key code 0 carries the character only as event text, which the line edit inserts. Each
      // character therefore becomes a separate edit that the filter narrows on.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(box(), &press);
    }
  }

  // Scans the whole tree order and keeps the last atlas with that code. When none matches it
  // returns 0 and records a failure without stopping the test.
  int atlas(const char* code) {
    int found = 0;
    for (int entry : model().treeOrder())
      if (const CatalogueAtlas* atlas = model().atlas(entry); atlas && atlas->code == code)
        found = items().itemOfEntry(entry);
    EXPECT_NE(found, 0) << code;
    return found;
  }

  bool isShown(int item) {
    // Walks from the item up to the top: a hidden row at any level hides the item, and every
    // ancestor except the item itself must be expanded. An atlas under a collapsed category is
    // therefore not shown even if its own row is visible.
    for (QModelIndex index = catalogue().indexOf(item); index.isValid(); index = index.parent()) {
      if (tree()->isRowHidden(index.row(), index.parent())) return false;
      if (index != catalogue().indexOf(item) && !tree()->isExpanded(index)) return false;
    }
    return true;
  }

  // The codes of the atlases the tree shows, in tree order.
  std::vector<std::string> shownAtlases() {
    std::vector<std::string> codes;
    // Items are visited in tree order, so the expected codes must be listed in that order too.
    ForEachItem(catalogue(), [&](int item, int) {
      const CatalogueAtlas* atlas = items().atlasOfItem(item);
      if (atlas && isShown(item)) codes.push_back(atlas->code);
    });
    return codes;
  }

  // What restoring must bring back: unfolded categories, hidden rows, the
  // current item.
  struct TreeShape {
    std::set<int> expanded;
    std::set<int> hidden;
    int current = 0;
    // The defaulted comparison covers all three fields, so any change in expansion, hidden rows or
    // the current item makes two shapes unequal.
    bool operator==(const TreeShape&) const = default;
  };
  TreeShape shape() {
    TreeShape s;
    ForEachItem(catalogue(), [&](int item, int) {
      const QModelIndex index = catalogue().indexOf(item);
      if (tree()->isExpanded(index)) s.expanded.insert(item);
      if (tree()->isRowHidden(index.row(), index.parent())) s.hidden.insert(item);
    });
    s.current = catalogue().itemAt(tree()->currentIndex());
    return s;
  }

  void click(int item) {
    // Scrolling first keeps the visual rect inside the viewport; a click on an off-screen item
    // would miss it.
    tree()->scrollTo(catalogue().indexOf(item));
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualRect(catalogue().indexOf(item)).center());
  }

  StartupResult started_;
  QWidget* window_ = nullptr;
};

TEST_F(FilterWindow, BoxCarriesItsPlaceholderAndCtrlKFocusesIt) {
  EXPECT_EQ(box()->placeholderText(), QStringLiteral("输入图集号、名称或拼音首字母"));
  // The focus is moved to the tree first, so only Ctrl+K can bring it back to the box.
  tree()->setFocus();
  QTest::keyClick(window_, Qt::Key_K, Qt::ControlModifier);
  EXPECT_TRUE(box()->hasFocus());
}

struct TypedCase {
  const char* typed;
  std::vector<std::string> shown;
  const char* status;
};

void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.typed; }

class TypedQuery : public FilterWindow, public testing::WithParamInterface<TypedCase> {};

// The text arrives one character at a time, so what is checked is the result of successive
// narrowing. "hnt jg" has two words, and an atlas is shown only if both are found.
TEST_P(TypedQuery, NarrowsTheTreeAndCountsTheAtlases) {
  type(QString::fromUtf8(GetParam().typed));
  EXPECT_THAT(shownAtlases(), ElementsAreArray(GetParam().shown));
  EXPECT_EQ(status(), GetParam().status);
}

// Names are built from the case index because the typed texts contain characters that gtest does
// not allow in test names.
INSTANTIATE_TEST_SUITE_P(
    SampleCatalogue, TypedQuery,
    testing::Values(
        TypedCase{"101-2", {"16G101-2", "22G101-2"}, "找到 2 本图集"},
        // the category "现浇混凝土板式楼梯" keeps its atlases; the others match by title
        TypedCase{"楼梯", {"16G101-2", "22G101-2", "18G901-2", "15G310-1"}, "找到 4 本图集"},
        TypedCase{"hnt jg", {"16G101-3", "22G101-3", "16G101-2", "22G101-2", "16G101-1", "22G101-1",
                             "18G901-1", "18G901-2", "18G901-3", "16G362", "15G107-1", "15G310-1",
                             "11G329-1", "13G311-1"},
                  "找到 14 本图集"},
        TypedCase{"xyzq", {}, "没有找到匹配的图集"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Keystrokes in the box: '<' is Backspace, '>' is Delete, '^' moves to the
// start of the box; every other character is typed where the cursor stands.
struct EditCase {
  const char* keys;
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.keys; }

class EditedQuery : public FilterWindow, public testing::WithParamInterface<EditCase> {
 protected:
  // What a filter made afresh for the box's text would show.
  std::vector<std::string> freshlyMatched() {
    std::vector<std::string> codes;
    const CatalogueFilterIndex fresh(model());
    for (int entry : fresh.apply(FilterQuery(box()->text())).matchingAtlases)
      codes.push_back(model().atlas(entry)->code);
    return codes;
  }
};

// Typing on reuses the last result and deleting reuses earlier ones; after
// every keystroke the tree must show what a fresh match finds.
TEST_P(EditedQuery, ShowsWhatAFreshMatchFindsAfterEveryKeystroke) {
  box()->setFocus();
  for (const QChar key : QString::fromUtf8(GetParam().keys)) {
    if (key == u'<') QTest::keyClick(box(), Qt::Key_Backspace);
    else if (key == u'>') QTest::keyClick(box(), Qt::Key_Delete);
    else if (key == u'^') QTest::keyClick(box(), Qt::Key_Home);
    else type(QString(key));
    // An empty query restores the tree instead of filtering it, so there is nothing to compare.
    // "hnt jg<<<<<<" ends this way.
    if (FilterQuery(box()->text()).isEmpty()) continue;
    // The expected list comes from a CatalogueFilterIndex built afresh, so results reused from
    // earlier keystrokes must equal a full pass.
    EXPECT_THAT(shownAtlases(), ElementsAreArray(freshlyMatched())) << "box: " << box()->text().toStdString();
  }
}

// "16G101-2<<<3<<<<<<2" goes 16G101-2 → 16G10 → 16G103 → empty → 2. "jg hnt^>>>xyz" deletes "jg "
// from the start and then types xyz before hnt.
INSTANTIATE_TEST_SUITE_P(
    SampleCatalogue, EditedQuery,
    testing::Values(EditCase{"hnt jg<<<<<<"},
                    EditCase{"16G101-2<<<3<<<<<<2"},
                    // a word inside a pinyin spelling finds more than the spelling
                    EditCase{"nt^hu<<"},
                    EditCase{"jg hnt^>>>xyz"},
                    EditCase{"楼梯 2<<板<<混"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(FilterWindow, EscAndAnEmptyBoxBringTheTreeBackAsItWas) {
  // Collapsing everything and expanding only the ancestors of 16G362 gives a shape that differs
  // from the default, so a restore cannot pass by accident.
  tree()->collapseAll();
  for (int item = catalogue().parentItem(atlas("16G362")); item > 0; item = catalogue().parentItem(item))
    tree()->expand(catalogue().indexOf(item));
  click(atlas("16G362"));
  const TreeShape before = shape();
  ASSERT_EQ(before.current, atlas("16G362"));

  type(QStringLiteral("lt"));
  // The shape has to change first; otherwise the equality after Esc would prove nothing.
  ASSERT_NE(shape(), before);
  QTest::keyClick(box(), Qt::Key_Escape);
  EXPECT_EQ(box()->text(), QString());
  EXPECT_EQ(shape(), before);

  type(QStringLiteral("hnt"));
  ASSERT_NE(shape(), before);
  // Three backspaces empty "hnt", and an empty box must restore the tree just as Esc does.
  for (int i = 0; i < 3; ++i) QTest::keyClick(box(), Qt::Key_Backspace);
  EXPECT_EQ(shape(), before);
}

TEST_F(FilterWindow, AnAtlasChosenInTheNarrowedTreeStaysChosenAfterwards) {
  type(QStringLiteral("jzw"));  // 建筑物
  click(atlas("11G329-1"));
  QTest::keyClick(box(), Qt::Key_Escape);
  // After Esc the atlas picked in the narrowed tree stays current and visible, and no row is left
  // hidden.
  EXPECT_EQ(catalogue().itemAt(tree()->currentIndex()), atlas("11G329-1"));
  EXPECT_TRUE(isShown(atlas("11G329-1")));
  EXPECT_THAT(shape().hidden, IsEmpty());
}

TEST_F(FilterWindow, EnterOpensTheFirstAtlasFoundWithItsHint) {
  type(QStringLiteral("22g101"));
  QTest::keyClick(box(), Qt::Key_Return);
  // the category of 22G101-3 comes first in the tree
  const QString file = test::programDir() + "/atlases/22G101-3.pdf";
  EXPECT_EQ(status(), "双击打开，图集文件位于：" + file.toStdString());
  EXPECT_EQ(started_.state->session->currentPage(), 1);
  EXPECT_EQ(catalogue().itemAt(tree()->currentIndex()), atlas("22G101-3"));
}

TEST_F(FilterWindow, DownMovesIntoTheTreeAtTheFirstAtlasFound) {
  type(QStringLiteral("18g"));
  // Down moves the focus into the tree at the first atlas found; a further Down goes to the next
  // atlas shown.
  QTest::keyClick(box(), Qt::Key_Down);
  EXPECT_TRUE(tree()->hasFocus());
  EXPECT_EQ(catalogue().itemAt(tree()->currentIndex()), atlas("18G901-1"));
  QTest::keyClick(tree(), Qt::Key_Down);
  EXPECT_EQ(catalogue().itemAt(tree()->currentIndex()), atlas("18G901-2"));
}

TEST_F(FilterWindow, NavigationKeysInTheBoxTurnNoPage) {
  // More than two pages are needed, so a key that turned pages would show as a change from page 1.
  ASSERT_GT(started_.state->session->pageCount(), 2);
  type(QStringLiteral("16g"));
  // Each key has to stay in the box: the page stays 1, the box keeps the focus, and the text is
  // unchanged at the end.
  for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_Right, Qt::Key_Left, Qt::Key_Home, Qt::Key_PageUp,
                      Qt::Key_Up}) {
    QTest::keyClick(box(), key);
    EXPECT_EQ(started_.state->session->currentPage(), 1) << key;
    EXPECT_TRUE(box()->hasFocus()) << key;
  }
  EXPECT_EQ(box()->text(), QStringLiteral("16g"));
}

TEST_F(FilterWindow, SelectionAndDoubleClickWorkOnTheNarrowedTree) {
  type(QString::fromUtf8("钢筋排布"));
  const QString atlases = test::programDir() + "/atlases/";
  click(atlas("18G901-2"));
  // The two atlases with missing files give different status lines.
  EXPECT_EQ(status(), "图集ID：8,该图集文件不存在，请检查：" + (atlases + "18G901-2.pdf").toStdString());
  click(atlas("18G901-3"));
  EXPECT_EQ(status(), "图集ID：9,该图集文件不存在，请将图集文件添加到Excel配置文件中。");
  // The same point is clicked and then double-clicked, which opens the atlas at page 1.
  const QPoint at = tree()->visualRect(catalogue().indexOf(atlas("18G901-1"))).center();
  QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(status(), "双击打开，图集文件位于：" + (atlases + "18G901-1.pdf").toStdString());
  EXPECT_EQ(started_.state->session->currentPage(), 1);
}

TEST_F(FilterWindow, WhatMatchedIsMarkedForHighlighting) {
  auto* filter = box()->findChild<CatalogueFilter*>();
  ASSERT_TRUE(filter);
  using Stretches = std::vector<std::pair<int, int>>;
  const int item = atlas("16G101-1");
  EXPECT_EQ(filter->highlights(item, column::kAtlasCode), Stretches{});
  // "101-1" matches the code and "hnt" matches the title by pinyin initials; the file column gets
  // no stretch.
  type(QString::fromUtf8("101-1 hnt"));
  // the code's stretch lies after its file mark
  EXPECT_EQ(filter->highlights(item, column::kAtlasCode), (Stretches{{3, 5}}));
  EXPECT_EQ(filter->highlights(item, column::kAtlasTitle), (Stretches{{0, 3}}));
  EXPECT_EQ(filter->highlights(item, column::kAtlasFile), Stretches{});
  QTest::keyClick(box(), Qt::Key_Escape);
  // Esc clears the marks along with the query.
  EXPECT_EQ(filter->highlights(item, column::kAtlasTitle), Stretches{});
}

TEST_F(FilterWindow, AnAtlasAddedWhileNarrowedIsFoundToo) {
  type(QStringLiteral("99z"));
  EXPECT_EQ(status(), "没有找到匹配的图集");
  const int category = items().entryOfItem(catalogue().parentItem(atlas("16G362")));
  // addAtlas returns kNoItem on failure. The new atlas joins the category that holds 16G362 and is
  // shown without retyping, which means the active query is applied to items added later.
  ASSERT_NE(items().addAtlas(category, {"", "99Z999", "新图集", ""}), UiTreeAdapter::kNoItem);
  EXPECT_THAT(shownAtlases(), ElementsAreArray({"99Z999"}));
  EXPECT_EQ(status(), "找到 1 本图集");
}

TEST_F(FilterWindow, ThePathEditorOpensFromTheNarrowedTreeWithTheAtlasId) {
  type(QStringLiteral("gjg"));  // 钢结构
  const int item = atlas("16G519");
  ASSERT_TRUE(isShown(item));
  const QPoint point = tree()->visualRect(catalogue().indexOf(item)).center();
  // The right click goes to the window handle at the point mapped into window coordinates, so the
  // context menu opens as it would for a real click.
  QTest::mouseClick(window_->windowHandle(), Qt::RightButton, {}, tree()->viewport()->mapTo(window_, point));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_TRUE(menu);
  ASSERT_FALSE(menu->actions().isEmpty());
  QString id;
  bool shown = false;
  // The handler is registered before the click that opens the dialog. It reads the id box and
  // closes the dialog so the test can go on; a modal without the id box is passed over.
  test::whenModalAppears([&](QWidget* modal) {
    auto* idBox = FindElementAs<QLineEdit>(modal, kPathEditorIdBox);
    if (!idBox) return;
    shown = true;
    id = idBox->text();
    modal->close();
  });
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().first()).center());
  EXPECT_TRUE(shown);
  // The id box must hold the same text as the item's atlas-id column.
  EXPECT_EQ(id, catalogue().itemText(item, column::kAtlasId));
}

}  // namespace
}  // namespace quillmoor
