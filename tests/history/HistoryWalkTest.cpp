// Back and forward on the real main window: walks of jumps (an outline
// entry, a typed page, an atlas opened as a search hit opens it, another
// atlas from the catalogue, Home/End) and of page turns, which are no jumps,
// taken back and forward with Alt+Left/Alt+Right, the mouse's side buttons
// and the page strip's buttons; the atlas, page, zoom and scroll position
// after each step; an atlas whose file has gone.

#include "app/AtlasSelection.h"
#include "app/ReadingNavigation.h"
#include "app/StatusLine.h"
#include "app/WindowRequests.h"
#include "tests/catalogue/CatalogueFixtures.h"
#include "tests/common/TestSupport.h"
#include "tests/viewer/ShownWindowTest.h"
#include "widgets/catalogue/AtlasInTree.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "widgets/ui/UiTreeAdapter.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <string>
#include <vector>

namespace quillmoor {
namespace {

// The sample catalogue's ids.
constexpr char kStairs16Id[] = "3";  // 16G101-2

// How a back or forward step is given: Key sends Alt+Left or Alt+Right to the focused widget,
// Mouse sends the side buttons to the page picture, and Button clicks the strip's back or forward
// button; walk() maps each value to its input.
enum class Walk { Key, Mouse, Button };

// The steps of the tables below drive it from outside.
class HistoryWindow : public test::ShownWindowTest {
 public:
  using ShownWindowTest::picture;
  using ShownWindowTest::state;
  using ShownWindowTest::view;
  using ShownWindowTest::window;

  // Atlases are compared by the shown file's name without its last suffix, so a path ending in
  // 16G101-1.pdf gives "16G101-1"; the sample catalogue's files must therefore be named after
  // their codes.
  std::string atlasCode() const {
    return QFileInfo(QString::fromStdString(started_.state->session->documentPath())).completeBaseName().toStdString();
  }
  int page() { return state().session->currentPage(); }
  QLineEdit* pageBox() { return FindElementAs<QLineEdit>(window(), element::kPageBox); }
  QAbstractButton* button(int id) { return FindElementAs<QAbstractButton>(window(), id); }
  bool backEnabled() { return button(element::kBackButton)->isEnabled(); }
  bool forwardEnabled() { return button(element::kForwardButton)->isEnabled(); }
  // Key clicks go where real keystrokes would land, the focused widget; with nothing focused they
  // fall back to the main window.
  QWidget* keyTarget() { return QApplication::focusWidget() ? QApplication::focusWidget() : window(); }
  // To the widget with the focus, which may keep the page keys.
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(keyTarget(), key, modifiers); }
  // A page key with no widget keeping it: the focus is taken away first.
  void pageKey(Qt::Key key) {
    // With the focus cleared the key reaches the window itself, so a focused widget such as the
    // page box cannot keep PageDown, Home or End.
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    QTest::keyClick(window(), key);
  }

  // The last outline entry, double-clicked; its page.
  int outlineJump() {
    UiTreeAdapter& outline = *state().outlineAdapter;
    // Takes the last top-level row of the outline; the tree is scrolled to it first so that
    // visualRect gives a point inside the viewport for the clicks to hit.
    const QModelIndex entry = outline.index(outline.rowCount() - 1, 0);
    QTreeView* tree = state().outlineTree;
    tree->scrollTo(entry);
    const QPoint at = tree->visualRect(entry).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    // The expected page is read from the entry's "pageno" text, so the outline's own data, not a
    // table value, decides where the jump must land.
    return outline.itemText(outline.itemAt(entry), QStringLiteral("pageno")).toInt();
  }
  void typePage(int number) {
    // The box gets the focus before Return so that the box, not the window, handles the key as a
    // typed page.
    pageBox()->setFocus();
    pageBox()->setText(QString::number(number));
    QTest::keyClick(pageBox(), Qt::Key_Return);
  }
  void openFromCatalogue(const std::string& atlasId) {
    QTreeView* tree = state().catalogueTree;
    // If the atlas cannot be shown in the tree, this ends only the helper, since an ASSERT in a
    // void function returns from that function; the calling test goes on with a failure recorded.
    ASSERT_TRUE(ShowAtlasInTree(tree, *state().catalogueItems, atlasId));
    const QPoint at = tree->visualRect(tree->currentIndex()).center();
    // A double-click is a click, then the second press that makes it double.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
  }
  void walk(bool back, Walk how) {
    switch (how) {
      // Each case returns the result of a void call, so no case falls through to the next; the
      // switch covers every Walk value.
      case Walk::Key: return key(back ? Qt::Key_Left : Qt::Key_Right, Qt::AltModifier);
      case Walk::Mouse:
        // The side buttons are clicked at the picture's centre, on the widget that shows the page.
        return QTest::mouseClick(picture(), back ? Qt::BackButton : Qt::ForwardButton, {}, picture()->rect().center());
      case Walk::Button:
        return QTest::mouseClick(button(back ? element::kBackButton : element::kForwardButton), Qt::LeftButton);
    }
  }
};

// Marks a Step whose page is known only at run time; the loop replaces it with outlinePage, which
// the outline step fills in.
constexpr int kOutlinePage = -1;  // the page of the outline entry jumped to

struct Step {
  const char* what;
  std::function<void(HistoryWindow&)> act;
  const char* atlas;
  int page;
  // 0 expects PlaceZoom::FitPage; any other value expects PlaceZoom::Factor with exactly that
  // factor.
  double zoom;  // a factor; 0 fitted to the page
  bool canGoBack;
  bool canGoForward;
};

class WindowWalk : public HistoryWindow {};

// The table is one walk: each step depends on the history the steps before it built, so steps
// cannot be reordered or run alone.
TEST_F(WindowWalk, JumpsBackAndForward) {
  // Captured by reference in the outline step and read by every later step whose page is
  // kOutlinePage.
  int outlinePage = 0;
  const Step steps[] = {
      {"start", [](HistoryWindow&) {}, "16G101-1", 1, 0, false, false},
      {"outline entry", [&](HistoryWindow& w) { outlinePage = w.outlineJump(); }, "16G101-1", kOutlinePage, 0, true,
       false},
      {"zoom (no jump)", [](HistoryWindow& w) { w.view().setZoomFactor(2.0); }, "16G101-1", kOutlinePage, 2.0, true,
       false},
      {"typed page", [](HistoryWindow& w) { w.typePage(5); }, "16G101-1", 5, 2.0, true, false},
      {"search hit", [](HistoryWindow& w) { w.state().requests->openAtlas(QStringLiteral("22G101-2"), 3); },
       "22G101-2", 3, 0, true, false},
      {"another atlas", [](HistoryWindow& w) { w.openFromCatalogue(kStairs16Id); }, "16G101-2", 1, 0, true, false},
      {"back (Alt+Left)", [](HistoryWindow& w) { w.walk(true, Walk::Key); }, "22G101-2", 3, 0, true, true},
      {"back (mouse)", [](HistoryWindow& w) { w.walk(true, Walk::Mouse); }, "16G101-1", 5, 2.0, true, true},
      {"forward (button)", [](HistoryWindow& w) { w.walk(false, Walk::Button); }, "22G101-2", 3, 0, true, true},
      {"back (button)", [](HistoryWindow& w) { w.walk(true, Walk::Button); }, "16G101-1", 5, 2.0, true, true},
      {"page turn (no jump)", [](HistoryWindow& w) { w.pageKey(Qt::Key_PageDown); }, "16G101-1", 6, 2.0, true, true},
      {"End: a new jump drops the places ahead", [](HistoryWindow& w) { w.pageKey(Qt::Key_End); }, "16G101-1", 24, 2.0,
       true, false},
      {"back to the turned page", [](HistoryWindow& w) { w.walk(true, Walk::Key); }, "16G101-1", 6, 2.0, true, true},
      {"back to the outline's page, at the zoom it was left with", [](HistoryWindow& w) { w.walk(true, Walk::Mouse); },
       "16G101-1", kOutlinePage, 2.0, true, true},
      {"back to the start", [](HistoryWindow& w) { w.walk(true, Walk::Key); }, "16G101-1", 1, 0, false, true},
      {"nothing further back", [](HistoryWindow& w) { w.walk(true, Walk::Key); }, "16G101-1", 1, 0, false, true},
      {"forward (Alt+Right)", [](HistoryWindow& w) { w.walk(false, Walk::Key); }, "16G101-1", kOutlinePage, 2.0, true,
       true},
      {"forward (mouse)", [](HistoryWindow& w) { w.walk(false, Walk::Mouse); }, "16G101-1", 6, 2.0, true, true},
      {"forward to the end", [](HistoryWindow& w) { w.walk(false, Walk::Key); }, "16G101-1", 24, 2.0, true, false},
  };
  // Each step waits for the page to settle, then the session's page, the view's shown page and the
  // page box text must all agree, followed by the zoom and the enabled state of back and forward.
  for (const Step& step : steps) {
    // All steps share one test, so the trace names the step in any failure.
    SCOPED_TRACE(step.what);
    step.act(*this);
    ASSERT_TRUE(test::WaitUntilPageSettled(state()));
    EXPECT_EQ(atlasCode(), step.atlas);
    const int expectedPage = step.page == kOutlinePage ? outlinePage : step.page;
    EXPECT_EQ(page(), expectedPage);
    EXPECT_EQ(view().shownPage(), expectedPage);
    EXPECT_EQ(pageBox()->text(), QString::number(expectedPage));
    const ReadingPlace place = view().readingPlace();
    if (step.zoom == 0) {
      EXPECT_EQ(place.zoom, PlaceZoom::FitPage);
    } else {
      EXPECT_EQ(place.zoom, PlaceZoom::Factor);
      EXPECT_DOUBLE_EQ(place.zoomFactor, step.zoom);
    }
    EXPECT_EQ(backEnabled(), step.canGoBack);
    EXPECT_EQ(forwardEnabled(), step.canGoForward);
  }
  // If the entry were on page 1, the outline steps could not be told apart from the start.
  EXPECT_GT(outlinePage, 1);
}

// What moves the page and whether it is a jump the reader can go back from.
struct Move {
  const char* name;
  std::function<void(HistoryWindow&)> act;
  // Every move starts from page 5, reached by turning pages, so 6 and 4 are one turn each way and
  // 5 means nothing moved.
  int page;  // from page 5
  bool isJump;
};

// gtest prints a parameter through this overload, so failures show the move's name instead of raw
// bytes.
void PrintTo(const Move& move, std::ostream* out) { *out << move.name; }

class Moves : public HistoryWindow, public testing::WithParamInterface<Move> {};

TEST_P(Moves, OnlyJumpsAreRecorded) {
  // Page 5 by turning pages: no history yet.
  for (int turn = 1; turn < 5; ++turn) pageKey(Qt::Key_PageDown);
  ASSERT_EQ(page(), 5);
  ASSERT_FALSE(backEnabled());
  GetParam().act(*this);
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  EXPECT_EQ(page(), GetParam().page);
  EXPECT_EQ(backEnabled(), GetParam().isJump);
  // Checked on the navigation object as well as the button, so the widget state and the history
  // must agree.
  EXPECT_EQ(state().navigation->canGoBack(), GetParam().isJump);
  // Only a jump leaves a place to return to; after the other moves back has nothing to do.
  if (!GetParam().isJump) return;
  walk(true, Walk::Key);
  EXPECT_EQ(page(), 5);
}

// Arrow and page keys and the strip's next and previous buttons turn pages; Alt+arrows with no
// history keep page 5, also with the page box focused; a typed page counts only when it differs
// from the shown one and exists (99 does not); Home and End are jumps to pages 1 and 24.
const Move kMoves[] = {
    {"PageDown", [](HistoryWindow& w) { w.pageKey(Qt::Key_PageDown); }, 6, false},
    {"PageUp", [](HistoryWindow& w) { w.pageKey(Qt::Key_PageUp); }, 4, false},
    {"Right", [](HistoryWindow& w) { w.pageKey(Qt::Key_Right); }, 6, false},
    {"Left", [](HistoryWindow& w) { w.pageKey(Qt::Key_Left); }, 4, false},
    {"Down", [](HistoryWindow& w) { w.pageKey(Qt::Key_Down); }, 6, false},
    {"NextButton", [](HistoryWindow& w) { QTest::mouseClick(w.button(element::kNextPageButton), Qt::LeftButton); },
     6, false},
    {"PreviousButton",
     [](HistoryWindow& w) { QTest::mouseClick(w.button(element::kPrevPageButton), Qt::LeftButton); }, 4, false},
    {"AltLeftTurnsNoPage", [](HistoryWindow& w) { w.key(Qt::Key_Left, Qt::AltModifier); }, 5, false},
    {"AltRightTurnsNoPage", [](HistoryWindow& w) { w.key(Qt::Key_Right, Qt::AltModifier); }, 5, false},
    {"AltLeftInThePageBoxTurnsNoPage",
     [](HistoryWindow& w) {
       w.pageBox()->setFocus();
       QTest::keyClick(w.pageBox(), Qt::Key_Left, Qt::AltModifier);
     },
     5, false},
    {"TypedPage", [](HistoryWindow& w) { w.typePage(12); }, 12, true},
    {"TypedPageShownAlready", [](HistoryWindow& w) { w.typePage(5); }, 5, false},
    {"TypedPageMissing", [](HistoryWindow& w) { w.typePage(99); }, 5, false},
    {"Home", [](HistoryWindow& w) { w.pageKey(Qt::Key_Home); }, 1, true},
    {"End", [](HistoryWindow& w) { w.pageKey(Qt::Key_End); }, 24, true},
};

// Test names come from Move::name, so each name must be unique and valid as a gtest name.
INSTANTIATE_TEST_SUITE_P(Inputs, Moves, testing::ValuesIn(kMoves), [](const auto& info) {
  return std::string(info.param.name);
});

// The outline's entry: its page is read from the outline, not the table.
TEST_F(HistoryWindow, OutlineJumpGoesBackToThePageLeft) {
  // Two turns from page 1 leave page 3, the page that back must return to.
  for (int turn = 1; turn < 3; ++turn) pageKey(Qt::Key_PageDown);
  const int entryPage = outlineJump();
  // An entry on page 3 would be the page already shown, so the double-click would be no jump and
  // back would not move.
  ASSERT_NE(entryPage, 3);
  EXPECT_EQ(page(), entryPage);
  walk(true, Walk::Button);
  EXPECT_EQ(page(), 3);
  walk(false, Walk::Button);
  EXPECT_EQ(page(), entryPage);
}

// Back and forward show the page as it was left: zoom and scroll position,
// in the same atlas and after another.
struct Return {
  const char* name;
  std::function<void(HistoryWindow&)> jump;
};

void PrintTo(const Return& jump, std::ostream* out) { *out << jump.name; }

class ScrollReturn : public HistoryWindow, public testing::WithParamInterface<Return> {};

TEST_P(ScrollReturn, BackShowsThePlaceAsLeft) {
  typePage(2);
  view().setZoomFactor(3.0);
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  // The offset actually taken is read back, and must be positive on both axes, before it is
  // compared after back.
  picture()->setScrollOffset(QPoint(137, 411));
  const QPoint offset = picture()->scrollOffset();
  ASSERT_GT(offset.x(), 0);
  ASSERT_GT(offset.y(), 0);
  const ReadingPlace left = view().readingPlace();
  EXPECT_EQ(left.page, 2);
  // Positive fractions make the later near comparisons test a real scroll place, not the origin.
  EXPECT_GT(left.left, 0.0);
  EXPECT_GT(left.top, 0.0);
  GetParam().jump(*this);
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  // The jump must change the place; otherwise back would find the old place still shown and
  // restore nothing.
  ASSERT_NE(view().readingPlace(), left);
  walk(true, Walk::Key);
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  EXPECT_EQ(atlasCode(), "16G101-1");
  EXPECT_EQ(page(), 2);
  EXPECT_EQ(picture()->scrollOffset(), offset);
  const ReadingPlace shown = view().readingPlace();
  EXPECT_EQ(shown.zoom, PlaceZoom::Factor);
  EXPECT_DOUBLE_EQ(shown.zoomFactor, 3.0);
  // The 1e-3 tolerance allows for rounding when the fractions are turned back into pixel offsets.
  EXPECT_NEAR(shown.left, left.left, 1e-3);
  EXPECT_NEAR(shown.top, left.top, 1e-3);
}

// SameAtlas jumps to page 9 of the same atlas; AnotherAtlas opens page 2 of another, so back must
// reopen 16G101-1 before restoring its place.
const Return kReturns[] = {
    {"SameAtlas", [](HistoryWindow& w) { w.typePage(9); }},
    {"AnotherAtlas", [](HistoryWindow& w) { w.state().requests->openAtlas(QStringLiteral("22G101-2"), 2); }},
};

INSTANTIATE_TEST_SUITE_P(Jumps, ScrollReturn, testing::ValuesIn(kReturns),
                         [](const auto& info) { return std::string(info.param.name); });

// A place shown again keeps the fit-to-width zoom and its scroll position.
TEST_F(HistoryWindow, ShowPlaceRestoresFitWidth) {
  // Low enough for a page fitted to the width to scroll.
  window()->resize(1200, 420);
  // Lets the resize take effect before the page is laid out, so fitWidth works on the new height.
  QCoreApplication::processEvents();
  typePage(4);
  view().fitWidth();
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  picture()->setScrollOffset(QPoint(0, 100));
  const int offset = picture()->scrollOffset().y();
  const ReadingPlace left = view().readingPlace();
  ASSERT_EQ(left.zoom, PlaceZoom::FitWidth);
  ASSERT_GT(left.top, 0.0);
  // Zoom and page are changed first so that showPlace must restore both FitWidth and the scroll
  // position instead of finding them in place.
  view().fitPage();
  view().showPage(7);
  view().showPlace(left);
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  const ReadingPlace shown = view().readingPlace();
  EXPECT_EQ(shown.page, 4);
  EXPECT_EQ(shown.zoom, PlaceZoom::FitWidth);
  EXPECT_NEAR(shown.top, left.top, 1e-3);
  EXPECT_EQ(picture()->scrollOffset().y(), offset);
}

// The entry point of the recent list and the bookmarks: a place of another
// atlas opened as a jump, back returns.
TEST_F(HistoryWindow, OpenPlaceIsAJump) {
  // In ReadingPlace's field order: page 4, a Factor zoom of 1.5, left 0.0, top 0.5.
  const ReadingPlace place{4, PlaceZoom::Factor, 1.5, 0.0, 0.5};
  ASSERT_TRUE(state().navigation->openPlace(HistoryAtlas{kStairs16Id, {}}, place));
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  EXPECT_EQ(atlasCode(), "16G101-2");
  const ReadingPlace shown = view().readingPlace();
  EXPECT_EQ(shown.page, 4);
  EXPECT_EQ(shown.zoom, PlaceZoom::Factor);
  EXPECT_DOUBLE_EQ(shown.zoomFactor, 1.5);
  EXPECT_NEAR(shown.top, 0.5, 0.01);
  const UiTreeAdapter& catalogue = *state().catalogueAdapter;
  // The code column's text is matched by its end, so it may carry more before the code.
  EXPECT_TRUE(catalogue.itemText(catalogue.itemAt(state().catalogueTree->currentIndex()), column::kAtlasCode)
                  .endsWith(QStringLiteral("16G101-2")))
      << "the atlas is chosen in the catalogue tree";
  walk(true, Walk::Key);
  EXPECT_EQ(atlasCode(), "16G101-1");
  EXPECT_EQ(page(), 1);
  // A place that cannot be opened is no jump.
  EXPECT_FALSE(state().navigation->openPlace(HistoryAtlas{"9999", {}}, place));
  EXPECT_EQ(StatusText(window()), "图集ID：9999,该图集不在图集目录中。");
  EXPECT_EQ(atlasCode(), "16G101-1");
  EXPECT_FALSE(backEnabled());
  EXPECT_TRUE(forwardEnabled());
}

// An atlas whose file went after it was read: back says why and stays.
const test::CatalogueTables kGoneCatalogue{
    "sublibid\tsublibname\tupsublibid\n"
    "1\t结构专业\t\n",
    "id\ttitle\tcode\tcode2\tClassID\n"
    "1\t框架、剪力墙、梁、板\t16G101-1\t1\t1\n"
    "2\t板式楼梯\t16G101-2\t2\t1\n",
    "id\t图集所在文件夹\t文件名\n"
    "1\t@DIR@\t16G101-1.pdf\n"
    "2\t@DIR@\tstairs.pdf\n"};

struct Gone {
  const char* name;
  // Either stairs.pdf, the catalogue's file for atlas 2, or a file outside the catalogue.
  const char* file;  // in the catalogue: stairs.pdf
  // The test replaces "@FILE@" with the full path of the removed file before comparing with the
  // status line.
  const char* status;  // "@FILE@" for the file gone
};

void PrintTo(const Gone& gone, std::ostream* out) { *out << gone.name; }

class GoneAtlas : public testing::TestWithParam<Gone> {
 protected:
  void SetUp() override {
    // A catalogue of its own in which atlas 2 is stored as stairs.pdf rather than under its code.
    dir_ = test::MakeCatalogueDir("history", kGoneCatalogue);
    ASSERT_TRUE(QFile::copy(test::programDir() + "/" + kDefaultAtlasName, dir_ + "/" + kDefaultAtlasName));
    // The file to be removed starts present so that it can be opened and recorded in the history.
    ASSERT_TRUE(QFile::copy(test::programDir() + "/atlases/16G101-2.pdf", gone()));
    started_ = test::StartShownMainWindow(dir_);
    ASSERT_TRUE(started_.state) << started_.error.toStdString();
  }
  QString gone() const { return dir_ + "/" + GetParam().file; }
  // Decides by file name whether the file is opened through the catalogue by id or as a file
  // outside it.
  bool inCatalogue() const { return QFileInfo(gone()).fileName() == QStringLiteral("stairs.pdf"); }
  AppState& state() { return *started_.state; }

  QString dir_;
  StartupResult started_;
};

TEST_P(GoneAtlas, BackSaysWhyAndStays) {
  WindowRequests& requests = *state().requests;
  ASSERT_TRUE(inCatalogue() ? requests.openAtlas(QStringLiteral("16G101-2"), 3) : requests.openFile(gone(), 3));
  ASSERT_EQ(state().navigation->shownAtlas().isOutside(), !inCatalogue());
  // This second open is the jump whose back step targets the file about to be removed.
  ASSERT_TRUE(requests.openAtlas(QStringLiteral("16G101-1"), 7));
  ASSERT_TRUE(QFile::remove(gone()));
  QWidget* window = state().mainWindow.get();
  QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
  std::string expected = GetParam().status;
  // 6 is the length of "@FILE@"; the status text of every case must contain it.
  expected.replace(expected.find("@FILE@"), 6, gone().toStdString());
  EXPECT_EQ(StatusText(window), expected);
  // The failed back must leave 16G101-1 shown at page 7.
  EXPECT_TRUE(state().session->documentPath().ends_with(kDefaultAtlasName));
  EXPECT_EQ(state().session->currentPage(), 7);
  EXPECT_EQ(state().pageView->shownPage(), 7);
  // Still there to go back to, once the file is back.
  EXPECT_TRUE(state().navigation->canGoBack());
  // With the file copied back, the same history entry can be reached again.
  ASSERT_TRUE(QFile::copy(test::programDir() + "/atlases/16G101-2.pdf", gone()));
  QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(state().session->documentPath(), gone().toStdString());
  EXPECT_EQ(state().session->currentPage(), 3);
}

const Gone kGone[] = {
    {"InTheCatalogue", "stairs.pdf", "图集ID：2,该图集文件不存在，请检查：@FILE@"},
    {"OutsideTheCatalogue", "outside.pdf", "文件不存在：@FILE@"},
};

// Test names come from Gone::name, so each name must be unique and valid as a gtest name.
INSTANTIATE_TEST_SUITE_P(Files, GoneAtlas, testing::ValuesIn(kGone),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmoor
