// Several atlases open at once: tabs, the split view and linked turning, in
// the program's own window over the sample atlases.

#include "app/AppState.h"
#include "app/AtlasSelection.h"
#include "app/MainWindowWiring.h"
#include "app/ReadingNavigation.h"
#include "app/TabsWiring.h"
#include "app/WindowRequests.h"
#include "tests/common/MainWindowFixture.h"
#include "catalogue/Catalogue.h"
#include "widgets/catalogue/AtlasInTree.h"
#include "widgets/find/FindBar.h"
#include "widgets/picture/UiPictureShape.h"
#include "widgets/tabs/ViewerTabs.h"
#include "widgets/ui/UiElements.h"
#include "widgets/ui/UiTreeAdapter.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <string>

namespace quillmoor {
namespace {

class TabsWindow : public testing::Test {
 protected:
  // Each test starts from the program's shown main window on its default atlas, 16G101-1, as tab
  // 0.
  void SetUp() override {
    started_ = test::StartShownMainWindow();
    ASSERT_TRUE(started_.state) << started_.error.toStdString();
    window_ = started_.state->mainWindow.get();
  }
  AppState& state() { return *started_.state; }
  ViewerTabs& tabs() { return *state().tabs; }
  // The three boxes are looked up by element name on every call, so they read whatever the focused
  // pane shows now.
  QString pageBoxText() { return FindElementAs<QLineEdit>(window_, element::kPageBox)->text(); }
  QString pageCountText() { return FindElementAs<QLineEdit>(window_, element::kPageCountBox)->text(); }
  QString zoomBoxText() { return FindElementAs<QLineEdit>(window_, element::kZoomBox)->text(); }
  // The tab's atlas by file name alone, e.g. ".../22G101-1.pdf" gives "22G101-1", which is also
  // the form tab titles take.
  QString fileShown(const ViewerTab& tab) {
    return QFileInfo(QString::fromStdString(tab.session().documentPath())).completeBaseName();
  }
  // An atlas of the catalogue in a new tab, at `page`.
  void openInNewTab(const char* code, int page) {
    // The catalogue request runs inside OpenInNewTab, so the atlas lands in a fresh tab rather
    // than replacing the focused one.
    ASSERT_TRUE(OpenInNewTab(state(), [&] { return state().requests->openAtlas(QString::fromUtf8(code), page); }));
    ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  }
  void press(QKeySequence keys) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window_;
    QTest::keySequence(target, keys);
  }
  void clickPane(int pane) {
    UiPictureShape* picture = tabs().paneTab(pane)->picture();
    // The click goes through the window handle at the centre of the pane's picture mapped into
    // window coordinates, so focus moves as for a real click.
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, picture->mapTo(window_, picture->rect().center()));
  }
  // Two panes: the default atlas left, 22G101-1 at page 2 right.
  void splitWithTwoAtlases() {
    openInNewTab("22G101-1", 2);
    // Tab 0 is shown before splitting, so it takes the left pane and the new tab the right.
    tabs().showTab(0);
    tabs().setSplit(true);
    ASSERT_EQ(fileShown(*tabs().paneTab(0)), QStringLiteral("16G101-1"));
    ASSERT_EQ(fileShown(*tabs().paneTab(1)), QStringLiteral("22G101-1"));
  }

  StartupResult started_;
  QWidget* window_ = nullptr;
};

TEST_F(TabsWindow, EachOfThreeTabsKeepsItsOwnPageZoomAndTitle) {
  openInNewTab("22G101-1", 5);
  state().pageView->fitWidth();
  openInNewTab("22G101-2", 3);
  state().pageView->nextPage();
  ASSERT_EQ(tabs().count(), 3);
  EXPECT_EQ(tabs().tabBar()->tabText(1), QStringLiteral("22G101-1"));
  EXPECT_EQ(tabs().tabBar()->tabText(2), QStringLiteral("22G101-2"));
  struct Expected {
    int index;
    const char* file;
    int page;
    int pageCount;
    ZoomMode zoom;
  };
  // The last row comes back to tab 1 after tab 2, checking that page 5 and fit-width survived a
  // switch away. Tab 2 expects page 4 because nextPage followed its opening at 3.
  const Expected expected[] = {{0, "16G101-1", 1, 24, ZoomMode::FitPage},
                               {1, "22G101-1", 5, 25, ZoomMode::FitWidth},
                               {2, "22G101-2", 4, 6, ZoomMode::FitPage},
                               {1, "22G101-1", 5, 25, ZoomMode::FitWidth}};
  for (const Expected& tab : expected) {
    SCOPED_TRACE(tab.file);
    tabs().showTab(tab.index);
    EXPECT_EQ(tabs().tabBar()->currentIndex(), tab.index);
    EXPECT_EQ(fileShown(tabs().focused()), QString::fromUtf8(tab.file));
    EXPECT_EQ(state().pageView->shownPage(), tab.page);
    EXPECT_EQ(pageBoxText(), QString::number(tab.page));
    EXPECT_EQ(pageCountText(), QString::number(tab.pageCount));
    EXPECT_EQ(state().pageView->zoom().mode(), tab.zoom);
    // The zoom box must show the formatted factor actually drawn, not the mode's name.
    EXPECT_EQ(zoomBoxText(), ZoomState::ZoomText(state().pageView->shownZoomFactor()));
    EXPECT_TRUE(window_->windowTitle().startsWith(QString::fromUtf8(tab.file))) << window_->windowTitle().toStdString();
    EXPECT_TRUE(test::WaitUntilPageSettled(state()));
  }
}

// Three tabs, the last one focused (index 2). Ctrl+Tab wraps to 0, and Ctrl+Shift+Backtab wraps
// back to 2.
TEST_F(TabsWindow, TabKeysSwitchRoundAndCloseButNeverTheLastTab) {
  openInNewTab("22G101-1", 1);
  openInNewTab("22G101-2", 1);
  press(QKeySequence(Qt::CTRL | Qt::Key_Tab));
  EXPECT_EQ(tabs().focusedIndex(), 0);  // round from the last
  press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab));
  EXPECT_EQ(tabs().focusedIndex(), 2);
  press(QKeySequence(Qt::CTRL | Qt::Key_W));
  press(QKeySequence(Qt::CTRL | Qt::Key_W));
  // The third Ctrl+W meets the last tab and must leave it open.
  press(QKeySequence(Qt::CTRL | Qt::Key_W));
  ASSERT_EQ(tabs().count(), 1);
  EXPECT_FALSE(tabs().closeTab(0));
  EXPECT_FALSE(fileShown(tabs().focused()).isEmpty());
  // state().session always follows the focused tab's session after closes.
  EXPECT_EQ(state().session, &tabs().focused().session());
}

// Dragging a tab moves it; each tab keeps its atlas under its own name.
TEST_F(TabsWindow, TabsMovedByDragKeepTheirAtlases) {
  openInNewTab("22G101-1", 1);
  openInNewTab("22G101-2", 1);
  // The focused tab, 22G101-2, moves from index 2 to 0 and stays focused there.
  tabs().tabBar()->moveTab(2, 0);
  for (int index = 0; index < tabs().count(); ++index)
    EXPECT_EQ(tabs().tabBar()->tabText(index), fileShown(tabs().tab(index))) << index;
  EXPECT_EQ(tabs().focusedIndex(), 0);
  EXPECT_EQ(fileShown(tabs().focused()), QStringLiteral("22G101-2"));
}

// Closing a tab whose page is still being drawn: its answers go nowhere.
TEST_F(TabsWindow, ClosingATabWhileItsPageRendersLeavesTheOthersWhole) {
  for (int round = 0; round < 3; ++round) {
    // Each round opens a large sheet at page 4 and zooms to 3.0, starting renders, then closes the
    // tab before they arrive.
    ASSERT_TRUE(OpenInNewTab(state(), [&] { return state().requests->openAtlas(QStringLiteral("22G101-3"), 4); }));
    state().pageView->setZoomFactor(3.0);
    tabs().closeFocusedTab();
  }
  ASSERT_EQ(tabs().count(), 1);
  // The tab left must still turn and settle, from page 1 to 2.
  state().pageView->nextPage();
  EXPECT_TRUE(test::WaitUntilPageSettled(state()));
  EXPECT_EQ(state().pageView->shownPage(), 2);
}

// A new tab from the catalogue: Ctrl+double-click, the middle button or the
// context menu; the tab shown before keeps its atlas.
TEST_F(TabsWindow, CatalogueOpensAnAtlasInANewTabThreeWays) {
  QTreeView* tree = state().catalogueTree;
  // The atlas with `code` is made current in the tree, and the centre of its row is returned in
  // viewport coordinates.
  const auto pointOf = [&](const char* code) {
    const Catalogue& catalogue = *state().catalogueModel;
    for (int entry = 0; entry < catalogue.entryCount(); ++entry)
      if (const CatalogueAtlas* atlas = catalogue.atlas(entry); atlas && atlas->code == code)
        EXPECT_TRUE(ShowAtlasInTree(tree, *state().catalogueItems, atlas->id));
    return tree->visualRect(tree->currentIndex()).center();
  };
  const std::pair<const char*, std::function<void(QPoint)>> ways[] = {
      {"ctrl+double-click",
       [&](QPoint at) {
         // Ctrl+double-click is sent through the window handle at the row mapped into window
         // coordinates.
         QTest::mouseDClick(window_->windowHandle(), Qt::LeftButton, Qt::ControlModifier, tree->viewport()->mapTo(window_, at));
       }},
      {"middle button", [&](QPoint at) { QTest::mouseClick(tree->viewport(), Qt::MiddleButton, {}, at); }},
      {"context menu", [&](QPoint at) {
         QTest::mouseClick(window_->windowHandle(), Qt::RightButton, {}, tree->viewport()->mapTo(window_, at));
         auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
         ASSERT_TRUE(menu);
         // The third action of the context menu is expected to be the new-tab entry. Its text is
         // checked first, so a reordered menu fails here rather than clicking something else.
         QAction* inNewTab = menu->actions().value(2);
         ASSERT_TRUE(inNewTab);
         ASSERT_EQ(inNewTab->text(), QStringLiteral("在新标签页中打开"));
         QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(inNewTab).center());
       }},
  };
  int expectedTabs = 1;
  for (const auto& [way, act] : ways) {
    SCOPED_TRACE(way);
    // Tab 0 is focused before each way, so the check that it still shows 16G101-1 covers the tab
    // shown before.
    tabs().showTab(0);
    act(pointOf("22G101-2"));
    ASSERT_EQ(tabs().count(), ++expectedTabs);
    EXPECT_EQ(fileShown(tabs().focused()), QStringLiteral("22G101-2"));
    EXPECT_EQ(fileShown(tabs().tab(0)), QStringLiteral("16G101-1"));
  }
}

// In a split, the window's keys and boxes act on the pane clicked last.
TEST_F(TabsWindow, KeysAndPageBoxActOnTheFocusedPaneOnly) {
  splitWithTwoAtlases();
  // Clicking the right pane makes it the focused one, and the boxes switch to its page 2 of 25.
  clickPane(1);
  ASSERT_EQ(tabs().focusedPane(), 1);
  EXPECT_EQ(pageBoxText(), QStringLiteral("2"));
  EXPECT_EQ(pageCountText(), QStringLiteral("25"));
  // PageDown turns only the right pane, 2 to 3.
  press(QKeySequence(Qt::Key_PageDown));
  EXPECT_EQ(tabs().paneTab(1)->view().shownPage(), 3);
  EXPECT_EQ(tabs().paneTab(0)->view().shownPage(), 1);
  EXPECT_EQ(pageBoxText(), QStringLiteral("3"));
  clickPane(0);
  EXPECT_EQ(pageBoxText(), QStringLiteral("1"));
  EXPECT_EQ(pageCountText(), QStringLiteral("24"));
  auto* box = FindElementAs<QLineEdit>(window_, element::kPageBox);
  box->setFocus();
  // The page box now acts on the left pane, which the last click focused.
  box->setText(QStringLiteral("7"));
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(tabs().paneTab(0)->view().shownPage(), 7);
  EXPECT_EQ(tabs().paneTab(1)->view().shownPage(), 3);
  // F6 goes back to one pane, the focused tab in it; the other stays open.
  press(QKeySequence(Qt::Key_F6));
  EXPECT_FALSE(tabs().isSplit());
  EXPECT_EQ(tabs().count(), 2);
  EXPECT_EQ(fileShown(*tabs().paneTab(0)), QStringLiteral("16G101-1"));
}

TEST_F(TabsWindow, SplittingOneAtlasShowsItAgainAtTheSamePlace) {
  // F6 on a single tab opens the same atlas in a second tab at the same page, with a session of
  // its own.
  state().pageView->turnToPage(6);
  press(QKeySequence(Qt::Key_F6));
  ASSERT_TRUE(tabs().isSplit());
  ASSERT_EQ(tabs().count(), 2);
  EXPECT_EQ(fileShown(*tabs().paneTab(1)), QStringLiteral("16G101-1"));
  EXPECT_EQ(tabs().paneTab(1)->view().shownPage(), 6);
  EXPECT_NE(&tabs().paneTab(1)->session(), &tabs().paneTab(0)->session());
}

// Linked, a page turned in one pane turns the other by as many, within its
// atlas; unlinked, the other stays.
TEST_F(TabsWindow, LinkedPanesTurnTogether) {
  splitWithTwoAtlases();
  tabs().setLinked(true);
  PageView& left = tabs().paneTab(0)->view();
  PageView& right = tabs().paneTab(1)->view();
  left.nextPage();
  left.nextPage();
  // The right pane started at 2, so two turns of the left bring it to 4.
  EXPECT_EQ(right.shownPage(), 4);
  right.turnToPage(16);  // 12 on
  EXPECT_EQ(left.shownPage(), 15);
  right.turnToPage(1);  // 15 back: the left one stops at its first page
  EXPECT_EQ(left.shownPage(), 1);
  tabs().setLinked(false);
  left.nextPage();
  EXPECT_EQ(right.shownPage(), 1);
}

// Back and forward belong to the tab: a jump in one is not walked in another.
TEST_F(TabsWindow, EachTabHasItsOwnHistory) {
  // Opening an atlas in the same tab puts a step in that tab's history.
  ASSERT_TRUE(state().requests->openAtlas(QStringLiteral("22G101-1"), 3));
  EXPECT_TRUE(state().navigation->canGoBack());
  openInNewTab("22G101-2", 2);
  // The new tab starts with no history of its own.
  EXPECT_FALSE(state().navigation->canGoBack());
  tabs().showTab(0);
  EXPECT_TRUE(state().navigation->canGoBack());
  EXPECT_TRUE(state().navigation->back());
  EXPECT_EQ(fileShown(tabs().focused()), QStringLiteral("16G101-1"));
  EXPECT_EQ(fileShown(tabs().tab(1)), QStringLiteral("22G101-2"));
}

// The find bar's text is the tab's: it comes back with the tab, and the
// tab's page stays where it was.
TEST_F(TabsWindow, FindTextComesBackWithItsTab) {
  // The search text belongs to tab 0. Coming back to it reopens the bar with the text and runs the
  // search again, without moving the page.
  state().findBar->findText(QStringLiteral("钢筋"));
  openInNewTab("22G101-2", 2);
  EXPECT_FALSE(state().findBar->isOpen());
  tabs().showTab(0);
  const int page = state().pageView->shownPage();
  EXPECT_TRUE(state().findBar->isOpen());
  EXPECT_EQ(state().findBar->text(), QStringLiteral("钢筋"));
  QSignalSpy finished(state().findBar.get(), &FindBar::searchFinished);
  ASSERT_TRUE(finished.wait(60'000));
  EXPECT_EQ(state().pageView->shownPage(), page);
  EXPECT_GT(state().findBar->hitCount(), 0);
}

}  // namespace
}  // namespace quillmoor
