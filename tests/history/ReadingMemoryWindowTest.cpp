// The reading memory on the real main window: the 最近 menu lists the atlases
// read newest first and takes one back to its page, zoom and scroll
// position; a bookmark of the place shown lands in the 收藏 tab and opens
// there as a jump; a store that cannot be written or is damaged is said in
// the status line and the program goes on.

#include "app/ReadingMemory.h"
#include "app/ReadingMemoryWiring.h"
#include "app/ReadingNavigation.h"
#include "app/StatusLine.h"
#include "app/WindowRequests.h"
#include "tests/common/TestSupport.h"
#include "tests/viewer/ShownWindowTest.h"
#include "user/UserStore.h"
#include "widgets/bookmarks/BookmarkTreeModel.h"
#include "widgets/bookmarks/BookmarksPanel.h"
#include "widgets/bookmarks/RecentMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

#include <string>

namespace quillmoor {
namespace {

class ReadingMemoryWindow : public test::ShownWindowTest {
 protected:
  std::string shownCode() {
    return QFileInfo(QString::fromStdString(state().session->documentPath())).completeBaseName().toStdString();
  }
  void open(const char* code, int page) {
    ASSERT_TRUE(state().requests->openAtlas(QString::fromLatin1(code), page)) << code;
    ASSERT_TRUE(test::WaitUntilPageSettled(state())) << code;
  }
  // The 收藏 tab, chosen: it lists the bookmarks from then on.
  void showBookmarksTab() {
    auto* tabs = window()->findChild<QTabWidget*>(QStringLiteral("sideTabs"));
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentWidget(window()->findChild<QWidget*>(QStringLiteral("bookmarksTab")));
  }
  QMenu* poppedRecentMenu() {
    state().recentMenu->popUp();
    QMenu* menu = state().recentMenu->menu();
    if (menu) menu->hide();
    return menu;
  }
};

TEST_F(ReadingMemoryWindow, RecentMenuTakesAnAtlasBackToWhereItWasLeft) {
  open("22G101-1", 5);
  view().setZoomFactor(2.0);
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  picture()->setScrollOffset(QPoint(40, 300));
  const ReadingPlace left = view().readingPlace();
  ASSERT_EQ(left.zoom, PlaceZoom::Factor);
  ASSERT_GT(left.top, 0.0);
  open("22G101-2", 2);

  QMenu* menu = poppedRecentMenu();
  ASSERT_NE(menu, nullptr);
  const QList<QAction*> entries = menu->actions();
  ASSERT_GE(entries.size(), 3);
  EXPECT_TRUE(entries[0]->text().startsWith(QStringLiteral("22G101-2 "))) << entries[0]->text().toStdString();
  EXPECT_TRUE(entries[1]->text().startsWith(QStringLiteral("22G101-1 "))) << entries[1]->text().toStdString();
  EXPECT_TRUE(entries[2]->text().startsWith(QStringLiteral("16G101-1 "))) << entries[2]->text().toStdString();

  entries[1]->trigger();
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  EXPECT_EQ(shownCode(), "22G101-1");
  const ReadingPlace back = view().readingPlace();
  EXPECT_EQ(back.page, 5);
  EXPECT_EQ(back.zoom, PlaceZoom::Factor);
  EXPECT_DOUBLE_EQ(back.zoomFactor, 2.0);
  EXPECT_NEAR(back.left, left.left, 0.01);
  EXPECT_NEAR(back.top, left.top, 0.01);
  // A jump: back returns to the atlas chosen from.
  ASSERT_TRUE(state().navigation->back());
  EXPECT_EQ(shownCode(), "22G101-2");
}

TEST_F(ReadingMemoryWindow, ABookmarkOfThePlaceShownIsListedAndOpensThere) {
  open("22G101-1", 3);
  const QString proposed = ProposedBookmarkName(state());
  EXPECT_FALSE(proposed.isEmpty());
  ASSERT_TRUE(BookmarkShownPlace(state(), proposed.toStdString(), "柱纵筋连接").has_value());

  const BookmarkTreeModel& model = state().bookmarksPanel->model();
  EXPECT_EQ(model.rowCount(), 0) << "filled only once the tab is shown";
  showBookmarksTab();
  ASSERT_EQ(model.rowCount(), 1);  // one atlas
  const QModelIndex mark = model.index(0, 0, model.index(0, 0));
  ASSERT_NE(model.bookmarkAt(mark), nullptr);
  EXPECT_EQ(model.bookmarkAt(mark)->name, proposed.toStdString());
  EXPECT_EQ(model.bookmarkAt(mark)->atlas.code, "22G101-1");

  open("22G101-2", 1);
  QTreeView* tree = state().bookmarksPanel ? FindElementAs<QTreeView>(window(), element::kBookmarkTree) : nullptr;
  ASSERT_NE(tree, nullptr);
  tree->setCurrentIndex(mark);
  emit tree->doubleClicked(mark);
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  EXPECT_EQ(shownCode(), "22G101-1");
  EXPECT_EQ(state().session->currentPage(), 3);
}

// The store the window keeps is a real file under the user's data
// directory (a temporary one in tests), and what was read is in it once
// the window has written what waited.
TEST_F(ReadingMemoryWindow, WhatWasReadIsInTheStoreFile) {
  open("22G101-3", 4);
  state().memory->writePending();
  UserStore reopened(DefaultUserStorePath());
  ASSERT_TRUE(reopened.isOnDisk());
  const std::vector<RecentAtlas> recent = reopened.recentAtlases();
  ASSERT_FALSE(recent.empty());
  EXPECT_EQ(recent.front().atlas.code, "22G101-3");
  EXPECT_EQ(recent.front().place.page, 4);
}

struct StoreCase {
  const char* name;
  void (*prepare)(const QString& dataHome);
  const char* statusStart;
};

void UnwritableHome(const QString& dataHome) {
  // A file where the directory would be: nothing can be made under it.
  QFile blocker(dataHome + QStringLiteral("/quillmoor"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
}

void DamagedStore(const QString& dataHome) {
  ASSERT_TRUE(QDir(dataHome).mkpath(QStringLiteral("quillmoor")));
  QFile store(dataHome + QStringLiteral("/quillmoor/reading.sqlite"));
  ASSERT_TRUE(store.open(QIODevice::WriteOnly));
  store.write(QByteArray(8192, '\x5a'));
}

// The program starts and works with what it has, and says what happened.
TEST(ReadingMemoryStore, AStoreThatCannotBeUsedIsSaidAndTheWindowGoesOn) {
  const StoreCase cases[] = {
      {"unwritable", UnwritableHome, "无法保存阅读记录："},
      {"damaged", DamagedStore, "阅读记录已损坏，已另存为 "},
  };
  const QByteArray before = qgetenv("XDG_DATA_HOME");
  for (const StoreCase& c : cases) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    c.prepare(home.path());
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    StartupResult started = test::StartShownMainWindow();
    qputenv("XDG_DATA_HOME", before);
    ASSERT_TRUE(started.state) << c.name;
    AppState& state = *started.state;
    EXPECT_EQ(StatusText(state.mainWindow.get()).rfind(c.statusStart, 0), 0u)
        << c.name << ": " << StatusText(state.mainWindow.get());
    // Bookmarks still work for the session.
    auto* tabs = state.mainWindow->findChild<QTabWidget*>(QStringLiteral("sideTabs"));
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentWidget(state.mainWindow->findChild<QWidget*>(QStringLiteral("bookmarksTab")));
    EXPECT_TRUE(BookmarkShownPlace(state, "本次", "").has_value()) << c.name;
    EXPECT_EQ(state.bookmarksPanel->model().rowCount(), 1) << c.name;
  }
}

}  // namespace
}  // namespace quillmoor
