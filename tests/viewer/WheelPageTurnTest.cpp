// The wheel past a page's edge turns the page in the program's main window on
// the default sample atlas: zoomed and at fit page, at the atlas's ends, and
// with a flick's many steps. The steps carry chosen timestamps, so the pause
// at the edge is measured on the events' own clock, not on the test's speed.

#include "widgets/ui/UiElements.h"
#include "widgets/picture/UiPictureShape.h"
#include "widgets/picture/WheelEdgePause.h"
#include "tests/viewer/ShownWindowTest.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QWheelEvent>

#include <ostream>
#include <string>

namespace quillmoor {
namespace {

constexpr int kNotchDown = -120;
constexpr int kNotchUp = 120;
constexpr quint64 kFlickInterval = 16;  // ms between a flick's steps

enum class Place { Top, Foot, Elsewhere };

class WheelTurnWindow : public test::ShownWindowTest {
 protected:
  int lastPage() { return state().session->pageCount(); }
  QString pageBoxText() { return FindElementAs<QLineEdit>(window(), element::kPageBox)->text(); }
  void settle() { ASSERT_TRUE(test::WaitUntilPageSettled(state())); }
  // The page area's own idea of its scroll range's end: where scrollToFoot
  // puts the page.
  int footOffset() {
    const QPoint kept = picture()->scrollOffset();
    picture()->scrollToFoot();
    const int foot = picture()->scrollOffset().y();
    picture()->setScrollOffset(kept);
    return foot;
  }
  void wheel(int delta, quint64 timestamp, Qt::ScrollPhase phase = Qt::NoScrollPhase) {
    const QPointF at = QRectF(picture()->viewport()).center();
    QWheelEvent event(at, picture()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      phase, false);
    event.setTimestamp(timestamp);
    QApplication::sendEvent(picture(), &event);
  }
  // `steps` wheel steps a flick's interval apart from `start`; the time after
  // the last.
  quint64 flick(int delta, quint64 start, int steps) {
    for (int i = 0; i < steps; ++i) wheel(delta, start + static_cast<quint64>(i) * kFlickInterval);
    return start + static_cast<quint64>(steps) * kFlickInterval;
  }
  Place place() {
    const int y = picture()->scrollOffset().y();
    if (y == 0) return Place::Top;
    return y == footOffset() ? Place::Foot : Place::Elsewhere;
  }
};

struct TurnCase {
  const char* name;
  double zoom;  // 0: fit page
  int from;     // 0: the last page
  Place start;
  int delta;
  int turnBy;  // pages the step turns
  Place end;   // where a zoomed page then stands
  Qt::ScrollPhase phase = Qt::NoScrollPhase;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class WheelTurn : public WheelTurnWindow, public testing::WithParamInterface<TurnCase> {};

TEST_P(WheelTurn, TurnsPastTheEdgeOnly) {
  const TurnCase& c = GetParam();
  ASSERT_GE(lastPage(), 3);
  const int from = c.from > 0 ? c.from : lastPage();
  if (c.zoom > 0) view().setZoomFactor(c.zoom);
  view().turnToPage(from);
  settle();
  const int left = c.zoom > 0 ? 120 : 0;
  picture()->setScrollOffset({left, c.start == Place::Foot ? footOffset() : 0});
  QSignalSpy jumped(&view(), &PageView::jumped);
  QSignalSpy refused(&view(), &PageView::pageRefused);

  wheel(c.delta, 10'000, c.phase);

  const int expected = from + c.turnBy;
  EXPECT_EQ(view().shownPage(), expected);
  EXPECT_EQ(state().session->currentPage(), expected);
  EXPECT_EQ(pageBoxText(), QString::number(expected));
  EXPECT_EQ(jumped.count(), 0) << "a page turn, not a jump";
  EXPECT_EQ(refused.count(), 0) << "nothing is said at the atlas's ends";
  EXPECT_EQ(picture()->isZoomed(), c.zoom > 0);
  if (c.zoom <= 0) return;
  EXPECT_DOUBLE_EQ(view().zoom().factor(), c.zoom) << "a turn keeps the zoom";
  EXPECT_EQ(picture()->scrollOffset().x(), left) << "and the left edge";
  EXPECT_EQ(place(), c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WheelTurn,
    testing::Values(
        TurnCase{"ZoomedFootDownShowsTheNextFromItsTop", 3.0, 2, Place::Foot, kNotchDown, 1, Place::Top},
        TurnCase{"ZoomedTopUpShowsThePreviousFromItsFoot", 3.0, 2, Place::Top, kNotchUp, -1, Place::Foot},
        TurnCase{"ZoomedTopDownScrolls", 3.0, 2, Place::Top, kNotchDown, 0, Place::Elsewhere},
        TurnCase{"ZoomedFootUpScrolls", 3.0, 2, Place::Foot, kNotchUp, 0, Place::Elsewhere},
        TurnCase{"ZoomedLastPageFootStays", 3.0, 0, Place::Foot, kNotchDown, 0, Place::Foot},
        TurnCase{"ZoomedFirstPageTopStays", 3.0, 1, Place::Top, kNotchUp, 0, Place::Top},
        TurnCase{"FitPageDownTurnsToTheNext", 0, 2, Place::Top, kNotchDown, 1, Place::Top},
        TurnCase{"FitPageUpTurnsToThePrevious", 0, 2, Place::Top, kNotchUp, -1, Place::Top},
        TurnCase{"FitPageFirstPageUpStays", 0, 1, Place::Top, kNotchUp, 0, Place::Top},
        TurnCase{"FitPageLastPageDownStays", 0, 0, Place::Top, kNotchDown, 0, Place::Top},
        TurnCase{"TouchpadGlideDoesNotTurn", 0, 2, Place::Top, kNotchDown, 0, Place::Top, Qt::ScrollMomentum}),
    [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

// A flick that brings a zoomed page to its foot stops there for the pause;
// a step after it turns, and the rest of the flick reads on down the next page.
TEST_F(WheelTurnWindow, AFlickStopsAtTheFootForThePause) {
  view().setZoomFactor(3.0);
  view().turnToPage(2);
  settle();
  picture()->setScrollOffset({0, footOffset() - 1});
  const quint64 reached = 50'000;
  wheel(kNotchDown, reached);
  ASSERT_EQ(place(), Place::Foot);
  const quint64 pauseEnd = reached + WheelEdgePause::kPauseMs;
  flick(kNotchDown, reached + kFlickInterval, static_cast<int>(WheelEdgePause::kPauseMs / kFlickInterval) - 1);
  EXPECT_EQ(view().shownPage(), 2) << "steps within the pause after reaching the foot do not turn";
  EXPECT_EQ(place(), Place::Foot);

  wheel(kNotchDown, pauseEnd);
  EXPECT_EQ(view().shownPage(), 3) << "a step after the pause turns";
  EXPECT_EQ(place(), Place::Top);
  wheel(kNotchUp, pauseEnd + kFlickInterval);
  EXPECT_EQ(view().shownPage(), 3) << "a step back up within the pause after the turn stays";
  flick(kNotchDown, pauseEnd + 2 * kFlickInterval, 3);
  EXPECT_EQ(view().shownPage(), 3);
  EXPECT_EQ(place(), Place::Elsewhere) << "the flick goes on down the turned page";
}

// At fit page every step is at the edge: a flick shorter than the pause
// turns one page, not one per step; a step after the pause turns again.
TEST_F(WheelTurnWindow, AFlickAtFitPageTurnsOnePage) {
  ASSERT_GE(lastPage(), 4);
  view().turnToPage(2);
  settle();
  const quint64 start = 80'000;
  const int steps = static_cast<int>(WheelEdgePause::kPauseMs / kFlickInterval);
  flick(kNotchDown, start, steps);
  EXPECT_EQ(view().shownPage(), 3) << "the flick's first step turns, the rest do not";
  flick(kNotchUp, start + steps * kFlickInterval, 1);
  EXPECT_EQ(view().shownPage(), 3) << "nor does a step back within the pause";

  wheel(kNotchDown, start + WheelEdgePause::kPauseMs);
  EXPECT_EQ(view().shownPage(), 4) << "a step after the pause turns";
}

}  // namespace
}  // namespace quillmoor
