/*
 * Tests of the program's main window on the default sample atlas, started on a data directory: the
 * page box and buttons, the keys that turn pages, pages typed into the box and what the status
 * line then says, the outline tree, and a default atlas that is missing or broken. Each test calls
 * start() first, since every helper reads the state and window it fills in. Pictures are checked
 * by comparing what the page area shows, once settled, with what the session renders for that page
 * at the view's own scale and look.
 */
#include "app/MainWindowWiring.h"
#include "app/Startup.h"
#include "app/StatusLine.h"
#include "widgets/ui/UiElements.h"
#include "widgets/picture/UiPictureShape.h"
#include "widgets/ui/UiTreeAdapter.h"
#include "tests/common/MainWindowFixture.h"
#include "tests/common/TestSupport.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/outline/OutlinePanel.h"
#include "widgets/viewer/PageView.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <vector>

namespace quillmoor {
namespace {

// The page count of the default atlas; the key table's 24 and the "共 24 页" in the status strings
// below match it.
constexpr int kDefaultAtlasPages = 24;
// renderOf multiplies the view's scale by this to get the resolution it passes to renderPage: a
// scale of 1.5 becomes 108.
constexpr double kPointsPerInch = 72.0;

// Sample atlases are looked up relative to the program's directory, not the working directory.
QString SampleAtlas(const char* name) { return QDir(test::programDir()).filePath(QString::fromUtf8(name)); }

// The program started on a data directory, its main window shown and active.
class ViewerWindow : public testing::Test {
 protected:
  // Both checks must hold before window_ is set: a started state and an empty error text.
  void start(const QString& dataDir = {}) {
    started_ = test::StartShownMainWindow(dataDir);
    ASSERT_TRUE(started_.state) << started_.error.toStdString();
    ASSERT_TRUE(started_.error.isEmpty()) << started_.error.toStdString();
    window_ = started_.state->mainWindow.get();
  }
  AppState& state() { return *started_.state; }
  QLineEdit* pageBox() { return FindElementAs<QLineEdit>(window_, element::kPageBox); }
  QString pageBoxText() { return pageBox()->text(); }
  QString pageCountText() { return FindElementAs<QLineEdit>(window_, element::kPageCountBox)->text(); }
  UiPictureShape* picture() { return FindElementAs<UiPictureShape>(window_, element::kPagePicture); }
  int currentPage() { return state().session->currentPage(); }
  void click(int id) { QTest::mouseClick(FindElementAs<QAbstractButton>(window_, id), Qt::LeftButton); }
  void setBox(const QString& text) { pageBox()->setText(text); }
  void pressKey(Qt::Key key) {
    // With no widget focused, the key goes to the main window itself.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window_;
    QTest::keyClick(target, key);
  }
  // The picture once the page in view has settled.
  QImage shownPicture() {
    // EXPECT rather than ASSERT, so a page that never settles is recorded and the image is still
    // returned for comparison.
    EXPECT_TRUE(test::WaitUntilPageSettled(state()));
    return picture()->image();
  }
  // A null image is what an empty page shows.
  bool showsPicture() { return !shownPicture().isNull(); }
  // The page as the engine draws it at the size the view shows it.
  QImage renderOf(int page) {
    // Same page, scale and look as the view, so that an equal image means the view shows exactly
    // this page at this size.
    return state().session->renderPage(page, state().pageView->scaleFor(page) * kPointsPerInch,
                                     state().pageView->look());
  }

  // Owns the program's state; window_ points into it and lives only as long as it does.
  StartupResult started_;
  QWidget* window_ = nullptr;
};

TEST_F(ViewerWindow, DefaultAtlasOpensOnPageOne) {
  start();
  EXPECT_EQ(pageBoxText(), QStringLiteral("1"));
  EXPECT_EQ(pageCountText(), QString::number(kDefaultAtlasPages));
  ASSERT_TRUE(showsPicture());
  EXPECT_EQ(shownPicture(), renderOf(1));
  // The default atlas has an outline, so the tree is filled at start.
  EXPECT_GT(state().outlineAdapter->rowCount(), 0);
}

TEST_F(ViewerWindow, ButtonsStopAtTheEnds) {
  start();
  click(element::kPrevPageButton);
  EXPECT_EQ(currentPage(), 1);
  EXPECT_EQ(pageBoxText(), QStringLiteral("1"));
  click(element::kNextPageButton);
  EXPECT_EQ(currentPage(), 2);
  EXPECT_EQ(shownPicture(), renderOf(2));
  // Set straight on the session, not through the window, to reach the last page in one step.
  state().session->setCurrentPage(kDefaultAtlasPages);
  click(element::kNextPageButton);
  EXPECT_EQ(currentPage(), kDefaultAtlasPages);
  EXPECT_EQ(pageBoxText(), QString::number(kDefaultAtlasPages));
}

struct KeyCase {
  const char* name;
  const char* box;  // what the page box holds before the key
  Qt::Key key;
  int page;         // the page shown afterwards, and written into the box
};

class PageKeys : public ViewerWindow, public testing::WithParamInterface<KeyCase> {};

TEST_P(PageKeys, StartFromThePageBox) {
  start();
  // Page 3 differs from every box value in the table, so a key that read the current page would
  // show: PageDown would give 4, not the 6 expected from box "5".
  state().session->setCurrentPage(3);  // the keys read the box, not the current page
  setBox(QString::fromLatin1(GetParam().box));
  pressKey(GetParam().key);
  EXPECT_EQ(currentPage(), GetParam().page);
  EXPECT_EQ(pageBoxText(), QString::number(GetParam().page));
}

// The name lambda makes each case's name its test name. Home and End ignore the box, and "8x" is
// read as its leading digits, 8.
INSTANTIATE_TEST_SUITE_P(
    Table, PageKeys,
    testing::Values(KeyCase{"EnterShowsTheBoxPage", "12", Qt::Key_Return, 12},
                    KeyCase{"KeypadEnter", "7", Qt::Key_Enter, 7},
                    KeyCase{"PageDownFromBox", "5", Qt::Key_PageDown, 6},
                    KeyCase{"RightFromBox", "5", Qt::Key_Right, 6},
                    KeyCase{"DownFromBox", "5", Qt::Key_Down, 6},
                    KeyCase{"PageDownAtLastStays", "24", Qt::Key_PageDown, 24},
                    KeyCase{"DownAtLastStays", "24", Qt::Key_Down, 24},
                    KeyCase{"PageUpFromBox", "5", Qt::Key_PageUp, 4},
                    KeyCase{"LeftFromBox", "5", Qt::Key_Left, 4},
                    KeyCase{"UpAtFirstStays", "1", Qt::Key_Up, 1},
                    KeyCase{"PageUpAtFirstStays", "1", Qt::Key_PageUp, 1},
                    KeyCase{"HomeWhateverTheBox", "17", Qt::Key_Home, 1},
                    KeyCase{"EndWhateverTheBox", "2", Qt::Key_End, 24},
                    KeyCase{"LeadingDigitsOnly", "8x", Qt::Key_Return, 8}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(ViewerWindow, TypingANumberIntoTheBoxAndEnterShowsIt) {
  start();
  pageBox()->setFocus();
  pageBox()->selectAll();
  QTest::keyClicks(pageBox(), QStringLiteral("12"));
  // The box takes digits as typed, without reformatting them on each key.
  EXPECT_EQ(pageBoxText(), QStringLiteral("12"));  // digits reach the box untouched
  QTest::keyClick(pageBox(), Qt::Key_Return);
  EXPECT_EQ(currentPage(), 12);
  EXPECT_EQ(shownPicture(), renderOf(12));
}

TEST_F(ViewerWindow, KeyUpAndOtherKeysChangeNothing) {
  start();
  pageBox()->setFocus();
  setBox(QStringLiteral("9"));
  // A release alone, without a press, must not turn the page.
  QTest::keyRelease(pageBox(), Qt::Key_PageDown);
  EXPECT_EQ(currentPage(), 1);
  QTest::keyClick(pageBox(), Qt::Key_A);
  EXPECT_EQ(currentPage(), 1);
  // Ordinary letters are typed into the box and turn nothing, so "9" becomes "9a" while page 1
  // stays.
  EXPECT_EQ(pageBoxText(), QStringLiteral("9a"));
}

TEST_F(ViewerWindow, KeysActOnlyWhileTheMainWindowIsActive) {
  start();
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  // The key goes to the other, active window; the main window's keys must not act.
  QTest::keyClick(&other, Qt::Key_End);
  EXPECT_EQ(currentPage(), 1);
}

// A page typed into the box that the atlas does not have: the page in view
// stays, sharp and at its zoom, its number goes back into the box and the
// status line says which page there is not. Text that names no page is put
// back without a word.
struct TypedPageCase {
  const char* name;
  const char* typed;
  Qt::Key key;
  int shown;           // the page in view afterwards
  const char* status;  // what the status line says afterwards; null: what it said before
};

// Prints the case by its name in failure messages instead of as raw bytes.
void PrintTo(const TypedPageCase& c, std::ostream* out) { *out << c.name; }

class TypedPages : public ViewerWindow, public testing::WithParamInterface<TypedPageCase> {};

TEST_P(TypedPages, KeepThePageShownUnlessTheAtlasHasIt) {
  constexpr int kStartPage = 3;
  // A marker put on the status line, so the cases that expect no message can show that the line
  // was left as it was.
  const QString before = QStringLiteral("状态行原有的提示");
  start();
  // First show page 3 through the box, so the page in view and its picture are known before the
  // typed text.
  setBox(QString::number(kStartPage));
  pressKey(Qt::Key_Return);
  ASSERT_EQ(shownPicture(), renderOf(kStartPage));
  const QString zoomBefore = FindElementAs<QLineEdit>(window_, element::kZoomBox)->text();
  SetStatusText(window_, before.toStdString());

  pageBox()->setFocus();
  // Selecting all lets the typed characters replace the "3" rather than append to it.
  pageBox()->selectAll();
  // Character by character, as an input method hands them over.
  for (const QChar c : QString::fromUtf8(GetParam().typed))
    QTest::sendKeyEvent(QTest::Click, pageBox(), Qt::Key_unknown, QString(c), Qt::NoModifier);
  // Return, or a page key, acting on what was typed.
  QTest::keyClick(pageBox(), GetParam().key);

  const int shown = GetParam().shown;
  EXPECT_EQ(state().pageView->shownPage(), shown);
  EXPECT_EQ(currentPage(), shown);
  EXPECT_EQ(pageBoxText(), QString::number(shown));
  EXPECT_EQ(QString::fromStdString(StatusText(window_)),
            GetParam().status ? QString::fromUtf8(GetParam().status) : before);
  EXPECT_EQ(shownPicture(), renderOf(shown)) << "the page is drawn, not blanked";
  EXPECT_EQ(FindElementAs<QLineEdit>(window_, element::kZoomBox)->text(), zoomBefore);
  EXPECT_FALSE(test::AnyMessageBoxShown());
}

// Numbers outside 1..24 keep page 3 and are named in the status line, even one too long for an
// int, and full-width digits are read as plain ones ("２５" is reported as 25). Text with no number,
// or nothing at all, is put back silently. Spaces around a number are dropped, so " 7 " shows page
// 7.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedPages,
    testing::Values(TypedPageCase{"Zero", "0", Qt::Key_Return, 3, "没有第 0 页（共 24 页）"},
                    TypedPageCase{"Negative", "-3", Qt::Key_Return, 3, "没有第 -3 页（共 24 页）"},
                    TypedPageCase{"OnePastTheEnd", "25", Qt::Key_Return, 3, "没有第 25 页（共 24 页）"},
                    TypedPageCase{"FarPastTheEnd", "999", Qt::Key_Return, 3, "没有第 999 页（共 24 页）"},
                    TypedPageCase{"TooLongForANumber", "99999999999", Qt::Key_Return, 3,
                                  "没有第 99999999999 页（共 24 页）"},
                    TypedPageCase{"FullWidthPastTheEnd", "２５", Qt::Key_Return, 3, "没有第 25 页（共 24 页）"},
                    TypedPageCase{"PageDownFromPastTheEnd", "25", Qt::Key_PageDown, 3, "没有第 25 页（共 24 页）"},
                    TypedPageCase{"PageUpFromNegative", "-3", Qt::Key_PageUp, 3, "没有第 -3 页（共 24 页）"},
                    TypedPageCase{"NotANumber", "abc", Qt::Key_Return, 3, nullptr},
                    TypedPageCase{"Nothing", "", Qt::Key_Return, 3, nullptr},
                    TypedPageCase{"SpacesAround", " 7 ", Qt::Key_Return, 7, nullptr},
                    TypedPageCase{"FullWidthDigits", "１２", Qt::Key_Return, 12, nullptr},
                    TypedPageCase{"LastPage", "24", Qt::Key_Return, 24, nullptr}),
    [](const testing::TestParamInfo<TypedPageCase>& info) { return std::string(info.param.name); });

// Without an open atlas no page can be had and none is spoken of.
TEST_F(ViewerWindow, NoAtlasNoPageTalk) {
  // An empty data directory holds no default atlas.
  QTemporaryDir dataDir;
  start(dataDir.path());
  const std::string before = StatusText(window_);
  setBox(QStringLiteral("5"));
  pressKey(Qt::Key_Return);
  // The box goes back to "1" and the status line does not speak of page 5.
  EXPECT_EQ(pageBoxText(), QStringLiteral("1"));
  EXPECT_EQ(StatusText(window_), before);
}

// The outline's items depth first, as the view shows them unfolded.
std::vector<int> ItemsInOrder(const UiTreeAdapter& adapter, const QModelIndex& parent = {}) {
  // Depth first: each item comes before the items below it, then its next sibling, the order the
  // engine lists outline entries.
  std::vector<int> items;
  for (int row = 0; row < adapter.rowCount(parent); ++row) {
    const QModelIndex index = adapter.index(row, 0, parent);
    items.push_back(adapter.itemAt(index));
    const std::vector<int> below = ItemsInOrder(adapter, index);
    items.insert(items.end(), below.begin(), below.end());
  }
  return items;
}

void DoubleClickItem(QTreeView* tree, const QModelIndex& index) {
  // scrollTo unfolds the item's parents and brings it into view, so its visual rect is a real
  // on-screen point.
  tree->scrollTo(index);
  const QPoint at = tree->visualRect(index).center();
  // A single click first, as a real double click arrives after a press and release.
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

TEST_F(ViewerWindow, OutlineDoubleClickShowsItsPage) {
  start();
  UiTreeAdapter& outline = *state().outlineAdapter;
  const std::vector<int> items = ItemsInOrder(outline);
  ASSERT_GT(items.size(), 2u);
  // The last item in depth-first order lies at the deepest end of the outline.
  const QModelIndex entry = outline.indexOf(items.back());  // deep in a folded section
  // The page an item leads to is kept in its "pageno" text.
  const int page = outline.itemText(outline.itemAt(entry), QStringLiteral("pageno")).toInt();
  ASSERT_GT(page, 1);
  DoubleClickItem(state().outlineTree, entry);
  EXPECT_EQ(currentPage(), page);
  EXPECT_EQ(pageBoxText(), QString::number(page));
  DoubleClickItem(state().outlineTree, entry);  // again: the same page
  EXPECT_EQ(currentPage(), page);
}

TEST_F(ViewerWindow, OutlineNestsInEngineOrder) {
  start();
  const DocumentSession& session = *state().session;
  UiTreeAdapter& outline = *state().outlineAdapter;
  const std::vector<int> items = ItemsInOrder(outline);
  ASSERT_EQ(static_cast<int>(items.size()), session.outlineCount());
  // Fewer top-level rows than entries shows that some entries are nested below others.
  EXPECT_LT(outline.rowCount(), session.outlineCount());
  // Engine outline entries are numbered from 1, the adapter's items from 0, hence i - 1.
  for (int i = 1; i <= session.outlineCount(); ++i) {
    const int item = items[static_cast<size_t>(i - 1)];
    EXPECT_EQ(outline.level(item), session.outlineLevel(i));
    EXPECT_EQ(outline.itemText(item, QStringLiteral("title")).toStdString(), session.outlineTitle(i));
  }
}

TEST_F(ViewerWindow, ASecondAtlasReplacesTheOutline) {
  start();
  DocumentSession& session = *state().session;
  // A second atlas opened on the same session; fillOutline must replace the first outline's items,
  // not add to them.
  session.openDocument(SampleAtlas("atlases/16G101-2.pdf").toStdString());
  fillOutline(*state().outlineAdapter, session);
  EXPECT_EQ(static_cast<int>(ItemsInOrder(*state().outlineAdapter).size()), session.outlineCount());
  const int first = state().outlineAdapter->itemAt(state().outlineAdapter->index(0, 0));
  EXPECT_TRUE(state().outlineAdapter->itemText(first, QStringLiteral("title")).size() > 0);
  // Shows that the second atlas really was opened, not the default one kept.
  EXPECT_NE(session.pageCount(), kDefaultAtlasPages);
}

// A default atlas that is missing or broken: the window still comes up, with
// an empty page and no message.
struct BadAtlas {
  const char* name;
  QByteArray (*content)();  // null: no file at all
  bool mayPartlyLoad = false;  // the engine may repair it and show what survived
};

class BadDefaultAtlas : public ViewerWindow, public testing::WithParamInterface<BadAtlas> {};

// A fixture that cannot be opened gives empty bytes, like the Empty case.
QByteArray FixtureBytes(const char* name) {
  QFile file(QDir(test::fixtureDir()).filePath(QStringLiteral("pdf/") + QString::fromLatin1(name)));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray RealAtlasBytes() {
  QFile file(SampleAtlas(kDefaultAtlasName));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_P(BadDefaultAtlas, WindowComesUpWithAnEmptyPage) {
  QTemporaryDir dataDir;
  // With no content, the data directory stays empty and no default atlas exists.
  if (GetParam().content) {
    QFile file(QDir(dataDir.path()).filePath(QString::fromLatin1(kDefaultAtlasName)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().content());
  }
  start(dataDir.path());
  EXPECT_EQ(pageBoxText(), QStringLiteral("1"));
  // An atlas the engine may partly repair can have pages and an outline, so those checks apply
  // only to files that cannot load.
  if (!GetParam().mayPartlyLoad) {
    EXPECT_EQ(pageCountText(), QStringLiteral("0"));
    EXPECT_FALSE(showsPicture());
    EXPECT_EQ(state().outlineAdapter->rowCount(), 0);
  }
  // Paging by button and by key on an empty page must not raise a message box.
  click(element::kNextPageButton);
  pressKey(Qt::Key_End);
  // grab() forces the picture to paint while it shows nothing.
  picture()->grab();
  EXPECT_FALSE(test::AnyMessageBoxShown());
}

// Truncated keeps the first third of the real atlas, for instance 1 MB of a 3 MB file; HugePage,
// like Truncated, may load in part.
INSTANTIATE_TEST_SUITE_P(
    Files, BadDefaultAtlas,
    testing::Values(BadAtlas{"Missing", nullptr},
                    BadAtlas{"Empty", [] { return QByteArray(); }},
                    BadAtlas{"TextNamedPdf", [] { return QByteArray("这不是一个 PDF 文件\n"); }},
                    BadAtlas{"Truncated", [] { return RealAtlasBytes().left(RealAtlasBytes().size() / 3); }, true},
                    BadAtlas{"HeaderOnly", [] { return QByteArray("%PDF-1.7\n"); }},
                    BadAtlas{"NeedsAPassword", [] { return FixtureBytes("encrypted.pdf"); }},
                    BadAtlas{"HugePage", [] { return FixtureBytes("huge-page.pdf"); }, true}),
    [](const testing::TestParamInfo<BadAtlas>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmoor
