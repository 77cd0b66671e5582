// The page strip below the page in the real main window, from a narrow window
// to a wide one: every control is shown whole, within the window, beside the
// others and not over them, with its text fitting.

#include "tests/viewer/ShownWindowTest.h"
#include "widgets/ui/LineEditWidth.h"
#include "widgets/viewer/ZoomState.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolButton>

#include <vector>

namespace quillmoor {
namespace {

constexpr int kWindowHeight = 700;

// The width a line edit has for its text, as it lays its text out.
int TextWidthOf(const QLineEdit* box) {
  QStyleOptionFrame option = LineEditFrameOption(box);
  option.rect = box->contentsRect();
  const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
  constexpr int kLineEditMargin = 2;  // QLineEdit keeps this much free at either side
  return contents.marginsRemoved(box->textMargins()).width() - 2 * kLineEditMargin;
}

// The widest text each box of the strip shows: the highest zoom, a page
// number of four digits.
QString WidestText(const QLineEdit* box) {
  return box->property("elementId").toInt() == element::kZoomBox ? ZoomState::ZoomText(kMaxZoomFactor)
                                                                   : QStringLiteral("9999");
}

class PageStrip : public test::ShownWindowTest, public testing::WithParamInterface<int> {
 protected:
  std::vector<QWidget*> controls() {
    std::vector<QWidget*> found;
    auto* strip = window()->findChild<QFrame*>(QStringLiteral("pageBar"));
    EXPECT_NE(strip, nullptr);
    if (!strip) return found;
    for (QWidget* w : strip->findChildren<QWidget*>())
      if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QLabel*>(w))
        found.push_back(w);
    return found;
  }
  static QString nameOf(const QWidget* w) { return w->objectName(); }
  // Lets every layout the resize set going run to its end.
  static void settleLayout() {
    for (int round = 0; round < 3; ++round) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QCoreApplication::processEvents();
    }
  }
};

TEST_P(PageStrip, EveryControlIsWholeAndApart) {
  window()->resize(GetParam(), kWindowHeight);
  settleLayout();
  ASSERT_EQ(window()->width(), GetParam()) << "the window can be made this narrow";
  const QRect inside = window()->rect();
  const std::vector<QWidget*> all = controls();
  ASSERT_GE(all.size(), 10u);
  std::vector<QRect> places;
  for (QWidget* w : all) {
    const std::string name = nameOf(w).toStdString();
    EXPECT_TRUE(w->isVisibleTo(window())) << name;
    const QRect place(w->mapTo(window(), QPoint(0, 0)), w->size());
    EXPECT_TRUE(inside.contains(place)) << name << " lies outside the window";
    const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
    EXPECT_GE(w->width(), least.width()) << name << " is crushed";
    EXPECT_GE(w->height(), least.height()) << name << " is crushed";
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
      const QString widest = WidestText(box);
      EXPECT_LE(box->fontMetrics().horizontalAdvance(widest), TextWidthOf(box))
          << name << " cuts " << widest.toStdString();
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width()) << name;
    }
    places.push_back(place);
  }
  for (size_t a = 0; a < places.size(); ++a)
    for (size_t b = a + 1; b < places.size(); ++b)
      EXPECT_FALSE(places[a].intersects(places[b]))
          << nameOf(all[a]).toStdString() << " and " << nameOf(all[b]).toStdString() << " overlap";
}

// Narrow, the previous and next buttons show their arrows and keep their
// names as tooltips; given the room again, their words come back.
TEST_F(PageStrip, TurnButtonsDropTheirWordsOnlyWhileNarrow) {
  std::vector<QToolButton*> turns;
  for (int id : {element::kPrevPageButton, element::kNextPageButton})
    turns.push_back(FindElementAs<QToolButton>(window(), id));
  const std::pair<int, bool> steps[] = {{1600, true}, {900, false}, {1200, true}, {1000, false}, {1600, true}};
  for (const auto& [width, words] : steps) {
    window()->resize(width, kWindowHeight);
    settleLayout();
    for (QToolButton* button : turns) {
      EXPECT_EQ(button->toolButtonStyle(), words ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly)
          << nameOf(button).toStdString() << " at " << width;
      EXPECT_FALSE(button->icon().isNull());
      EXPECT_FALSE(button->toolTip().isEmpty());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, PageStrip, testing::Values(900, 1000, 1200, 1360, 1600),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace quillmoor
