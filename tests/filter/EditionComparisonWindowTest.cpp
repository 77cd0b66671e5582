// Comparing an older edition with the newest in the real main window over the
// sample catalogue, whose 22G101-1 revises 16G101-1: its pages 1 to 10 hold
// the same details, 11 to 14 come at 15 to 18 (13 revised at 17), 15 to 17
// were dropped, 18 to 24 come at 19 to 25, and 11 to 14 of 22G101-1 are new.

#include "app/AppState.h"
#include "app/AtlasSelection.h"
#include "app/EditionComparison.h"
#include "app/MainWindowWiring.h"
#include "app/StatusLine.h"
#include "catalogue/Catalogue.h"
#include "tests/common/MainWindowFixture.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "widgets/compare/EditionOverlayView.h"
#include "widgets/tabs/ViewerTabs.h"
#include "widgets/ui/UiElements.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <string>

namespace quillmoor {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Upper bound for waiting on the comparison's signals when they were not already emitted during
// the click.
constexpr int kWaitMs = 60'000;

// Each test starts its own shown main window. SetUp stops early if the EditionComparison object or
// either button beside the status line is missing.
class EditionComparisonWindow : public testing::Test {
 protected:
  void SetUp() override {
    started_ = test::StartShownMainWindow();
    ASSERT_TRUE(started_.state) << started_.error.toStdString();
    window_ = started_.state->mainWindow.get();
    comparison_ = window_->findChild<EditionComparison*>();
    ASSERT_TRUE(comparison_) << "no comparison wired";
    ASSERT_TRUE(compareButton() && overlayButton()) << "no buttons beside the status line";
  }
  void TearDown() override { test::SettleClearButtonFades(window_); }

  AppState& state() { return *started_.state; }
  ViewerTabs& tabs() { return *state().tabs; }
  QToolButton* compareButton() { return FindElementAs<QToolButton>(window_, element::kCompareEditionsButton); }
  QToolButton* overlayButton() { return FindElementAs<QToolButton>(window_, element::kOverlayEditionsButton); }
  std::string status() { return StatusText(window_); }

  // Returns the id of the first atlas in tree order with that code, or records a failure and
  // returns an empty id.
  std::string idOf(const std::string& code) {
    const Catalogue& model = state().catalogueItems->catalogue();
    for (int entry : model.treeOrder())
      if (const CatalogueAtlas* atlas = model.atlas(entry); atlas && atlas->code == code) return atlas->id;
    ADD_FAILURE() << "no atlas " << code;
    return {};
  }
  bool open(const std::string& code, int page) { return state().atlasSelection->openAtlas(idOf(code), page); }

  // Compares the focused tab's atlas, shown at `page`, with the newest
  // edition; true once the newer pane followed.
  bool compareAt(int page) {
    // The page is turned before the click so that the comparison starts from it.
    state().pageView->turnToPage(page);
    QSignalSpy followed(comparison_, &EditionComparison::followed);
    QTest::mouseClick(compareButton(), Qt::LeftButton);
    // The spy exists before the click, so a signal emitted during the click is already counted;
    // only otherwise does the test wait.
    return followed.count() > 0 || followed.wait(kWaitMs);
  }
  // Pane 1 holds the newer edition and pane 0 the older one.
  ViewerTab* newerPane() { return tabs().paneTab(1); }
  ViewerTab* olderPane() { return tabs().paneTab(0); }

  StartupResult started_;
  QWidget* window_ = nullptr;
  EditionComparison* comparison_ = nullptr;
};

TEST_F(EditionComparisonWindow, AnOlderEditionOpenedSaysSoAndOffersTheNewest) {
  const struct {
    const char* code;
    const char* newer;  // empty: the newest itself, or of no series
  } cases[] = {{"16G101-1", "22G101-1"}, {"16G101-3", "22G101-3"}, {"22G101-1", ""}, {"18G901-1", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_TRUE(open(c.code, 1));
    const std::string opened = "双击打开，图集文件位于：";
    if (*c.newer) {
      // An older edition's status is "已有新版：" followed by the newer code, then the usual opened
      // text.
      EXPECT_THAT(status(), StartsWith("已有新版：" + std::string(c.newer) + "；" + opened));
      EXPECT_TRUE(compareButton()->isVisible());
      EXPECT_EQ(compareButton()->text(), QStringLiteral("对照新版"));
    } else {
      EXPECT_THAT(status(), StartsWith(opened));
      EXPECT_FALSE(compareButton()->isVisible());
    }
    // The overlay button appears only once a comparison is running.
    EXPECT_FALSE(overlayButton()->isVisible()) << "not comparing yet";
  }
}

TEST_F(EditionComparisonWindow, TheNewestOpensBesideAtTheMatchingPageAndThePanesFollowEachOther) {
  ASSERT_TRUE(open("16G101-1", 1));
  // Page 12 of 16G101-1 lies in 11 to 14, which moved to 15 to 18, so the newer pane shows 16.
  ASSERT_TRUE(compareAt(12));
  ASSERT_TRUE(tabs().isSplit());
  ASSERT_TRUE(newerPane() && olderPane());
  EXPECT_EQ(newerPane()->label.code, QStringLiteral("22G101-1"));
  EXPECT_EQ(&tabs().focused(), olderPane()) << "the older edition keeps the focus";
  EXPECT_EQ(newerPane()->view().shownPage(), 16);
  EXPECT_THAT(status(), HasSubstr("对应 22G101-1 第 16 页"));
  EXPECT_TRUE(overlayButton()->isVisible());

  // Older 20 is in 18 to 24, which moved up by one, giving 21; older 3 gives 3; older 16 was
  // dropped, giving 0; newer 18 maps back to older 14; newer 12 is a new page, giving 0.
  const struct {
    bool inOlder;  // the page is turned in the older pane, else in the newer
    int page;
    int followed;  // the page the other pane shows after; 0: no page matches
    const char* said;
  } turns[] = {{true, 20, 21, "对应 22G101-1 第 21 页"},
               {true, 3, 3, "对应 22G101-1 第 3 页"},
               {true, 16, 0, "22G101-1 中没有与本页对应的页"},
               {false, 18, 14, "对应 16G101-1 第 14 页"},
               {false, 12, 0, "16G101-1 中没有与本页对应的页"}};
  for (const auto& t : turns) {
    SCOPED_TRACE(t.page);
    ViewerTab* turned = t.inOlder ? olderPane() : newerPane();
    ViewerTab* other = t.inOlder ? newerPane() : olderPane();
    const int before = other->view().shownPage();
    QSignalSpy followed(comparison_, &EditionComparison::followed);
    turned->view().turnToPage(t.page);
    // Each turn emits exactly one followed signal, whose argument is the page that was followed.
    ASSERT_EQ(followed.count(), 1);
    EXPECT_EQ(followed.at(0).at(0).toInt(), t.followed);
    // When no page matches, the other pane stays where it was.
    EXPECT_EQ(other->view().shownPage(), t.followed > 0 ? t.followed : before);
    EXPECT_THAT(status(), HasSubstr(t.said));
  }
}

TEST_F(EditionComparisonWindow, TheOverlayShowsTheRevisedDetailAndGoesWithTheComparison) {
  ASSERT_TRUE(open("16G101-1", 1));
  // Older page 13 was revised at newer page 17, so the overlay has differences to show.
  ASSERT_TRUE(compareAt(13));
  ASSERT_EQ(newerPane()->view().shownPage(), 17);
  QSignalSpy shown(comparison_, &EditionComparison::overlayShown);
  QTest::mouseClick(overlayButton(), Qt::LeftButton);
  ASSERT_TRUE(comparison_->isOverlaid());
  ASSERT_TRUE(shown.count() > 0 || shown.wait(kWaitMs));
  EditionOverlayView* view = comparison_->overlayView();
  EXPECT_TRUE(view->isVisible());
  EXPECT_FALSE(newerPane()->picture()->isVisible()) << "the overlay covers the newer pane";
  const QImage picture = view->picture();
  ASSERT_FALSE(picture.isNull());
  // Counts clearly red and clearly blue pixels, using a channel above 200 with the other below 80.
  // Per the messages, red is what only the older edition draws and blue what only the newer draws.
  int red = 0, blue = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb pixel = picture.pixel(x, y);
      red += qRed(pixel) > 200 && qBlue(pixel) < 80;
      blue += qBlue(pixel) > 200 && qRed(pixel) < 80;
    }
  EXPECT_GT(red, 50) << "what only the older draws";
  EXPECT_GT(blue, 50) << "what only the newer draws";

  // A second click turns the overlay off, and the newer pane's picture is visible again.
  QTest::mouseClick(overlayButton(), Qt::LeftButton);
  EXPECT_FALSE(comparison_->isOverlaid());
  EXPECT_TRUE(newerPane()->picture()->isVisible());

  QTest::mouseClick(overlayButton(), Qt::LeftButton);
  ASSERT_TRUE(comparison_->isOverlaid());
  // With the overlay on again, closing the newer tab must end both the comparison and the overlay,
  // and hide the button.
  ASSERT_TRUE(tabs().closeTab(tabs().indexOf(*newerPane())));
  EXPECT_FALSE(comparison_->isComparing()) << "closing a tab ends the comparison";
  EXPECT_FALSE(comparison_->isOverlaid());
  EXPECT_FALSE(overlayButton()->isVisible());
}

}  // namespace
}  // namespace quillmoor
