// The 最近 menu: its entries newest first with code, title and page, a gone
// file marked and still chosen, and the button and Ctrl+Shift+O of the real
// main window that pop it up.

#include "app/MainWindowWiring.h"
#include "tests/common/TestSupport.h"
#include "tests/shell/ShellFixture.h"
#include "widgets/bookmarks/RecentMenu.h"
#include "widgets/ui/UiElements.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

namespace quillmoor {
namespace {

using ::testing::ElementsAre;

RecentAtlas Recent(const char* code, const char* title, const char* path, int page, std::int64_t readAt) {
  RecentAtlas recent;
  recent.atlas = {code[0] ? std::string("id-") + code : std::string(), code, title, path, {}};
  recent.place.page = page;
  recent.readAt = readAt;
  return recent;
}

// Given in no particular order; the path of 15S412 is gone.
std::vector<RecentAtlas> Sample() {
  return {Recent("15S412", "室外给水排水管道工程", "/gone/15S412.pdf", 7, 200),
          Recent("22G101-1", "混凝土结构施工图平面整体表示方法制图规则和构造详图", "/atlases/22G101-1.pdf", 62, 300),
          Recent("", "", "/home/reader/图纸 A&B.pdf", 1, 100)};
}

RecentMenuActions ActionsChoosing(std::vector<std::string>& chosen) {
  RecentMenuActions actions;
  actions.recent = Sample;
  actions.choose = [&chosen](const RecentAtlas& r) { chosen.push_back(r.atlas.path); };
  actions.fileMissing = [](const ReadAtlas& atlas) { return atlas.path.starts_with("/gone/"); };
  return actions;
}

std::vector<std::string> Texts(const QMenu& menu) {
  std::vector<std::string> texts;
  for (const QAction* action : menu.actions()) texts.push_back(action->text().toStdString());
  return texts;
}

TEST(RecentMenuEntries, NewestFirstWithPageAndTheGoneFileMarked) {
  std::vector<std::string> chosen;
  QMenu menu;
  FillRecentMenu(menu, Sample(), ActionsChoosing(chosen));
  // An "&" of a name is doubled, so that the menu shows it.
  EXPECT_THAT(Texts(menu), ElementsAre("22G101-1 混凝土结构施工图平面整体表示方法制图规则和构造详图 — 第 62 页",
                                       "15S412 室外给水排水管道工程 — 第 7 页（文件不存在）",
                                       "图纸 A&&B.pdf — 第 1 页"));
  // A gone file is chosen all the same: the caller says why it cannot open.
  menu.actions()[1]->trigger();
  menu.actions()[2]->trigger();
  EXPECT_THAT(chosen, ElementsAre("/gone/15S412.pdf", "/home/reader/图纸 A&B.pdf"));
}

TEST(RecentMenuEntries, AnEmptyListSaysSo) {
  QMenu menu;
  FillRecentMenu(menu, {}, {});
  ASSERT_EQ(menu.actions().size(), 1);
  EXPECT_FALSE(menu.actions()[0]->isEnabled());
  EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("没有最近打开的图集"));
}

// The menu is made afresh each time: what was read meanwhile is in it.
TEST(RecentMenuEntries, IsMadeFromTheProviderEachTime) {
  std::vector<RecentAtlas> list = {Recent("16G101-1", "标题", "/a.pdf", 3, 1)};
  RecentMenuActions actions;
  actions.recent = [&list] { return list; };
  actions.fileMissing = [](const ReadAtlas&) { return false; };
  QWidget window;
  window.show();
  RecentMenu recent(nullptr, &window, actions);
  recent.popUp();
  ASSERT_NE(recent.menu(), nullptr);
  EXPECT_THAT(Texts(*recent.menu()), ElementsAre("16G101-1 标题 — 第 3 页"));
  list.push_back(Recent("16G101-2", "楼梯", "/b.pdf", 9, 2));
  recent.popUp();
  EXPECT_THAT(Texts(*recent.menu()), ElementsAre("16G101-2 楼梯 — 第 9 页", "16G101-1 标题 — 第 3 页"));
  recent.menu()->close();
}

class RecentButton : public test::ShellWindowTest {
 protected:
  // The menu popped up by `action`, its entries read and closed again.
  std::vector<std::string> popUpBy(const std::function<void()>& action) {
    std::vector<std::string> texts;
    action();
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      texts = Texts(*menu);
      menu->close();
    }
    return texts;
  }
};

TEST_F(RecentButton, TheButtonAndCtrlShiftOPopTheMenuUp) {
  auto* button = FindElementAs<QToolButton>(window(), element::kRecentButton);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("最近"));
  ASSERT_NE(state().recentMenu, nullptr);
  std::vector<std::string> chosen;
  state().recentMenu->setActions(ActionsChoosing(chosen));
  const auto first = popUpBy([&] { QTest::mouseClick(button, Qt::LeftButton); });
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0], "22G101-1 混凝土结构施工图平面整体表示方法制图规则和构造详图 — 第 62 页");
  const auto second = popUpBy([&] { QTest::keyClick(window(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier); });
  EXPECT_EQ(second, first);
}

}  // namespace
}  // namespace quillmoor
