/*
 * Checks the main window that StartUp builds. StartInMode starts the program in one resource mode,
 * and the parameterised suite runs the element and resource checks once for each of the three
 * modes. Each identifier in kMainElements is looked up with FindElement and classified by
 * IsOfKind. The MainWindow fixture starts from the embedded archive for each test and reads labels
 * through textOf. A last test shows that a wrong resource password yields an error and no state.
 */
#include "app/MainWindowWiring.h"
#include "app/StatusLine.h"
#include "app/Startup.h"
#include "widgets/ui/UiElements.h"
#include "widgets/picture/UiPictureShape.h"
#include "widgets/ui/UiTreeAdapter.h"
#include "tests/common/MainWindowFixture.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

namespace quillmoor {
namespace {

// Kinds are checked through Qt casts in IsOfKind. Button and CheckButton split the same
// QAbstractButton class by whether it is checkable, and Element is a catch-all.
enum class Kind { Tree, Edit, Picture, Button, CheckButton, Text, Element };

// One row of the element table: the identifier passed to FindElement and the kind the found widget
// must pass in IsOfKind.
struct ElementKind {
  int id;
  Kind kind;
};

// The main window's element table: every identifier with the kind of element it must be.
const ElementKind kMainElements[] = {
    {1, Kind::Tree},    {2, Kind::Edit},     {3, Kind::Edit},    {4, Kind::Picture},
    {5, Kind::Button},  {6, Kind::Text},     {7, Kind::Button},  {8, Kind::Button},
    {10, Kind::Button}, {11, Kind::Button},  {12, Kind::Button}, {13, Kind::Text},
    {17, Kind::Text},   {21, Kind::Element}, {22, Kind::Button}, {23, Kind::Element},
    {24, Kind::Element}, {25, Kind::Button}, {26, Kind::Button}, {27, Kind::Element},
    {28, Kind::Tree},   {29, Kind::Button},  {30, Kind::Button}, {31, Kind::Button},
    {32, Kind::CheckButton}, {37, Kind::Button},
};

// Reports whether w is of the given kind. A null w fails every case, because each cast of null
// yields null and Element tests w itself. Element accepts any widget that is neither a button, a
// label nor a line edit, so a tree view or a picture shape would also pass it.
bool IsOfKind(QWidget* w, Kind kind) {
  auto* button = qobject_cast<QAbstractButton*>(w);
  switch (kind) {
    case Kind::Tree: return qobject_cast<QTreeView*>(w) != nullptr;
    case Kind::Edit: return qobject_cast<QLineEdit*>(w) != nullptr;
    case Kind::Picture: return qobject_cast<UiPictureShape*>(w) != nullptr;
    // A checkable button is refused here, so element 32, listed as CheckButton, cannot pass as a
    // plain button, nor a plain button as a CheckButton.
    case Kind::Button: return button && !button->isCheckable();
    case Kind::CheckButton: return button && button->isCheckable();
    case Kind::Text: return qobject_cast<QLabel*>(w) != nullptr;
    case Kind::Element: return w && !button && !qobject_cast<QLabel*>(w) && !qobject_cast<QLineEdit*>(w);
  }
  // Reached only for a Kind value outside the enumerators.
  return false;
}

// Starts the program in one resource mode; loose files are read from the
// current directory, so that mode runs inside the source tree's ui/.
StartupResult StartInMode(ResourceMode mode) {
  // The working directory is saved and restored after StartUp, so the LooseFiles run does not
  // change where later tests resolve relative paths. The other modes never change it.
  const QString saved = QDir::currentPath();
  if (mode == ResourceMode::LooseFiles) QDir::setCurrent(test::sourceDir() + QStringLiteral("/resources"));
  StartupResult result = StartUp(test::TestStartupOptions(mode));
  QDir::setCurrent(saved);
  return result;
}

// Parameterised by resource mode; the instantiation below runs each of its tests once per mode.
class MainWindowInMode : public testing::TestWithParam<ResourceMode> {};

TEST_P(MainWindowInMode, EveryElementIsThereWithItsKind) {
  StartupResult started = StartInMode(GetParam());
  // The startup error text is printed on failure, since state is empty whenever StartUp failed.
  ASSERT_TRUE(started.state) << started.error.toStdString();
  QWidget* window = started.state->mainWindow.get();
  for (const ElementKind& e : kMainElements) {
    QWidget* found = FindElement(window, e.id);
    // ASSERT ends the loop at the first missing identifier, because the kind check below would
    // otherwise dereference a null widget.
    ASSERT_NE(found, nullptr) << "element " << e.id;
    // The class name in the message shows which widget type was found instead.
    EXPECT_TRUE(IsOfKind(found, e.kind)) << "element " << e.id << " is a " << found->metaObject()->className();
  }
}

TEST_P(MainWindowInMode, ImagesAndStyleAreLoaded) {
  StartupResult started = StartInMode(GetParam());
  ASSERT_TRUE(started.state) << started.error.toStdString();
  auto* print = FindElementAs<QAbstractButton>(started.state->mainWindow.get(), element::kPrintButton);
  ASSERT_TRUE(print);
  EXPECT_FALSE(print->icon().isNull());
  EXPECT_FALSE(started.state->loader->styleSheet().contains(QLatin1Char('@')));
}

INSTANTIATE_TEST_SUITE_P(Modes, MainWindowInMode,
                         testing::Values(ResourceMode::LooseFiles, ResourceMode::EmbeddedArchive,
                                         ResourceMode::ArchiveFile),
                         [](const testing::TestParamInfo<ResourceMode>& info) {
                           // Names each instance after its mode. Any mode other than the first two
                           // is named ArchiveFile.
                           return std::string(info.param == ResourceMode::LooseFiles        ? "LooseFiles"
                                              : info.param == ResourceMode::EmbeddedArchive ? "EmbeddedArchive"
                                                                                            : "ArchiveFile");
                         });

// Fixture for checks that need one started window, always from the embedded archive. A failed
// start is a fatal failure in SetUp, so the test body does not run.
class MainWindow : public testing::Test {
 protected:
  void SetUp() override {
    started_ = StartInMode(ResourceMode::EmbeddedArchive);
    ASSERT_TRUE(started_.state) << started_.error.toStdString();
    window_ = started_.state->mainWindow.get();
  }
  // Assumes the element exists and is a QLabel; it is only called with label identifiers.
  QString textOf(int id) { return FindElementAs<QLabel>(window_, id)->text(); }

  // Owns the started state for the whole test, which keeps window_ valid, since window_ points
  // into it.
  StartupResult started_;
  QWidget* window_ = nullptr;
};

TEST_F(MainWindow, ShowsTodaysDate) {
  // The expected text ends in one space after the day, so the label must carry that space too.
  EXPECT_EQ(textOf(element::kDate), QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日 ")));
}

TEST_F(MainWindow, ShowsEditionLabelOneBlankAndVersion) {
  EXPECT_EQ(textOf(element::kEditionLabel), QStringLiteral("结构版 3.0"));
  // versionText holds only the number that the label shows after the edition name and one blank.
  EXPECT_EQ(started_.state->versionText, "3.0");
}

TEST_F(MainWindow, StatusLineKeepsTheLastText) {
  // Two messages in a row: only the second may remain, both in the label and in what StatusText
  // returns.
  SetStatusText(window_, "图集ID：1,该图集文件不存在");
  SetStatusText(window_, "双击打开，图集文件位于：/tmp/a.pdf");
  EXPECT_EQ(textOf(element::kStatusLine), QStringLiteral("双击打开，图集文件位于：/tmp/a.pdf"));
  EXPECT_EQ(StatusText(window_), "双击打开，图集文件位于：/tmp/a.pdf");
}

TEST_F(MainWindow, PageBoxesAreCentred) {
  for (int id : {element::kPageBox, element::kPageCountBox}) {
    auto* box = FindElementAs<QLineEdit>(window_, id);
    ASSERT_TRUE(box);
    // Masking with AlignHCenter lets the check pass whatever vertical alignment flags are also
    // set.
    EXPECT_EQ(box->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  }
  // The page box starts at page 1.
  EXPECT_EQ(FindElementAs<QLineEdit>(window_, element::kPageBox)->text(), QStringLiteral("1"));
}

TEST_F(MainWindow, TreesHaveTheirNamedColumns) {
  EXPECT_EQ(started_.state->catalogueAdapter->columns(),
            QStringList({"cate1", "cateid", "bookcode", "bookname", "bookfile", "booktotal", "bookid"}));
  EXPECT_EQ(started_.state->outlineAdapter->columns(), QStringList({"title", "pageno"}));
  // atlasTemplate only has to be present; its content is not checked here.
  EXPECT_TRUE(started_.state->atlasTemplate);
}

TEST(StartUp, WrongPasswordGivesAnErrorNotAWindow) {
  StartupOptions options = test::TestStartupOptions(ResourceMode::EmbeddedArchive);
  // A password the test takes to differ from the built one, so decrypting the embedded archive
  // fails.
  options.resourcePassword = "0123456789abcdef";
  const StartupResult started = StartUp(options);
  EXPECT_FALSE(started.state);
  EXPECT_FALSE(started.error.isEmpty());
}

}  // namespace
}  // namespace quillmoor
