// Every tab's pictures share one budget: two panes zoomed into large sheets
// stay within it, and a closed tab's pictures are let go.

#include "tests/common/TestSupport.h"
#include "widgets/picture/UiPictureShape.h"
#include "widgets/tabs/ViewerTabs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace quillmoor {
namespace {

constexpr qint64 kSmallBudget = 24LL * 1024 * 1024;

class TabPictures : public testing::Test {
 protected:
  // The picture takes the column's stretch, so it fills most of the 1400 x 900 window with the
  // page box under it. The layout parents both to window_, and ViewerTabs gets them with the one
  // budget shared by every tab's pictures.
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(window_.get());
    auto* picture = new UiPictureShape;
    column->addWidget(picture, 1);
    box_ = new QLineEdit;
    column->addWidget(box_);
    tabs_ = std::make_unique<ViewerTabs>(QString(), picture, box_, kSmallBudget);
    window_->resize(1400, 900);
    window_->show();
  }
  // tabs_ goes first: it holds the picture and box that window_ owns and deletes, so the reverse
  // order would leave it pointing at freed widgets.
  void TearDown() override {
    tabs_.reset();
    window_.reset();
  }
  // A catalogue code to its file under the program directory, "22G101-1" becoming
  // atlases/22G101-1.pdf there.
  static std::string Atlas(const char* code) {
    return QDir(test::programDir()).filePath(QStringLiteral("atlases/%1.pdf").arg(QString::fromUtf8(code))).toStdString();
  }
  // A failed ASSERT_EQ here only returns from this helper, so the calling test goes on with the
  // tab as it is.
  void open(ViewerTab& tab, const char* code, int page) {
    ASSERT_EQ(tab.session().openDocument(Atlas(code)), PdfOpenStatus::Opened);
    tab.view().showPage(page);
  }
  // True at once if already settled, else after up to 60 s of waiting for pageSettled. A timed-out
  // wait still counts when the view has settled by then.
  static bool Settles(PageView& view) {
    if (view.isSettled()) return true;
    QSignalSpy settled(&view, &PageView::pageSettled);
    return settled.wait(60'000) || view.isSettled();
  }

  std::unique_ptr<QWidget> window_;
  QLineEdit* box_ = nullptr;
  std::unique_ptr<ViewerTabs> tabs_;
};

// Both panes at zoom 4.0 turn four pages each. After every settled page the bytes of all tabs'
// pictures together stay within kSmallBudget, and at the end some picture is still kept.
TEST_F(TabPictures, TwoPanesZoomedIntoSheetsStayWithinTheBudget) {
  open(tabs_->focused(), "22G101-1", 1);
  open(tabs_->openTab(), "22G101-3", 2);
  tabs_->setSplit(true);
  ASSERT_TRUE(tabs_->isSplit());
  for (int pane = 0; pane < 2; ++pane) tabs_->paneTab(pane)->view().setZoomFactor(4.0);
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    for (int pane = 0; pane < 2; ++pane) {
      PageView& view = tabs_->paneTab(pane)->view();
      view.nextPage();
      ASSERT_TRUE(Settles(view));
      EXPECT_LE(tabs_->pictures().bytes(), kSmallBudget);
    }
  }
  EXPECT_GT(tabs_->pictures().bytes(), 0);
}

// Once the second tab is focused, the first is out of sight. Closing the second lowers the shared
// bytes below what both held, and brings the first back into sight as the only tab.
TEST_F(TabPictures, AClosedTabLetsItsPicturesGoAndTabsOutOfSightDrawNothing) {
  open(tabs_->focused(), "22G101-1", 1);
  ASSERT_TRUE(Settles(tabs_->focused().view()));
  ViewerTab& second = tabs_->openTab();
  open(second, "22G101-2", 1);
  ASSERT_TRUE(Settles(second.view()));
  const qint64 withBoth = tabs_->pictures().bytes();
  EXPECT_FALSE(tabs_->tab(0).view().inSight());
  ASSERT_TRUE(tabs_->closeTab(1));
  EXPECT_LT(tabs_->pictures().bytes(), withBoth);
  EXPECT_TRUE(tabs_->focused().view().inSight());
  EXPECT_EQ(tabs_->count(), 1);
}

}  // namespace
}  // namespace quillmoor
