// What the window does for a request from its command line, a later start or
// a script, on the real main window with the sample data: atlases by their
// code as people type it, any PDF, pages it lacks, unknown codes, searches.

#include "app/AppState.h"
#include "app/MainWindowWiring.h"
#include "app/StatusLine.h"
#include "app/WindowRequests.h"
#include "catalogue/Catalogue.h"
#include "tests/common/MainWindowFixture.h"
#include "tests/common/TestSupport.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "widgets/ui/UiElements.h"
#include "widgets/ui/UiTreeAdapter.h"
#include "widgets/viewer/DocumentSession.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

namespace quillmoor {
namespace {

// Each test starts a shown main window on the sample data and waits for its first page to settle
// before it sends any request.
class WindowRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    started_ = test::StartShownMainWindow();
    ASSERT_TRUE(started_.state) << started_.error.toStdString();
    ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  }
  AppState& state() { return *started_.state; }
  WindowRequests& requests() { return *state().requests; }
  // Name of the file the document session shows, without its folder.
  QString shownFile() { return QFileInfo(QString::fromStdString(state().session->documentPath())).fileName(); }
  std::string status() { return StatusText(state().mainWindow.get()); }
  // The code of the atlas selected in the tree; empty for none.
  QString selectedCode() {
    // The tree's current index is mapped to an adapter item and then to its atlas. An item with no
    // atlas gives an empty code.
    const QModelIndex current = state().catalogueTree->currentIndex();
    const CatalogueAtlas* atlas =
        state().catalogueItems->atlasOfItem(state().catalogueItems->adapter().itemAt(current));
    return atlas ? QString::fromStdString(atlas->code) : QString();
  }

  StartupResult started_;
};

// One typed code, the page asked for, and what must be shown afterwards.
struct CodeCase {
  const char* typed;
  int page;
  const char* file;  // the atlas shown after it
  // Page the session must show. A request for page 0 shows page 1.
  int shownPage;
};

TEST_F(WindowRequestsTest, OpensAnAtlasByItsCodeAsPeopleTypeIt) {
  // Codes are matched regardless of letter case, full-width forms and surrounding spaces, so
  // "22g101-2" opens 22G101-2.pdf.
  const CodeCase cases[] = {
      {"22G101-1", 0, "22G101-1.pdf", 1},
      {"22g101-2", 3, "22G101-2.pdf", 3},
      {"２２Ｇ１０１－３", 2, "22G101-3.pdf", 2},  // full-width, as a Chinese input method types it
      {" 16g101-2 ", 4, "16G101-2.pdf", 4},
  };
  for (const CodeCase& c : cases) {
    QString why;
    EXPECT_TRUE(requests().openAtlas(QString::fromUtf8(c.typed), c.page, &why)) << c.typed << why.toStdString();
    EXPECT_EQ(shownFile(), QString::fromLatin1(c.file)) << c.typed;
    EXPECT_EQ(state().session->currentPage(), c.shownPage) << c.typed;
    // The tree selection follows the opened atlas, and its code is the file name without
    // extension.
    EXPECT_EQ(selectedCode(), QFileInfo(QString::fromLatin1(c.file)).completeBaseName()) << c.typed;
    // Waiting for the page to settle before the next case keeps one request from overlapping the
    // next.
    EXPECT_TRUE(test::WaitUntilPageSettled(state())) << c.typed;
  }
}

TEST_F(WindowRequestsTest, AnUnknownCodeIsSaidAndTheShownAtlasStays) {
  // Page 5 of a known atlas is opened first, so what remains after the failed request can be
  // checked.
  ASSERT_TRUE(requests().openAtlas(QStringLiteral("22G101-1"), 5));
  QString why;
  EXPECT_FALSE(requests().openAtlas(QStringLiteral("99Z999-9"), 2, &why));
  // The reason goes both to the caller and to the status line, in the same words.
  EXPECT_EQ(why, QStringLiteral("图集目录中没有 99Z999-9"));
  EXPECT_EQ(status(), "图集目录中没有 99Z999-9");
  EXPECT_EQ(shownFile(), QStringLiteral("22G101-1.pdf"));
  EXPECT_EQ(state().session->currentPage(), 5);
}

TEST_F(WindowRequestsTest, APageTheAtlasLacksOpensItsLastPageAndSaysSo) {
  ASSERT_TRUE(requests().openAtlas(QStringLiteral("22G101-1"), 999));
  // 999 exceeds the page count, so the last page is shown, and the status line names both the page
  // asked for and the total.
  EXPECT_EQ(state().session->currentPage(), state().session->pageCount());
  EXPECT_EQ(status(), "没有第 999 页（共 " + std::to_string(state().session->pageCount()) + " 页）");
}

TEST_F(WindowRequestsTest, APdfOutsideTheCatalogueOpensAndTheTreeKeepsItsSelection) {
  ASSERT_TRUE(requests().openAtlas(QStringLiteral("22G101-2"), 1));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The copy's name holds a space and non-Latin characters, and the copy lies outside the
  // catalogue folder.
  const QString outside = dir.filePath(QStringLiteral("外来 文件.pdf"));
  ASSERT_TRUE(QFile::copy(QDir(test::programDir()).filePath(QStringLiteral("atlases/22G101-1.pdf")), outside));
  EXPECT_TRUE(requests().openFile(outside, 2));
  EXPECT_EQ(QString::fromStdString(state().session->documentPath()), outside);
  EXPECT_EQ(state().session->currentPage(), 2);
  EXPECT_EQ(status(), "此文件不在图集目录中：" + outside.toStdString());
  // Opening a file outside the catalogue leaves the tree on the atlas selected before.
  EXPECT_EQ(selectedCode(), QStringLiteral("22G101-2"));

  // A catalogue atlas's own file opens as that atlas.
  EXPECT_TRUE(requests().openFile(QDir(test::programDir()).filePath(QStringLiteral("atlases/22G101-3.pdf")), 1));
  EXPECT_EQ(selectedCode(), QStringLiteral("22G101-3"));
  // So does a link to it under another name.
  const QString link = dir.filePath(QStringLiteral("链接.pdf"));
  ASSERT_TRUE(QFile::link(QDir(test::programDir()).filePath(QStringLiteral("atlases/22G101-1.pdf")), link));
  // The link's target is matched against the catalogue, not the link's own name.
  EXPECT_TRUE(requests().openFile(link, 1));
  EXPECT_EQ(selectedCode(), QStringLiteral("22G101-1"));

  QString why;
  // A file that does not exist is refused, and the reason includes its name.
  EXPECT_FALSE(requests().openFile(dir.filePath(QStringLiteral("gone.pdf")), 1, &why));
  EXPECT_TRUE(why.contains(QLatin1String("gone.pdf"))) << why.toStdString();
  // After the link was opened, the session shows 22G101-1.pdf under its own name, and the failed
  // request leaves it shown.
  EXPECT_EQ(shownFile(), QStringLiteral("22G101-1.pdf"));
}

TEST_F(WindowRequestsTest, ASearchShowsTheSearchTabWithTheQuery) {
  // search returns nothing, so its effect is read back from the search box, which must also be
  // visible.
  requests().search(QStringLiteral("锚固长度"));
  auto* box = FindElementAs<QLineEdit>(state().mainWindow.get(), element::kSearchBox);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), QStringLiteral("锚固长度"));
  EXPECT_TRUE(box->isVisible());
}

}  // namespace
}  // namespace quillmoor
