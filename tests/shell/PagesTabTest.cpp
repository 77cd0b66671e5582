// The 页面 tab of the main window: a click on a page's picture shows the
// page as a jump the history records, and the selection follows the page
// shown, whichever way it came.

#include "app/AppState.h"
#include "app/MainWindowWiring.h"
#include "app/ReadingNavigation.h"
#include "tests/common/MainWindowFixture.h"
#include "tests/shell/ShellFixture.h"
#include "widgets/tabs/ViewerTabs.h"
#include "widgets/thumbnails/ThumbnailModel.h"
#include "widgets/thumbnails/ThumbnailPanel.h"
#include "widgets/ui/UiElements.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListView>
#include <QPixmap>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace quillmoor {
namespace {

class PagesTab : public test::ShellWindowTest {
 protected:
  QListView* showPagesTab() {
    auto* tabs = FindElementAs<QTabWidget>(window(), element::kSideTabs);
    auto* list = FindElementAs<QListView>(window(), element::kThumbnailList);
    if (!tabs || !list) return nullptr;
    for (int index = 0; index < tabs->count(); ++index)
      if (tabs->widget(index)->isAncestorOf(list)) tabs->setCurrentIndex(index);
    QCoreApplication::processEvents();
    return list->isVisible() ? list : nullptr;
  }
  int selectedPage(QListView* list) const { return ThumbnailModel::pageOf(list->currentIndex()); }
};

TEST_F(PagesTab, AClickShowsThePageAsAJumpAndTheSelectionFollows) {
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  QListView* list = showPagesTab();
  ASSERT_NE(list, nullptr);
  ASSERT_GE(state().session->pageCount(), 3);
  EXPECT_EQ(selectedPage(list), state().pageView->shownPage());
  ASSERT_FALSE(state().navigation->canGoBack());

  const QModelIndex third = list->model()->index(2, 0);
  list->scrollTo(third);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(third).center());
  EXPECT_EQ(state().pageView->shownPage(), 3);
  EXPECT_EQ(state().session->currentPage(), 3);
  EXPECT_TRUE(state().navigation->canGoBack()) << "the click is a jump the history records";
  EXPECT_EQ(selectedPage(list), 3);

  ASSERT_TRUE(state().navigation->back());
  EXPECT_EQ(state().pageView->shownPage(), 1);
  EXPECT_EQ(selectedPage(list), 1) << "the selection follows the page shown";
}

// Drawn once the tab is shown; the side panel folded away, nothing more is
// asked for, and unfolded the pictures in view come again.
TEST_F(PagesTab, DrawsWhileShownOnly) {
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  ThumbnailPanel* panel = state().thumbnailPanel.get();
  ASSERT_NE(panel, nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(panel->renderer(), nullptr) << "the tab was never shown";
  QListView* list = showPagesTab();
  ASSERT_NE(list, nullptr);
  QSignalSpy shown(panel, &ThumbnailPanel::thumbnailShown);
  ASSERT_TRUE(shown.wait(60'000));
  EXPECT_TRUE(panel->model().hasThumbnail(1));

  const QModelIndex lastPage = list->model()->index(list->model()->rowCount() - 1, 0);
  list->scrollTo(lastPage);
  QCoreApplication::processEvents();
  click(element::kOutlineToggle);
  ASSERT_FALSE(list->isVisible());
  EXPECT_EQ(panel->pendingCount(), 0) << "folded away, the panel asks for nothing";
  click(element::kOutlineToggle);
  ASSERT_TRUE(list->isVisible());
  for (int round = 0; round < 100 && !panel->model().hasThumbnail(list->model()->rowCount()); ++round)
    shown.wait(600);
  EXPECT_TRUE(panel->model().hasThumbnail(list->model()->rowCount())) << "the last page, in view again";
}

// The pictures are drawn in the look the pages are: chosen dark, the paper of
// page 1's picture comes again dark.
TEST_F(PagesTab, PicturesFollowThePageColours) {
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  ThumbnailPanel* panel = state().thumbnailPanel.get();
  ASSERT_NE(panel, nullptr);
  QSignalSpy shown(panel, &ThumbnailPanel::thumbnailShown);
  ASSERT_NE(showPagesTab(), nullptr);
  const auto paperOfPageOne = [&] {
    for (int round = 0; round < 100 && !panel->model().hasThumbnail(1); ++round) shown.wait(600);
    const QModelIndex first = panel->model().indexOfPage(1);
    const QImage image = panel->model().data(first, Qt::DecorationRole).value<QPixmap>().toImage();
    return image.isNull() ? -1 : qGray(image.pixel(2, 2));
  };
  EXPECT_GT(paperOfPageOne(), 200);
  state().tabs->setLook({.thickHairlines = true, .colours = PageColours::Dark});
  EXPECT_FALSE(panel->model().hasThumbnail(1)) << "the light picture went";
  EXPECT_LT(paperOfPageOne(), 50);
}

}  // namespace
}  // namespace quillmoor
