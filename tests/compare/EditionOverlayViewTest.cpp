// The view of what changed: its legend, the overlay fitted to its width, the
// lines each page alone holds, and the messages in place of either.

#include "widgets/compare/EditionOverlayView.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QTest>

namespace quillmoor {
namespace {

// Shows a real EditionOverlayView at 800x600, so the isVisible checks reflect what is on screen.
// The helpers find its parts by object name, so a renamed child widget makes findChild return
// nullptr here.
class OverlayViewFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    view_.resize(800, 600);
    view_.show();
    // The tests start only once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
  }

  QListWidget* list() const { return view_.findChild<QListWidget*>(QStringLiteral("textDifferences")); }
  QLabel* listMessage() const { return view_.findChild<QLabel*>(QStringLiteral("textDifferencesMessage")); }
  QLabel* pictureMessage() const { return view_.findChild<QLabel*>(QStringLiteral("overlayMessage")); }
  QLabel* picture() const { return view_.findChild<QLabel*>(QStringLiteral("overlayPicture")); }

  // Collects the rows in display order, including the kind prefix the view puts on each row.
  QStringList listed() const {
    QStringList lines;
    for (int row = 0; row < list()->count(); ++row) lines << list()->item(row)->text();
    return lines;
  }

  // A successful result: a 2000x1000 white picture, whose 2:1 ratio the fitted pixmap must keep,
  // and textsRead set, so the list is shown instead of the unreadable-text message.
  static PageChanges Drawn(std::vector<TextDifference> differences) {
    PageChanges changes;
    changes.overlay.picture = QImage(2000, 1000, QImage::Format_RGB32);
    changes.overlay.picture.fill(Qt::white);
    changes.textsRead = true;
    changes.differences = std::move(differences);
    return changes;
  }

  EditionOverlayView view_;
};

TEST_F(OverlayViewFixture, ShowsTheLegend) {
  QStringList legend;
  for (const QLabel* label : view_.findChild<QWidget*>(QStringLiteral("overlayLegend"))->findChildren<QLabel*>())
    legend << label->text();
  EXPECT_EQ(legend, (QStringList{"红：仅旧版", "蓝：仅新版", "黑：两版相同"}));
}

TEST_F(OverlayViewFixture, ListsTheLinesEachPageAloneHoldsAndFitsThePicture) {
  // The removed line is expected with the 删除 prefix and the added line with 新增, in the order
  // given.
  view_.showChanges(Drawn({{TextDifference::Kind::Removed, "锚固长度 40d"},
                           {TextDifference::Kind::Added, "锚固长度 35d"}}));
  EXPECT_TRUE(list()->isVisible());
  EXPECT_FALSE(listMessage()->isVisible());
  EXPECT_EQ(listed(), (QStringList{"删除：锚固长度 40d", "新增：锚固长度 35d"}));
  EXPECT_TRUE(picture()->isVisible());
  const QPixmap shown = picture()->pixmap();
  ASSERT_FALSE(shown.isNull());
  // Uses the device-independent size so the check still holds on high-DPI screens, where the pixel
  // width can exceed the widget width.
  EXPECT_LE(shown.deviceIndependentSize().width(), picture()->width());
  // The 2000x1000 source is 2:1, so a pixmap 780 wide must be about 390 high; the tolerance of 2
  // allows for rounding.
  EXPECT_NEAR(shown.height() * 2.0, shown.width(), 2.0);
}

TEST_F(OverlayViewFixture, SaysWhenBothPagesHoldTheSameText) {
  // Shows a result with rows first, so the second call must clear the old rows and not just hide
  // the list.
  view_.showChanges(Drawn({{TextDifference::Kind::Added, "旧的一行"}}));
  view_.showChanges(Drawn({}));
  EXPECT_FALSE(list()->isVisible());
  EXPECT_TRUE(listMessage()->isVisible());
  EXPECT_EQ(listMessage()->text(), QStringLiteral("两页文字相同"));
  EXPECT_EQ(list()->count(), 0);
}

TEST_F(OverlayViewFixture, SaysWhyThereIsNoPicture) {
  // A default PageChanges leaves textsRead unset, so the text side shows its unreadable message
  // next to the picture's failure message.
  PageChanges changes;
  changes.overlay.failure = OverlayFailure::NewerNotOpened;
  view_.showChanges(changes);
  EXPECT_TRUE(pictureMessage()->isVisible());
  EXPECT_EQ(pictureMessage()->text(), QStringLiteral("新版图集无法打开"));
  EXPECT_TRUE(view_.picture().isNull());
  EXPECT_EQ(listMessage()->text(), QStringLiteral("无法读取页面文字"));
}

}  // namespace
}  // namespace quillmoor
