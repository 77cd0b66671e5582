// The atlas path editor in the real main window over a real keyed catalogue:
// the atlas context menu, the editor opened from it and from the main
// window's button, browsing with the file dialog, and every answer of a save.

#include "app/AppState.h"
#include "app/search/BackgroundIndexing.h"
#include "app/Startup.h"
#include "app/MainWindowWiring.h"
#include "app/StatusLine.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueTreeText.h"
#include "data/SqliteDatabase.h"
#include "data/SqliteStatement.h"
#include "search/IndexLocation.h"
#include "search/LibrarySearch.h"
#include "widgets/ui/UiElements.h"
#include "widgets/ui/UiTreeAdapter.h"
#include "tests/catalogue/CatalogueFixtures.h"
#include "tests/common/MainWindowFixture.h"
#include "tests/common/TestSupport.h"
#include "tests/patheditor/DialogDriving.h"
#include "widgets/viewer/DocumentSession.h"

#include "BuildConfig.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>


#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quillmoor {
namespace {

// Catalogue tables as tab-separated text with a header line each. Categories are nested 1 → 2 → 3,
// and both atlases sit in category 3. Only atlas 101 has a row in the file table, so 102 starts
// without a path; the tests use 102 as the atlas to give one.
const test::CatalogueTables kCatalogue{
    "sublibid\tsublibname\tupsublibid\n"
    "1\t结构专业\t\n"
    "2\t混凝土结构\t1\n"
    "3\t平法施工图\t2\n",
    "id\ttitle\tcode\tcode2\tClassID\n"
    "101\t现浇混凝土板式楼梯\t16G101-2\t1\t3\n"
    "102\t独立基础、条形基础、筏形基础及桩基础\t16G101-3\t2\t3\n",
    "id\t图集所在文件夹\t文件名\n"
    "101\t@ATLASES@\t16G101-2.pdf\n"};

// Elements of the editor window.
constexpr int kIdEdit = 33;
// Element ids looked up with FindElement inside the editor window: the path box, the browse button
// and the save button. kIdEdit, the id box, also tells the editor apart from other modal windows.
constexpr int kPathEdit = 34;
constexpr int kBrowseButton = 35;
constexpr int kSaveButton = 36;

// The text shown after a successful save, with the title "提示：".
const char kSaved[] = "添加成功！";
constexpr int kIndexWaitMs = 120'000;  // the sanitizer builds are many times slower
// The refusal text for an id that is not plain ASCII digits.
const char kNotNumeric[] = "图集ID必须是数字，请检查您的图集ID。";
// The refusal text for a path that is not an existing file; it also covers a folder and an empty
// path.
const char kNoFile[] = "该路径指向的文件不存在，请检查。";
// The text shown, with the title "出错：", when writing to the catalogue fails.
const char kFailed[] = "添加失败！";

// The name of a file on the desktop, with a quote, blanks and Chinese.
const char kOddName[] = "O'Neil 图集 (副本); drop table Filepath";

// Builds the path of a sample PDF next to the test program: "16G101-3" gives
// "<programDir>/atlases/16G101-3.pdf".
QString SampleAtlas(const char* code) { return test::programDir() + "/atlases/" + code + ".pdf"; }

QString Utf8(const char* text) { return QString::fromUtf8(text); }

using Rows = std::vector<std::pair<std::string, std::string>>;

// Fixture running the real main window over a catalogue folder made for each test. Start must run
// before Tree, Adapter, PointOf or window_ are used, since they all read started_.
class PathEditorWindow : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::MakeCatalogueDir("patheditor", kCatalogue);
    PointDesktopAt(dir_ + "/desktop");
    // An empty PDF with the odd name sits on the test desktop for the browse test to pick.
    QFile odd(dir_ + "/desktop/" + Utf8(kOddName) + ".pdf");
    ASSERT_TRUE(odd.open(QIODevice::WriteOnly));
  }

  // Unsets the variable rather than restoring an earlier value, so later tests never see this
  // test's desktop.
  void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

  // The user's desktop (XDG) is a folder of this test.
  void PointDesktopAt(const QString& desktop) {
    ASSERT_TRUE(QDir().mkpath(desktop));
    ASSERT_TRUE(QDir().mkpath(dir_ + "/config"));
    QFile dirs(dir_ + "/config/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    // The desktop is written as an absolute path, so no $HOME expansion is involved.
    dirs.write("XDG_DESKTOP_DIR=\"" + desktop.toUtf8() + "\"\n");
    qputenv("XDG_CONFIG_HOME", (dir_ + "/config").toUtf8());
  }

  void Start() {
    started_ = test::StartShownMainWindow(dir_);
    ASSERT_TRUE(started_.state) << started_.error.toStdString();
    window_ = started_.state->mainWindow.get();
    // Expanding every row gives each atlas a visible rectangle. PointOf on a row inside a
    // collapsed category would give no usable point.
    Tree()->expandAll();
  }

  QTreeView* Tree() { return started_.state->catalogueTree; }
  const UiTreeAdapter& Adapter() { return *started_.state->catalogueAdapter; }

  int ItemWithAtlasId(const QString& id) {
    int found = 0;
    ForEachItem(Adapter(), [&](int item, int) {
      // 0 stands for "not found" here: !found keeps the first match, and 0 is returned when no row
      // has that id.
      if (!found && Adapter().itemText(item, column::kAtlasId) == id) found = item;
    });
    return found;
  }

  QPoint PointOf(int item) { return Tree()->visualRect(Adapter().indexOf(item)).center(); }

  // A right-click over the tree's viewport at `point`, as the window system
  // delivers it.
  void RightClick(const QPoint& point) {
    // The click goes to the window handle at the point mapped from the viewport. It passes through
    // Qt's normal delivery, which raises the context-menu event the tree reacts to, as a real
    // right-click does.
    QTest::mouseClick(window_->windowHandle(), Qt::RightButton, {}, Tree()->viewport()->mapTo(window_, point));
  }

  // Null when no popup is open or the popup is not a QMenu.
  static QMenu* ShownMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

  // Leaves the atlas right-clicked and its menu closed. Later right-clicks then show whether the
  // editor still gets that atlas's id.
  void RightClickAtlasAndDismissMenu(const QString& id) {
    RightClick(PointOf(ItemWithAtlasId(id)));
    QMenu* menu = ShownMenu();
    ASSERT_TRUE(menu);
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_FALSE(ShownMenu());
  }

  // Lets `use` work with the editor that `open` brings up; returns when the
  // editor has closed (the test closes it when `use` left it open).
  void WithEditor(const std::function<void()>& open, const std::function<void(QWidget*)>& use) {
    bool shown = false;
    test::whenModalAppears([&](QWidget* modal) {
      if (!FindElement(modal, kIdEdit)) return;
      shown = true;
      QPointer<QWidget> editor(modal);
      use(editor);
      if (editor && editor->isVisible()) editor->close();
    });
    open();
    EXPECT_TRUE(shown) << "the editor did not open";
  }

  void WithEditorFromButton(const std::function<void(QWidget*)>& use) {
    auto* button = FindElementAs<QAbstractButton>(window_, element::kPathEditorButton);
    ASSERT_TRUE(button);
    WithEditor([button] { QTest::mouseClick(button, Qt::LeftButton); }, use);
  }

  static QLineEdit* Box(QWidget* editor, int id) { return FindElementAs<QLineEdit>(editor, id); }

  // Select all and Backspace empty the box first. The text is then typed key by key, so the editor
  // sees the same edits a user would make.
  static void Type(QWidget* editor, int id, const QString& text) {
    QLineEdit* box = Box(editor, id);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    test::TypeText(box, text);
  }

  static test::SeenMessage Click(QWidget* editor, int buttonId) {
    // The answer is primed before the click, because a message box raised by the click would
    // otherwise block it. The copy returned holds what the box showed.
    const auto seen = test::AnswerNextMessageBox();
    QTest::mouseClick(FindElementAs<QAbstractButton>(editor, buttonId), Qt::LeftButton);
    return *seen;
  }

  // Fills both boxes and saves; the message the user saw.
  static test::SeenMessage SaveAs(QWidget* editor, const QString& id, const QString& path) {
    Type(editor, kIdEdit, id);
    Type(editor, kPathEdit, path);
    return Click(editor, kSaveButton);
  }

  // Table Filepath as another connection reads it, in insertion order.
  Rows SavedRows() {
    SqliteDatabase database;
    SqliteStatement statement;
    TextGrid grid;
    int rowCount = 0;
    const bool read = database.OpenWithKey((dir_ + "/struct.dll").toStdString(), build::kResourcePassword) &&
                      statement.BindDatabase(database) &&
                      statement.QueryToGrid("select id,path from Filepath order by rowid", grid, &rowCount);
    EXPECT_TRUE(read) << database.ErrorText();
    Rows rows;
    for (int r = 2; r <= rowCount; ++r) rows.emplace_back(grid[r][1], grid[r][2]);
    return rows;
  }

  QString dir_;
  StartupResult started_;
  QWidget* window_ = nullptr;
};

void ExpectMessage(const test::SeenMessage& seen, const char* title, const char* text) {
  EXPECT_TRUE(seen.shown) << "no message box";
  EXPECT_EQ(seen.title, Utf8(title));
  EXPECT_EQ(seen.text, Utf8(text));
}

// Three saves: 101 is inserted, 102 is inserted, then 101 again. The result must be two rows, with
// 101 still first and holding the newer "22G101-1" path. The editor has to close after each
// successful save.
TEST_F(PathEditorWindow, FirstSaveInsertsLaterSaveUpdatesThatRowOnly) {
  Start();
  const std::pair<const char*, const char*> saves[] = {
      {"101", "16G101-2"}, {"102", "16G101-3"}, {"101", "22G101-1"}};
  for (const auto& [id, code] : saves) {
    bool closed = false;
    WithEditorFromButton([&](QWidget* editor) {
      ExpectMessage(SaveAs(editor, Utf8(id), SampleAtlas(code)), "提示：", kSaved);
      closed = !editor->isVisible();
    });
    EXPECT_TRUE(closed) << "the editor stayed open after saving " << id;
  }
  EXPECT_EQ(SavedRows(), (Rows{{"101", SampleAtlas("22G101-1").toStdString()},
                               {"102", SampleAtlas("16G101-3").toStdString()}}));
}

TEST_F(PathEditorWindow, ASavedPathCountsAtOnceForThatAtlasOnly) {
  Start();
  // A text dump of the whole tree model, taken before the save to compare with the dump after it.
  const std::string treeBefore = CatalogueTreeText(*started_.state->catalogueModel);
  const QString path = SampleAtlas("16G101-3");
  WithEditorFromButton([&](QWidget* editor) {
    ExpectMessage(SaveAs(editor, QStringLiteral("102"), path), "提示：", kSaved);
  });
  const int item = ItemWithAtlasId(QStringLiteral("102"));
  EXPECT_EQ(Adapter().itemText(item, column::kAtlasCode), QStringLiteral("[√]16G101-3"));
  EXPECT_EQ(Adapter().itemText(item, column::kAtlasFile), path);
  // Every other line of the tree stays as it was built.
  std::string expected = treeBefore;
  // The tree line for 102 before and after the save: tab-separated, with the marker in front of
  // the code changing and the path filling the empty field.
  const std::string before = "A\t[×]16G101-3\t独立基础、条形基础、筏形基础及桩基础\t\t102";
  const std::string after = "A\t[√]16G101-3\t独立基础、条形基础、筏形基础及桩基础\t" + path.toStdString() + "\t102";
  ASSERT_NE(expected.find(before), std::string::npos) << treeBefore;
  // Exactly that one line is swapped. Any other change in the tree then shows up as a mismatch
  // with the new dump.
  expected.replace(expected.find(before), before.size(), after);
  EXPECT_EQ(CatalogueTreeText(*started_.state->catalogueModel), expected);

  const QPoint at = PointOf(item);
  // A single click must show the saved path in the status line. A double click must open that PDF,
  // with the viewer's page count and the page-count box equal to what pdfinfo reports.
  QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(StatusText(window_), "双击打开，图集文件位于：" + path.toStdString());
  QTest::mouseDClick(Tree()->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(started_.state->session->pageCount(), test::PdfInfoPageCount(path));
  EXPECT_EQ(FindElementAs<QLineEdit>(window_, element::kPageCountBox)->text(),
            QString::number(test::PdfInfoPageCount(path)));
}

// The status line follows a saved path at once: the chosen atlas's hint is
// what choosing it now would show, not the "no file" or "file missing" one
// from before; the hint of another chosen atlas stays.
struct StatusAfterSave {
  const char* name;
  const char* chosenId;  // the atlas chosen in the tree before the save
  bool fileGone;         // 102 had a path whose file has gone since
  bool fromMenu;         // the editor opened from the atlas's context menu
  const char* status;    // expected afterwards; @PATH@ stands for the saved path, @OTHER@ for 101's file
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const StatusAfterSave& c, std::ostream* out) { *out << c.name; }

class StatusLineAfterSave : public PathEditorWindow, public testing::WithParamInterface<StatusAfterSave> {};

TEST_P(StatusLineAfterSave, SaysWhatChoosingTheAtlasWouldSayNow) {
  Start();
  const QString path = SampleAtlas("16G101-3");
  // Records a path to a copy, then deletes the copy, so 102 has a path whose file is gone before
  // the real save.
  if (GetParam().fileGone) {
    const QString copy = dir_ + "/gone.pdf";
    ASSERT_TRUE(QFile::copy(path, copy));
    WithEditorFromButton([&](QWidget* editor) { SaveAs(editor, QStringLiteral("102"), copy); });
    ASSERT_TRUE(QFile::remove(copy));
  }
  const QString chosen = QString::fromLatin1(GetParam().chosenId);
  QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, PointOf(ItemWithAtlasId(chosen)));
  const std::string before = StatusText(window_);
  // With 102 chosen, the status before the save must be the "file missing" hint. Otherwise the
  // test would not show that the hint changed.
  if (chosen == QStringLiteral("102"))
    ASSERT_NE(before.find("该图集文件不存在"), std::string::npos) << before;

  const auto save = [&](QWidget* editor) {
    ExpectMessage(SaveAs(editor, QStringLiteral("102"), path), "提示：", kSaved);
  };
  if (GetParam().fromMenu) {
    RightClick(PointOf(ItemWithAtlasId(QStringLiteral("102"))));
    QMenu* menu = ShownMenu();
    ASSERT_TRUE(menu);
    // The first action is the add-path item; RightClickOnAnAtlasOffersTheMenuAtThePointer checks
    // that order.
    QAction* add = menu->actions().front();
    WithEditor([&] { QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(add).center()); }, save);
  } else {
    WithEditorFromButton(save);
  }

  QString expected = Utf8(GetParam().status);
  // "@PATH@" becomes the saved 16G101-3 path and "@OTHER@" becomes 101's sample file.
  expected.replace(QStringLiteral("@PATH@"), path);
  expected.replace(QStringLiteral("@OTHER@"), SampleAtlas("16G101-2"));
  EXPECT_EQ(QString::fromStdString(StatusText(window_)), expected);
}

// In the last case 101 stays chosen, so saving 102 must leave 101's own hint in the status line.
INSTANTIATE_TEST_SUITE_P(
    Table, StatusLineAfterSave,
    testing::Values(StatusAfterSave{"NoFileYet", "102", false, false, "双击打开，图集文件位于：@PATH@"},
                    StatusAfterSave{"FileGone", "102", true, false, "双击打开，图集文件位于：@PATH@"},
                    StatusAfterSave{"FromTheMenu", "102", true, true, "双击打开，图集文件位于：@PATH@"},
                    StatusAfterSave{"AnotherAtlasChosen", "101", false, false,
                                    "双击打开，图集文件位于：@OTHER@"}),
    [](const auto& info) { return std::string(info.param.name); });

// The index is brought up to date with the recorded path at once: the
// library search finds the atlas without a restart.
TEST_F(PathEditorWindow, ARecordedAtlasIsFoundByTheLibrarySearchWithoutARestart) {
  // The cache home points at a temporary folder, so the index this test builds does not touch the
  // user's.
  QTemporaryDir cache;
  qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
  Start();
  AppState& state = *started_.state;
  StartBackgroundIndexing(state);
  const auto indexed = [&state] {
    QSignalSpy finished(state.indexing.get(), &BackgroundIndexing::finished);
    // True at once when indexing is not running. Otherwise it waits up to kIndexWaitMs for
    // finished.
    return !state.indexing->isRunning() || finished.wait(kIndexWaitMs);
  };
  ASSERT_TRUE(indexed());
  const auto atlasesFound = [] {
    std::set<std::string> atlases;
    for (const SearchHit& hit : SearchLibrary(DefaultIndexDirectory(), "筏形基础").hits) atlases.insert(hit.atlasId);
    return atlases;
  };
  // Before the save, 102 has no file, so the search returns no atlases.
  EXPECT_EQ(atlasesFound(), std::set<std::string>{});
  WithEditorFromButton([&](QWidget* editor) {
    ExpectMessage(SaveAs(editor, QStringLiteral("102"), SampleAtlas("16G101-3")), "提示：", kSaved);
  });
  // The save must trigger indexing again, and the wait covers that run.
  ASSERT_TRUE(indexed());
  EXPECT_EQ(atlasesFound(), std::set<std::string>{"102"});
  // The app state, including its indexing, is destroyed before the cache variable is unset and
  // before the temporary cache folder is removed at the end of the scope.
  started_ = {};
  qunsetenv("XDG_CACHE_HOME");
}

// Input the editor refuses: its message, the window left open with the
// input, nothing written.
struct RefusedCase {
  const char* name;
  const char* id;
  // A QString because these paths are built at run time from programDir().
  QString path;
  const char* message;
};

class RefusedInput : public PathEditorWindow, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedInput, ReportsAndKeepsTheWindowOpen) {
  const RefusedCase& c = GetParam();
  Start();
  test::SeenMessage seen;
  bool open = false;
  QString idKept, pathKept;
  WithEditorFromButton([&](QWidget* editor) {
    seen = SaveAs(editor, Utf8(c.id), c.path);
    open = editor->isVisible();
    idKept = Box(editor, kIdEdit)->text();
    pathKept = Box(editor, kPathEdit)->text();
  });
  ExpectMessage(seen, "出错了", c.message);
  EXPECT_TRUE(open);
  EXPECT_EQ(idKept, Utf8(c.id));
  EXPECT_EQ(pathKept, c.path);
  // A refused input must leave the Filepath table empty.
  EXPECT_EQ(SavedRows(), Rows{});
}

// Ids must be plain ASCII digits: empty, with a letter, in full-width digits or with a blank are
// all refused. The path must name an existing file: a missing file, a folder and an empty path are
// all refused.
INSTANTIATE_TEST_SUITE_P(
    PathEditor, RefusedInput,
    testing::Values(RefusedCase{"EmptyId", "", SampleAtlas("16G101-2"), kNotNumeric},
                    RefusedCase{"IdWithALetter", "12a", SampleAtlas("16G101-2"), kNotNumeric},
                    RefusedCase{"FullWidthDigits", "１２", SampleAtlas("16G101-2"), kNotNumeric},
                    RefusedCase{"IdWithABlank", "1 2", SampleAtlas("16G101-2"), kNotNumeric},
                    RefusedCase{"MissingFile", "101", SampleAtlas("no-such-atlas"), kNoFile},
                    RefusedCase{"Folder", "101", test::programDir() + "/atlases", kNoFile},
                    RefusedCase{"EmptyPath", "101", QString(), kNoFile}),
    [](const auto& info) { return std::string(info.param.name); });

// The browse dialog must open on the test desktop, titled for choosing a PDF, with PDF as its
// first type. The odd name typed without an extension comes back with ".pdf", shows in the path
// box, and is saved byte for byte.
TEST_F(PathEditorWindow, BrowsedPathWithQuoteBlanksAndChineseIsSavedExactly) {
  Start();
  const QString desktop = dir_ + "/desktop";
  const QString chosen = desktop + "/" + Utf8(kOddName) + ".pdf";
  QString title, folder, types, pathShown;
  test::SeenMessage seen;
  WithEditorFromButton([&](QWidget* editor) {
    Type(editor, kIdEdit, QStringLiteral("102"));
    // Registered inside the editor callback, so it catches the file dialog that the browse click
    // opens on top of the editor.
    test::whenModalAppears([&](QWidget* modal) {
      QFileDialog* dialog = test::AsFileDialog(modal);
      if (!dialog) return;
      title = dialog->windowTitle();
      folder = dialog->directory().absolutePath();
      types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->itemText(0);
      test::TypeFileName(dialog, Utf8(kOddName));  // the extension is added
      test::ClickAccept(dialog);
    });
    QTest::mouseClick(FindElementAs<QAbstractButton>(editor, kBrowseButton), Qt::LeftButton);
    pathShown = Box(editor, kPathEdit)->text();
    seen = Click(editor, kSaveButton);
  });
  EXPECT_EQ(title, QStringLiteral("请选择该图集对应的PDF文件..."));
  EXPECT_EQ(folder, desktop);
  EXPECT_EQ(types, QStringLiteral("PDF文件(*.pdf)"));
  EXPECT_EQ(pathShown, chosen);
  ExpectMessage(seen, "提示：", kSaved);
  EXPECT_EQ(SavedRows(), (Rows{{"102", chosen.toStdString()}}));
}

// Cancelling the browse dialog empties the path box even though it held a valid path. The save
// that follows is then refused with the no-file message and writes nothing.
TEST_F(PathEditorWindow, CancelledBrowseEmptiesThePathBox) {
  Start();
  QString pathShown = QStringLiteral("not emptied");
  test::SeenMessage seen;
  WithEditorFromButton([&](QWidget* editor) {
    Type(editor, kIdEdit, QStringLiteral("101"));
    Type(editor, kPathEdit, SampleAtlas("16G101-2"));
    test::whenModalAppears([](QWidget* modal) {
      if (QFileDialog* dialog = test::AsFileDialog(modal)) test::ClickCancel(dialog);
    });
    QTest::mouseClick(FindElementAs<QAbstractButton>(editor, kBrowseButton), Qt::LeftButton);
    pathShown = Box(editor, kPathEdit)->text();
    seen = Click(editor, kSaveButton);
  });
  EXPECT_EQ(pathShown, QString());
  ExpectMessage(seen, "出错了", kNoFile);
  EXPECT_EQ(SavedRows(), Rows{});
}

TEST_F(PathEditorWindow, UnwritableCatalogueReportsFailureAndKeepsTheWindowOpen) {
  // Makes struct.dll unwritable for the scope of the test and skips when that cannot be done here.
  // The catalogue still opens for reading, so only the save fails.
  const test::UnwritablePath readOnly(dir_ + "/struct.dll");
  if (!readOnly.Holds()) GTEST_SKIP() << "cannot make the catalogue file unwritable here";
  Start();
  test::SeenMessage seen;
  bool open = false;
  WithEditorFromButton([&](QWidget* editor) {
    seen = SaveAs(editor, QStringLiteral("101"), SampleAtlas("16G101-2"));
    open = editor->isVisible();
  });
  ExpectMessage(seen, "出错：", kFailed);
  EXPECT_TRUE(open);
  EXPECT_EQ(SavedRows(), Rows{});
}

// The menu must offer three actions in this order, carrying data 201, 202 and 203. It must open at
// the global position of the clicked point.
TEST_F(PathEditorWindow, RightClickOnAnAtlasOffersTheMenuAtThePointer) {
  Start();
  const QPoint point = PointOf(ItemWithAtlasId(QStringLiteral("102")));
  RightClick(point);
  QMenu* menu = ShownMenu();
  ASSERT_TRUE(menu);
  QStringList texts;
  QList<int> ids;
  for (QAction* action : menu->actions()) {
    texts << action->text();
    ids << action->data().toInt();
  }
  EXPECT_EQ(texts, (QStringList{QStringLiteral("添加图集PDF文件路径"), QStringLiteral("编辑图集PDF文件路径"),
                                QStringLiteral("在新标签页中打开")}));
  EXPECT_EQ(ids, (QList<int>{201, 202, 203}));
  EXPECT_EQ(menu->pos(), Tree()->viewport()->mapToGlobal(point));
  QTest::keyClick(menu, Qt::Key_Escape);
}

class MenuItem : public PathEditorWindow, public testing::WithParamInterface<int> {};

// Both the add and the edit items must open the editor with 102 in the id box, an empty path box,
// and both buttons present.
TEST_P(MenuItem, OpensTheEditorWithTheAtlasId) {
  Start();
  RightClick(PointOf(ItemWithAtlasId(QStringLiteral("102"))));
  QMenu* menu = ShownMenu();
  ASSERT_TRUE(menu);
  QAction* chosen = nullptr;
  // The action is chosen by its data value, not its place in the menu.
  for (QAction* action : menu->actions())
    if (action->data().toInt() == GetParam()) chosen = action;
  ASSERT_TRUE(chosen);
  QString id, path;
  bool complete = false;
  WithEditor([&] { QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center()); },
             [&](QWidget* editor) {
               id = Box(editor, kIdEdit)->text();
               path = Box(editor, kPathEdit)->text();
               complete = FindElement(editor, kBrowseButton) && FindElement(editor, kSaveButton);
             });
  EXPECT_EQ(id, QStringLiteral("102"));
  EXPECT_EQ(path, QString());
  EXPECT_TRUE(complete);
}

// 201 is named AddPath and 202 EditPath.
INSTANTIATE_TEST_SUITE_P(PathEditor, MenuItem, testing::Values(201, 202),
                         [](const auto& info) { return info.param == 201 ? "AddPath" : "EditPath"; });

// A right-click on a category shows no menu and clears the atlas remembered from the earlier
// right-click, so the editor opened from the button has an empty id box.
TEST_F(PathEditorWindow, RightClickOnACategoryShowsNoMenuAndForgetsTheAtlas) {
  Start();
  RightClickAtlasAndDismissMenu(QStringLiteral("102"));
  int category = 0;
  ForEachItem(Adapter(), [&](int item, int) {
    // The first category row met in the walk is used.
    if (!category && IsCategoryItem(Adapter(), item)) category = item;
  });
  ASSERT_GT(category, 0);
  RightClick(PointOf(category));
  EXPECT_FALSE(ShownMenu());
  QString id = QStringLiteral("(no editor)");
  WithEditorFromButton([&id](QWidget* editor) { id = Box(editor, kIdEdit)->text(); });
  EXPECT_EQ(id, QString());
}

TEST_F(PathEditorWindow, RightClickOnEmptySpaceChangesNothing) {
  Start();
  RightClickAtlasAndDismissMenu(QStringLiteral("102"));
  // A point near the bottom of the viewport. The assert makes sure no row lies there before the
  // test relies on it.
  const QPoint empty(Tree()->viewport()->width() / 2, Tree()->viewport()->height() - 4);
  ASSERT_FALSE(Tree()->indexAt(empty).isValid());
  RightClick(empty);
  EXPECT_FALSE(ShownMenu());
  QString id;
  WithEditorFromButton([&id](QWidget* editor) { id = Box(editor, kIdEdit)->text(); });
  // A right-click on empty space keeps 102 remembered, so the button's editor still opens with
  // that id.
  EXPECT_EQ(id, QStringLiteral("102"));
}

}  // namespace
}  // namespace quillmoor
