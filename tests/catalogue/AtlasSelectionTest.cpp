// Selecting and opening atlases in the catalogue tree of the real main
// window: clicks and double-clicks on the tree's viewport, the status line,
// the page boxes, the outline and the page picture.

#include "app/MainWindowWiring.h"
#include "app/Startup.h"
#include "app/StatusLine.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "widgets/ui/UiElements.h"
#include "widgets/ui/UiItemDelegate.h"
#include "widgets/picture/UiPictureShape.h"
#include "widgets/ui/UiTreeAdapter.h"
#include "tests/catalogue/CatalogueFixtures.h"
#include "tests/common/MainWindowFixture.h"
#include "tests/common/TestSupport.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include "BuildConfig.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace quillmoor {
namespace {

// The catalogue has three tables: categories (an empty parent means a top level), atlases (ClassID
// is the category), and the path sheet (folder and file per atlas id, with @ATLASES@ and @DIR@
// filled in by WritePathSheet). Atlas 3 has no path row. Atlas 2 points at stale.pdf, which is not
// there. Atlas 4 points at a directory. Atlases 6–10 point at the files WriteBadAtlases makes.
// Category 4 holds no atlas.
const test::CatalogueTables kCatalogue{
    "sublibid\tsublibname\tupsublibid\n"
    "1\t结构专业\t\n"
    "2\t混凝土结构\t1\n"
    "3\t平法施工图\t2\n"
    "4\t空分类\t2\n",
    "id\ttitle\tcode\tcode2\tClassID\n"
    "1\t现浇混凝土板式楼梯\t16G101-2\t1\t3\n"
    "2\t钢筋排布（板式楼梯）\t18G901-2\t2\t3\n"
    "3\t建筑物抗震构造详图\t11G329-1\t3\t3\n"
    "4\t钢结构节点构造详图\t16G519\t4\t3\n"
    "5\t独立基础、条形基础、筏形基础及桩基础\t16G101-3\t5\t3\n"
    "6\t加密\t坏-加密\t6\t3\n"
    "7\t截断\t坏-截断\t7\t3\n"
    "8\t空文件\t坏-空文件\t8\t3\n"
    "9\t不是PDF\t坏-文本\t9\t3\n"
    "10\t没有页面\t坏-无页\t10\t3\n",
    "id\t图集所在文件夹\t文件名\n"
    "1\t@ATLASES@\t16G101-2.pdf\n"
    "2\t@DIR@\tstale.pdf\n"
    "4\t@DIR@\tfolder.pdf\n"
    "5\t@ATLASES@\t16G101-3.pdf\n"
    "6\t@DIR@\tencrypted.pdf\n"
    "7\t@DIR@\tcut.pdf\n"
    "8\t@DIR@\tempty.pdf\n"
    "9\t@DIR@\tnotes.pdf\n"
    "10\t@DIR@\tno-pages.pdf\n"};

// A failed ASSERT here returns only from this helper; the calling setup carries on.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// The atlas files that are there but cannot be opened, each kind of them.
void WriteBadAtlases(const QString& dir) {
  // The encrypted fixture is copied as is; the other bad files are written from bytes.
  QFile::copy(test::fixtureDir() + "/pdf/encrypted.pdf", dir + "/encrypted.pdf");
  QFile sample(test::programDir() + "/atlases/16G101-2.pdf");
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  // The first 300 bytes of a real atlas make a truncated PDF.
  WriteBytes(dir + "/cut.pdf", sample.read(300));
  WriteBytes(dir + "/empty.pdf", {});
  WriteBytes(dir + "/notes.pdf", "这不是PDF文件，只是一段文字。\n");
  // This file parses as a PDF but has no page, giving the "没有页面" reason rather than a damaged-file
  // one.
  WriteBytes(dir + "/no-pages.pdf", test::ZeroPagePdf());
}

// The status shown right after starting with a catalogue that reads.
const char kStartStatus[] = "就绪：双击目录中的图集即可打开";

class CatalogueWindow : public testing::Test {
 protected:
  // This runs once for each suite built on the fixture, the parameterised ones included. Each run
  // stores a fresh folder in the shared dir_.
  static void SetUpTestSuite() {
    dir_ = test::MakeCatalogueDir("selection", kCatalogue);
    // A directory named like a PDF, so atlas 4's recorded path exists but is not a file.
    QDir(dir_).mkdir(QStringLiteral("folder.pdf"));
    QFile::copy(test::programDir() + "/" + kDefaultAtlasName, dir_ + "/" + kDefaultAtlasName);
    WriteBadAtlases(dir_);
  }

  // dataDir defaults to the suite's folder. The window is started fresh for each test.
  void start(const QString& dataDir = dir_) {
    started_ = test::StartShownMainWindow(dataDir);
    ASSERT_TRUE(started_.state) << started_.error.toStdString();
    window_ = started_.state->mainWindow.get();
    // Every item is expanded so that visualRect, used by pointOf, gives a real rectangle; items
    // under a folded parent have none to click.
    tree()->expandAll();
  }

  AppState& state() { return *started_.state; }
  QTreeView* tree() { return state().catalogueTree; }
  UiTreeAdapter& catalogue() { return *state().catalogueAdapter; }
  std::string status() { return StatusText(window_); }
  QString boxText(int id) { return FindElementAs<QLineEdit>(window_, id)->text(); }

  // The atlas whose code (after its mark) is `code`, or the category of that name.
  QModelIndex item(const char* name) {
    // Every item is scanned and a later match overwrites an earlier one. Codes are matched with
    // endsWith because the code column may carry a mark before the code. On no match the EXPECT
    // fails but an invalid index is still returned.
    int found = UiTreeAdapter::kNoItem;
    ForEachItem(catalogue(), [&](int item, int) {
      const QString code = catalogue().itemText(item, column::kAtlasCode);
      if (code.endsWith(QString::fromUtf8(name)) || catalogue().itemText(item, column::kCategoryName) == name)
        found = item;
    });
    EXPECT_NE(found, UiTreeAdapter::kNoItem) << name;
    return catalogue().indexOf(found);
  }

  QPoint pointOf(const QModelIndex& index) {
    // Scrolls first so the centre point falls inside the viewport, where the clicks are sent.
    tree()->scrollTo(index);
    return tree()->visualRect(index).center();
  }
  void click(const char* name) { QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, pointOf(item(name))); }
  // The click selects the item and makes it current; setFocus makes the tree receive the Return
  // key.
  void pressEnterOn(const char* name) {
    click(name);
    tree()->setFocus();
    QTest::keyClick(tree(), Qt::Key_Return);
  }
  void doubleClick(const char* name) {
    const QPoint at = pointOf(item(name));
    // The single click first delivers the press and release that begin a real double-click, so the
    // item is selected when the double-click arrives.
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, at);
  }

  // What the viewer shows, to see that a failed opening changes nothing.
  struct ViewerShows {
    // The page box text, the page count text and the outline's item count. The defaulted ==
    // compares all three.
    QString pageBox, pageCount;
    int outlineRows;
    bool operator==(const ViewerShows&) const = default;
  };
  ViewerShows viewerShows() {
    return {boxText(element::kPageBox), boxText(element::kPageCountBox), state().outlineAdapter->itemCount()};
  }

  // Checks an opened atlas against outside readers: the page count from pdfinfo, the outline
  // titles from mutool, and the picture against a fresh render of page 1.
  void expectOpenAtPageOne(const QString& file) {
    const DocumentSession& session = *state().session;
    EXPECT_EQ(status(), "双击打开，图集文件位于：" + file.toStdString());
    EXPECT_EQ(session.currentPage(), 1);
    EXPECT_EQ(boxText(element::kPageBox), QStringLiteral("1"));
    EXPECT_EQ(boxText(element::kPageCountBox), QString::number(test::PdfInfoPageCount(file)));
    // The outline panel against the file's outline as mutool reads it.
    UiTreeAdapter& outline = *state().outlineAdapter;
    const QStringList titles = test::MutoolOutlineTitles(file);
    ASSERT_FALSE(titles.isEmpty());
    QStringList shown;
    // Items are the entries in document order, at whatever level.
    for (int item = 1; item <= outline.itemCount(); ++item) shown << outline.itemText(item, QStringLiteral("title"));
    EXPECT_EQ(shown, titles);
    auto* picture = FindElementAs<UiPictureShape>(window_, element::kPagePicture);
    // Rendering may finish after the open, so the picture is only compared once the page has
    // settled.
    ASSERT_TRUE(test::WaitUntilPageSettled(state()));
    ASSERT_TRUE(picture->hasImage());
    constexpr double kPointsPerInch = 72.0;
    // The expected image is rendered with the page view's own scale (times 72) and look, so it
    // must equal the shown picture exactly.
    EXPECT_EQ(picture->image(), session.renderPage(1, state().pageView->scaleFor(1) * kPointsPerInch, state().pageView->look()));
  }

  // Shared by all tests of a suite. SetUpTestSuite sets it and start() uses it by default.
  static QString dir_;
  StartupResult started_;
  QWidget* window_ = nullptr;
};

QString CatalogueWindow::dir_;

QString SampleAtlas(const char* name) { return test::programDir() + "/atlases/" + name; }

// What each kind of item says on selection and on double-click.
enum class Hint { Open, Missing, NoFileOnSelect, NoFileOnOpen, Cleared };

struct ItemCase {
  const char* label;
  const char* name;   // atlas code or category name
  const char* id;
  // This file path is expanded by expected(); it stays empty when the atlas has no path row, or
  // for a category.
  const char* file;   // "@DIR@" for the fixture's folder, "@ATLASES@" for the sample atlases'
  Hint onSelect;
  Hint onOpen;
};

// Makes gtest print the case label instead of the struct's bytes.
void PrintTo(const ItemCase& c, std::ostream* out) { *out << c.label; }

// The two NoFile hints differ only in the wording for selecting and for opening. Cleared is an
// empty status. The return after the switch covers values outside the enum.
std::string HintText(Hint hint, const std::string& id, const std::string& file) {
  switch (hint) {
    case Hint::Open: return "双击打开，图集文件位于：" + file;
    case Hint::Missing: return "图集ID：" + id + ",该图集文件不存在，请检查：" + file;
    case Hint::NoFileOnSelect: return "图集ID：" + id + ",该图集文件不存在，请将图集文件添加到Excel配置文件中。";
    case Hint::NoFileOnOpen: return "图集ID：" + id + ",该图集文件不存在，请将图集存储位置添加到Excel配置文件中。";
    case Hint::Cleared: return {};
  }
  return {};
}

class ItemHints : public CatalogueWindow, public testing::WithParamInterface<ItemCase> {
 protected:
  // Replaces the placeholders the same way WritePathSheet does, so the expected path equals the
  // one written to the sheet.
  std::string expected(Hint hint) {
    QString file = QString::fromUtf8(GetParam().file);
    file.replace("@DIR@", dir_).replace("@ATLASES@", test::programDir() + "/atlases");
    return HintText(hint, GetParam().id, file.toStdString());
  }
};

TEST_P(ItemHints, OnSelection) {
  start();
  // An earlier hint is set first so that Cleared proves the status was cleared rather than never
  // set.
  SetStatusText(window_, "图集ID：9,该图集文件不存在，请检查：/x.pdf");  // an earlier hint
  const ViewerShows before = viewerShows();
  click(GetParam().name);
  EXPECT_EQ(status(), expected(GetParam().onSelect));
  EXPECT_EQ(viewerShows(), before);  // a click opens nothing
}

TEST_P(ItemHints, OnDoubleClick) {
  start();
  SetStatusText(window_, "图集ID：9,该图集文件不存在，请检查：/x.pdf");
  const ViewerShows before = viewerShows();
  doubleClick(GetParam().name);
  EXPECT_EQ(status(), expected(GetParam().onOpen));
  // Only a successful open may change the viewer; every other hint must leave it as before.
  if (GetParam().onOpen != Hint::Open) {
    EXPECT_EQ(viewerShows(), before);  // the open atlas stays
  }
  // Failures are reported on the status line, never in a dialog.
  EXPECT_FALSE(test::AnyMessageBoxShown());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ItemHints,
    testing::Values(ItemCase{"AtlasWithFile", "16G101-2", "1", "@ATLASES@/16G101-2.pdf", Hint::Open, Hint::Open},
                    ItemCase{"MissingFile", "18G901-2", "2", "@DIR@/stale.pdf", Hint::Missing, Hint::Missing},
                    ItemCase{"NoPath", "11G329-1", "3", "", Hint::NoFileOnSelect, Hint::NoFileOnOpen},
                    // A directory is not an atlas file.
                    ItemCase{"Directory", "16G519", "4", "@DIR@/folder.pdf", Hint::Missing, Hint::Missing},
                    // A category, empty or not, is never taken for an atlas.
                    ItemCase{"Category", "平法施工图", "", "", Hint::Cleared, Hint::Cleared},
                    ItemCase{"EmptyCategory", "空分类", "", "", Hint::Cleared, Hint::Cleared}),
    [](const testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.label); });

TEST_F(CatalogueWindow, DoubleClickOpensTheAtlasAtPageOne) {
  start();
  doubleClick("16G101-2");
  expectOpenAtPageOne(SampleAtlas("16G101-2.pdf"));
}

// Two Next clicks take the view from page 1 to page 3. Double-clicking the same atlas must then
// return to page 1 rather than keep page 3.
TEST_F(CatalogueWindow, DoubleClickingTheOpenAtlasAgainReloadsItAtPageOne) {
  start();
  doubleClick("16G101-3");
  QTest::mouseClick(FindElementAs<QAbstractButton>(window_, element::kNextPageButton), Qt::LeftButton);
  QTest::mouseClick(FindElementAs<QAbstractButton>(window_, element::kNextPageButton), Qt::LeftButton);
  ASSERT_EQ(state().session->currentPage(), 3);
  doubleClick("16G101-3");
  expectOpenAtPageOne(SampleAtlas("16G101-3.pdf"));
}

TEST_F(CatalogueWindow, EnterOpensTheSelectedAtlas) {
  start();
  pressEnterOn("16G101-2");
  expectOpenAtPageOne(SampleAtlas("16G101-2.pdf"));
}

// start() expanded everything, so the category was open before Enter folded it.
TEST_F(CatalogueWindow, EnterOnACategoryFoldsItLikeADoubleClick) {
  start();
  pressEnterOn("平法施工图");
  EXPECT_FALSE(tree()->isExpanded(item("平法施工图")));
  EXPECT_EQ(status(), "");
}

TEST_F(CatalogueWindow, ACategoryDoubleClickFoldsItAndClearsTheAtlasHint) {
  start();
  SetStatusText(window_, "图集ID：9,该图集文件不存在，请检查：/x.pdf");
  doubleClick("平法施工图");
  EXPECT_FALSE(tree()->isExpanded(item("平法施工图")));
  EXPECT_EQ(status(), "");
}

// An atlas file that is there but cannot be opened: the atlas open before
// stays open and shown, and the status line says why.
struct BadAtlasCase {
  // why is the reason shown in parentheses before the file's path on the status line.
  const char* kind;
  const char* code;
  const char* file;
  const char* why;
};

void PrintTo(const BadAtlasCase& c, std::ostream* out) { *out << c.kind; }

class BadAtlas : public CatalogueWindow, public testing::WithParamInterface<BadAtlasCase> {};

TEST_P(BadAtlas, KeepsTheOpenAtlasAndSaysWhy) {
  start();
  // Opens a good atlas and moves to page 2, so "nothing changed" is checked against a state other
  // than the initial one.
  doubleClick("16G101-3");
  QTest::mouseClick(FindElementAs<QAbstractButton>(window_, element::kNextPageButton), Qt::LeftButton);
  // The wait makes the captured picture the page 2 render rather than one still in progress.
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  const ViewerShows before = viewerShows();
  auto* picture = FindElementAs<UiPictureShape>(window_, element::kPagePicture);
  const QImage shown = picture->image();
  ASSERT_FALSE(shown.isNull());

  doubleClick(GetParam().code);
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  const QString file = dir_ + "/" + GetParam().file;
  EXPECT_EQ(status(), std::string("图集文件无法打开（") + GetParam().why + "）：" + file.toStdString());
  EXPECT_EQ(viewerShows(), before);
  EXPECT_EQ(picture->image(), shown);
  // The session still holds the earlier atlas, so its page count is unchanged.
  EXPECT_EQ(state().session->pageCount(), test::PdfInfoPageCount(SampleAtlas("16G101-3.pdf")));
  EXPECT_FALSE(test::AnyMessageBoxShown());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadAtlas,
    testing::Values(BadAtlasCase{"Encrypted", "坏-加密", "encrypted.pdf", "已加密"},
                    BadAtlasCase{"Cut", "坏-截断", "cut.pdf", "文件损坏或不是PDF"},
                    BadAtlasCase{"Empty", "坏-空文件", "empty.pdf", "文件损坏或不是PDF"},
                    BadAtlasCase{"NotAPdf", "坏-文本", "notes.pdf", "文件损坏或不是PDF"},
                    BadAtlasCase{"NoPages", "坏-无页", "no-pages.pdf", "没有页面"}),
    [](const testing::TestParamInfo<BadAtlasCase>& info) { return std::string(info.param.kind); });

TEST_F(CatalogueWindow, AFileDeletedAfterStartShowsItsStalePath) {
  // Atlas 2's file is created before start and removed after it. The missing-file hint must
  // therefore come from a check made at click time, not at load.
  const QString stale = dir_ + "/stale.pdf";
  ASSERT_TRUE(QFile::copy(SampleAtlas("16G101-2.pdf"), stale));
  start();
  ASSERT_TRUE(QFile::remove(stale));
  const ViewerShows before = viewerShows();
  const std::string missing = "图集ID：2,该图集文件不存在，请检查：" + stale.toStdString();
  click("18G901-2");
  EXPECT_EQ(status(), missing);
  doubleClick("18G901-2");
  EXPECT_EQ(status(), missing);
  EXPECT_EQ(viewerShows(), before);
}

TEST_F(CatalogueWindow, AtlasItemsShowWhetherTheyHaveAFile) {
  start();
  // The delegate picks a template per item: atlases with a path row (even a missing file) use
  // tree-content.xml, atlases without a row use tree-content-nobook.xml, and categories, empty or
  // not, use tree-gourp.xml.
  UiItemDelegate* delegate = UiItemDelegate::of(tree());
  const auto nameOf = [&](const char* name) { return delegate->templateFor(item(name))->name.toStdString(); };
  EXPECT_EQ(nameOf("16G101-2"), "tree-content.xml");
  EXPECT_EQ(nameOf("18G901-2"), "tree-content.xml");  // recorded, though missing
  EXPECT_EQ(nameOf("11G329-1"), "tree-content-nobook.xml");
  EXPECT_EQ(nameOf("平法施工图"), "tree-gourp.xml");
  EXPECT_EQ(nameOf("空分类"), "tree-gourp.xml");  // keeps its name on show
  // Painting the viewport runs the delegate over the visible items with those templates.
  tree()->viewport()->grab();
}

TEST_F(CatalogueWindow, AReadableCatalogueStartsWithTheReadyHint) {
  start();
  EXPECT_EQ(status(), kStartStatus);
}

}  // namespace
}  // namespace quillmoor
