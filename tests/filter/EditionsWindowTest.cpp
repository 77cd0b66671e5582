// Older editions in the real main window over the sample catalogue, where
// 16G101-1, -2 and -3 have their 22G editions beside them: the tag after
// their codes, the hint on selecting one, and the toggle beside the filter
// box that hides them.

#include "app/MainWindowWiring.h"
#include "app/StatusLine.h"
#include "catalogue/Catalogue.h"
#include "tests/common/MainWindowFixture.h"
#include "widgets/catalogue/AtlasInTree.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "widgets/catalogue/OlderEditionTag.h"
#include "widgets/ui/UiElements.h"
#include "widgets/ui/UiItemDelegate.h"
#include "widgets/ui/UiTreeAdapter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <string>
#include <vector>

namespace quillmoor {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

// Starts the real main window shown over the sample catalogue. SetUp asserts that startup
// succeeded and that the filter box exists, so every helper below may use started_.state and box()
// without checks.
class EditionsWindow : public testing::Test {
 protected:
  void SetUp() override {
    started_ = test::StartShownMainWindow();
    ASSERT_TRUE(started_.state) << started_.error.toStdString();
    window_ = started_.state->mainWindow.get();
    ASSERT_TRUE(box()) << "no filter box";
  }
  // Runs the shared settle helper on the window before the fixture goes away.
  void TearDown() override { test::SettleClearButtonFades(window_); }

  QTreeView* tree() { return started_.state->catalogueTree; }
  const UiTreeAdapter& adapter() { return *started_.state->catalogueAdapter; }
  CatalogueTree& items() { return *started_.state->catalogueItems; }
  const Catalogue& model() { return items().catalogue(); }
  QLineEdit* box() { return FindElementAs<QLineEdit>(window_, element::kCatalogueFilterBox); }
  QToolButton* toggle() { return FindElementAs<QToolButton>(window_, element::kCurrentEditionsToggle); }
  std::string status() { return StatusText(window_); }

  // Finds an atlas by exact code along tree order. On a miss it records a failure and returns a
  // static empty atlas, so callers still get a valid reference and the test goes on.
  const CatalogueAtlas& atlas(const char* code) {
    for (int entry : model().treeOrder())
      if (const CatalogueAtlas* found = model().atlas(entry); found && found->code == code) return *found;
    ADD_FAILURE() << "no atlas " << code;
    static const CatalogueAtlas kNone;
    return kNone;
  }
  // Maps a code to the tree item of its atlas's first entry. An atlas with no entries gives
  // kNoItem.
  int item(const char* code) {
    const std::vector<int> entries = model().entriesOfAtlas(atlas(code).id);
    return entries.empty() ? UiTreeAdapter::kNoItem : items().itemOfEntry(entries.front());
  }

  // Pixels of the tag's fill in the atlas's row as the tree paints it.
  int tagPixels(const char* code) {
    // The atlas must be shown in the tree first, so its row is laid out and on screen before the
    // viewport is grabbed.
    EXPECT_TRUE(ShowAtlasInTree(tree(), items(), atlas(code).id)) << code;
    const QRect row = tree()->visualRect(adapter().indexOf(item(code)));
    // Grabs only the row's horizontal strip across the viewport and converts it to RGB32, so
    // pixel() compares directly with the tag colour's rgb().
    const QImage shown = tree()->viewport()->grab(QRect(0, row.top(), tree()->viewport()->width(), row.height()))
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QRgb fill = UiItemDelegate::tagColor().rgb();
    int pixels = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) pixels += shown.pixel(x, y) == fill;
    return pixels;
  }

  void type(const QString& text) {
    box()->setFocus();
    for (const QChar c : text) {
      // One KeyPress per character, carrying the character as its text, so the filter box receives
      // typing as a user would type it, not a single setText.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(box(), &press);
    }
  }

  // The codes of the atlases whose rows the tree does not hide, in tree order.
  std::vector<std::string> unhiddenAtlases() {
    std::vector<std::string> codes;
    ForEachItem(adapter(), [&](int shown, int) {
      const CatalogueAtlas* found = items().atlasOfItem(shown);
      // Rows with no atlas are skipped, so only atlas codes are collected.
      if (!found) return;
      // A row counts as hidden if it or any ancestor is hidden; the loop walks up parents until
      // the index becomes invalid.
      for (QModelIndex index = adapter().indexOf(shown); index.isValid(); index = index.parent())
        if (tree()->isRowHidden(index.row(), index.parent())) return;
      codes.push_back(found->code);
    });
    return codes;
  }

  // Every atlas of the catalogue in tree order, but the ones named.
  std::vector<std::string> everyAtlasBut(const std::vector<std::string>& left) {
    std::vector<std::string> codes;
    for (int entry : model().treeOrder())
      if (const CatalogueAtlas* found = model().atlas(entry);
          found && std::find(left.begin(), left.end(), found->code) == left.end())
        codes.push_back(found->code);
    return codes;
  }

  StartupResult started_;
  QWidget* window_ = nullptr;
};

TEST_F(EditionsWindow, OlderEditionsCarryATagAfterTheirCodeWhoseTextStaysAsItWas) {
  // Older editions must show more than 20 tag-coloured pixels in their row, and current ones none.
  // In every case the code column's text still ends with the code and never holds
  // kOlderEditionTag, so the tag is only painted.
  const struct {
    const char* code;
    bool older;
  } cases[] = {{"16G101-1", true}, {"22G101-1", false}, {"16G101-3", true}, {"18G901-1", false}, {"16G362", false}};
  for (const auto& c : cases) {
    if (c.older) EXPECT_GT(tagPixels(c.code), 20) << c.code;
    else EXPECT_EQ(tagPixels(c.code), 0) << c.code;
    const QString code = adapter().itemText(item(c.code), column::kAtlasCode);
    EXPECT_TRUE(code.endsWith(QString::fromUtf8(c.code))) << code.toStdString();
    EXPECT_FALSE(code.contains(QString::fromUtf8(kOlderEditionTag))) << code.toStdString();
  }
}

TEST_F(EditionsWindow, SelectingAnOlderEditionNamesTheNewestInItsHint) {
  const struct {
    const char* code;
    const char* added;  // empty: the hint as before
  } cases[] = {{"16G101-1", "已有新版：22G101-1；"}, {"16G101-2", "已有新版：22G101-2；"}, {"22G101-1", ""}};
  for (const auto& c : cases) {
    ASSERT_TRUE(ShowAtlasInTree(tree(), items(), atlas(c.code).id));
    EXPECT_EQ(status(), c.added + ("双击打开，图集文件位于：" + atlas(c.code).file)) << c.code;
  }
}

TEST_F(EditionsWindow, TheToggleHidesOlderEditionsWithTheTextAndShowsThemAgain) {
  ASSERT_TRUE(toggle()) << "no toggle beside the filter box";
  EXPECT_EQ(toggle()->text(), QStringLiteral("只看现行版本"));
  EXPECT_TRUE(toggle()->isCheckable());
  EXPECT_FALSE(toggle()->isChecked());
  EXPECT_EQ(toggle()->parentWidget(), box()->parentWidget()) << "beside the box";
  // In the sample catalogue only the three 16G101 editions have newer editions, so this is what
  // the checked toggle should leave visible.
  const std::vector<std::string> current = everyAtlasBut({"16G101-1", "16G101-2", "16G101-3"});

  QTest::mouseClick(toggle(), Qt::LeftButton);
  EXPECT_THAT(unhiddenAtlases(), ElementsAreArray(current));
  EXPECT_EQ(status(), "找到 " + std::to_string(current.size()) + " 本图集");

  // Toggle and filter text combine: with the toggle checked, "g101" leaves only the 22G editions.
  // Escape clears the text but keeps the toggle, so the earlier list comes back.
  type(QStringLiteral("g101"));
  EXPECT_THAT(unhiddenAtlases(), ElementsAreArray({"22G101-3", "22G101-2", "22G101-1"}));
  EXPECT_EQ(status(), "找到 3 本图集");
  QTest::keyClick(box(), Qt::Key_Escape);
  EXPECT_THAT(unhiddenAtlases(), ElementsAreArray(current)) << "the toggle holds without a text";

  QTest::mouseClick(toggle(), Qt::LeftButton);
  EXPECT_FALSE(toggle()->isChecked());
  EXPECT_THAT(unhiddenAtlases(), ElementsAreArray(everyAtlasBut({})));
  // With the toggle unchecked an older edition can be found by text. Checking the toggle then
  // hides it too, leaving no match and the no-match status.
  type(QStringLiteral("16g101-1"));
  EXPECT_THAT(unhiddenAtlases(), ElementsAreArray({"16G101-1"}));
  EXPECT_EQ(status(), "找到 1 本图集");
  QTest::mouseClick(toggle(), Qt::LeftButton);
  EXPECT_THAT(unhiddenAtlases(), testing::IsEmpty());
  EXPECT_EQ(status(), "没有找到匹配的图集");
}

}  // namespace
}  // namespace quillmoor
