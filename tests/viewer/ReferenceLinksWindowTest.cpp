// Atlas references on a page as links, in the program's own window over the
// reference fixture and the sample catalogue: where the links lie (checked
// against the page's structured text), the underline under the pointer, a
// click opening the atlas named in a new tab or with Shift in the other
// pane, the newest edition offered for an older one, a code the catalogue
// lacks, and drags that still pan and select.

#include "app/ReferenceFollowing.h"
#include "app/StatusLine.h"
#include "catalogue/AtlasReferences.h"
#include "document/PageTextBoxes.h"
#include "document/PdfPageText.h"
#include "tests/viewer/PdfTestFiles.h"
#include "tests/viewer/ShownWindowTest.h"
#include "widgets/tabs/ViewerTabs.h"
#include "widgets/viewer/PageReferenceLinks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

namespace quillmoor {
namespace {

using test::PdfFixture;

constexpr int kLinkWaitMs = 20'000;

// The references on page 1 of the fixture, in reading order.
enum Link { kSee16G101 = 0, kSee22G101 = 1, kSee18G901 = 2, kBy12G614 = 3 };

// Pixels of the link's colour (a clear blue) inside `area` of `image`.
int LinkBluePixels(const QImage& image, const QRect& area) {
  int count = 0;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.blue() > 150 && c.red() < 80 && c.green() < 150) ++count;
    }
  return count;
}

class ReferenceLinksWindow : public test::ShownWindowTest {
 protected:
  ViewerTabs& tabs() { return *state().tabs; }
  ViewerTab& focusedTab() { return tabs().focused(); }
  QString fileShown(const ViewerTab& tab) {
    return QFileInfo(QString::fromStdString(tab.session().documentPath())).completeBaseName();
  }
  QString statusText() { return QString::fromStdString(StatusText(window())); }

  // The fixture at `page` in the focused tab, its links over the page.
  void openReferences(int page = 1) {
    QSignalSpy shown(&focusedTab().references(), &PageReferenceLinks::linksShown);
    openAtlas(PdfFixture("references.pdf"));
    if (page != 1) view().turnToPage(page);
    ASSERT_TRUE(test::WaitUntilPageSettled(state()));
    waitForLinks(shown, page);
  }
  void waitForLinks(QSignalSpy& shown, int page) {
    while (shown.isEmpty() || shown.last().at(0).toInt() != page) ASSERT_TRUE(shown.wait(kLinkWaitMs));
  }
  // Where a box given as fractions of the page lies in the page area.
  QRectF onScreen(const QRectF& fraction) {
    const QRectF page = picture()->pageRect();
    return {page.x() + fraction.x() * page.width(), page.y() + fraction.y() * page.height(),
            fraction.width() * page.width(), fraction.height() * page.height()};
  }
  QPoint middleOf(int link) { return onScreen(picture()->links().at(link).front()).center().toPoint(); }
  void click(int link, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(picture(), Qt::LeftButton, modifiers, middleOf(link));
  }
  // The page a tab shows once its picture is sharp.
  int settledPage(ViewerTab& tab) {
    EXPECT_TRUE(QTest::qWaitFor([&tab] { return tab.view().isSettled(); }, kLinkWaitMs));
    return tab.view().shownPage();
  }
  QMenu* shownMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
};

// Each link covers its reference's characters as the page's structured text
// places them, line by line, and names the code and page the text does.
TEST_F(ReferenceLinksWindow, LinksLieOverTheReferencesOfTheStructuredText) {
  openReferences();
  PdfPageText reader;
  ASSERT_TRUE(reader.open(PdfFixture("references.pdf")));
  const std::vector<PdfPlacedChar> placed = reader.pageCharacters(1).value();
  const std::vector<AtlasReference> found = FindAtlasReferences(CharactersOf(placed));
  const std::vector<PageReference>& links = focusedTab().references().links();
  ASSERT_EQ(links.size(), found.size());
  ASSERT_EQ(picture()->links().size(), static_cast<qsizetype>(found.size()));
  for (size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(found[i].lookupCode);
    EXPECT_EQ(links[i].reference.lookupCode, found[i].lookupCode);
    EXPECT_EQ(links[i].reference.page, found[i].page);
    const std::vector<PdfPageBox> boxes = LineBoxesOf(placed, found[i].begin, found[i].end);
    const QList<QRectF>& shown = picture()->links().at(static_cast<qsizetype>(i));
    ASSERT_EQ(shown.size(), static_cast<qsizetype>(boxes.size()));
    for (size_t b = 0; b < boxes.size(); ++b)
      EXPECT_EQ(shown.at(static_cast<qsizetype>(b)), QRectF(boxes[b].x, boxes[b].y, boxes[b].width, boxes[b].height));
  }
  EXPECT_EQ(links[kSee18G901].reference.page, 3);
  EXPECT_EQ(links.back().boxes.size(), 2) << "\"22G101-1\" ends a line, \"第62页\" begins the next";
}

// The page's links come from a reading thread: a page turned to has none
// until they are delivered, and the window goes on meanwhile. A page seen
// before has its links at once.
TEST_F(ReferenceLinksWindow, LinksArriveAfterThePageAndAreKeptPerPage) {
  openReferences();
  QSignalSpy shown(&focusedTab().references(), &PageReferenceLinks::linksShown);
  view().turnToPage(2);
  EXPECT_TRUE(picture()->links().isEmpty()) << "the links of page 1 went with it";
  waitForLinks(shown, 2);
  ASSERT_EQ(picture()->links().size(), 1);
  EXPECT_EQ(focusedTab().references().links().front().reference.lookupCode, "11G101-1");
  view().turnToPage(1);
  EXPECT_EQ(picture()->links().size(), 6) << "page 1 was read before";
  view().turnToPage(3);
  waitForLinks(shown, 3);
  ASSERT_EQ(picture()->links().size(), 1) << "a bare code counts: this file is no atlas of the catalogue";
  EXPECT_EQ(focusedTab().references().links().front().reference.lookupCode, "22G101-2");
}

// The sample atlases print their own code in every title block; in the
// catalogue's 16G101-1 that code leads nowhere else and is no link.
TEST_F(ReferenceLinksWindow, TheAtlasOwnCodeIsNoLink) {
  QSignalSpy shown(&focusedTab().references(), &PageReferenceLinks::linksShown);
  view().turnToPage(2);
  waitForLinks(shown, 2);
  PdfPageText reader;
  ASSERT_TRUE(reader.open(focusedTab().session().documentPath()));
  const std::vector<AtlasReference> found = FindAtlasReferences(CharactersOf(reader.pageCharacters(2).value()));
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front().lookupCode, "16G101-1");
  for (const PageReference& link : focusedTab().references().links()) EXPECT_NE(link.reference.lookupCode, "16G101-1");
}

// Under the pointer a link is underlined in blue with a pointing hand; off
// it, nothing is.
TEST_F(ReferenceLinksWindow, HoveringALinkUnderlinesIt) {
  openReferences();
  const QRect link = onScreen(picture()->links().at(kSee22G101).front()).toAlignedRect();
  EXPECT_EQ(LinkBluePixels(picture()->grab().toImage(), link), 0);
  QTest::mouseMove(picture(), middleOf(kSee22G101));
  EXPECT_EQ(picture()->hoveredLink(), kSee22G101);
  EXPECT_EQ(picture()->cursor().shape(), Qt::PointingHandCursor);
  const QImage hovered = picture()->grab().toImage();
  EXPECT_GT(LinkBluePixels(hovered, link), link.width() / 2) << "a line under the whole code";
  EXPECT_EQ(LinkBluePixels(hovered, link.adjusted(0, 0, 0, -link.height() / 2)), 0) << "under it, not over it";
  QTest::mouseMove(picture(), QPoint(2, 2));
  EXPECT_EQ(picture()->hoveredLink(), -1);
  EXPECT_NE(picture()->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(LinkBluePixels(picture()->grab().toImage(), link), 0);
}

// A click opens the atlas named in a new tab at the page named, else at its
// first page; the tab clicked in stays as it was.
TEST_F(ReferenceLinksWindow, AClickOpensTheAtlasAtThePageInANewTab) {
  struct Case {
    Link link;
    const char* atlas;
    int page;
  };
  const Case cases[] = {{kSee18G901, "18G901-1", 3}, {kSee22G101, "22G101-1", 1}, {kBy12G614, "12G614-1", 1}};
  openReferences();
  ViewerTab* source = &focusedTab();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.atlas);
    const int before = tabs().count();
    tabs().showTab(tabs().indexOf(*source));
    click(c.link);
    ASSERT_EQ(tabs().count(), before + 1);
    EXPECT_NE(&focusedTab(), source);
    EXPECT_EQ(fileShown(focusedTab()), QString::fromUtf8(c.atlas));
    EXPECT_EQ(settledPage(focusedTab()), c.page);
    EXPECT_EQ(source->view().shownPage(), 1);
    EXPECT_EQ(fileShown(*source), QStringLiteral("references"));
  }
}

// Shift+click splits the view and opens the atlas in the other pane; split
// and linked already, it opens there in a new tab and the pane clicked in
// does not turn with it.
TEST_F(ReferenceLinksWindow, AShiftClickOpensTheAtlasInTheOtherPane) {
  openReferences();
  ViewerTab* source = &focusedTab();
  click(kSee18G901, Qt::ShiftModifier);
  ASSERT_TRUE(tabs().isSplit());
  ASSERT_NE(tabs().paneTab(1), nullptr);
  EXPECT_EQ(tabs().paneTab(0), source);
  EXPECT_EQ(fileShown(*tabs().paneTab(1)), QStringLiteral("18G901-1"));
  EXPECT_EQ(settledPage(*tabs().paneTab(1)), 3);
  EXPECT_EQ(tabs().count(), 2) << "the pane split off took the atlas";
  EXPECT_TRUE(source->selection().text().isEmpty()) << "a click selects no text";

  tabs().setLinked(true);
  tabs().focusPane(0);
  click(kSee22G101, Qt::ShiftModifier);
  EXPECT_EQ(tabs().count(), 3);
  EXPECT_EQ(fileShown(*tabs().paneTab(1)), QStringLiteral("22G101-1"));
  EXPECT_EQ(settledPage(*tabs().paneTab(1)), 1);
  EXPECT_EQ(tabs().paneTab(0), source);
  EXPECT_EQ(source->view().shownPage(), 1) << "another atlas opened is no page turn";
}

// "见16G101-1第25页": 22G101-1 is newer, so a menu offers both; the newest
// one opens at its first page.
TEST_F(ReferenceLinksWindow, AnOlderEditionOffersTheNewestToo) {
  openReferences();
  const int before = tabs().count();
  click(kSee16G101);
  QMenu* menu = shownMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("打开 16G101-1 第 25 页"));
  EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("打开新版 22G101-1"));
  EXPECT_EQ(tabs().count(), before) << "nothing opens before a choice";
  menu->actions().at(1)->trigger();
  menu->close();
  ASSERT_EQ(tabs().count(), before + 1);
  EXPECT_EQ(fileShown(focusedTab()), QStringLiteral("22G101-1"));
  EXPECT_EQ(settledPage(focusedTab()), 1);
}

// A code the catalogue lacks says so and opens nothing; one of a series the
// catalogue holds a newer edition of still offers that edition.
TEST_F(ReferenceLinksWindow, ACodeTheCatalogueLacksSaysSo) {
  openReferences(2);
  const int before = tabs().count();
  click(0);
  EXPECT_EQ(statusText(), QStringLiteral("图集目录中没有 11G101-1"));
  QMenu* menu = shownMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("打开新版 22G101-1"));
  menu->close();
  EXPECT_EQ(tabs().count(), before);

  AtlasReference unknown;
  unknown.lookupCode = "99G999-9";
  EXPECT_EQ(FollowReference(state(), unknown, false), nullptr);
  EXPECT_EQ(statusText(), QStringLiteral("图集目录中没有 99G999-9"));
  EXPECT_EQ(tabs().count(), before);
  EXPECT_EQ(shownMenu(), nullptr);
}

// Pressed on a link, a drag still pans a zoomed page; Shift+drag from a link
// still selects text. Neither opens anything.
TEST_F(ReferenceLinksWindow, DragsFromALinkPanAndSelect) {
  openReferences();
  view().setZoomFactor(3.0);
  view().revealArea(picture()->links().at(kSee22G101).front());
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  const int before = tabs().count();
  const QPoint from = middleOf(kSee22G101);
  const QPoint scrolled = picture()->scrollOffset();
  QTest::mousePress(picture(), Qt::LeftButton, {}, from);
  QTest::mouseMove(picture(), from + QPoint(-2, -1));
  QTest::mouseMove(picture(), from + QPoint(-40, -30));
  QTest::mouseRelease(picture(), Qt::LeftButton, {}, from + QPoint(-40, -30));
  EXPECT_EQ(picture()->scrollOffset(), scrolled + QPoint(40, 30)) << "the page follows the hand from the press";
  EXPECT_EQ(tabs().count(), before);

  const QPoint start = middleOf(kSee22G101);
  QTest::mousePress(picture(), Qt::LeftButton, Qt::ShiftModifier, start);
  QTest::mouseMove(picture(), start + QPoint(30, 0));
  QTest::mouseMove(picture(), start + QPoint(60, 0));
  QTest::mouseRelease(picture(), Qt::LeftButton, Qt::ShiftModifier, start + QPoint(60, 0));
  EXPECT_TRUE(QTest::qWaitFor([this] { return !focusedTab().selection().isPicking(); }, kLinkWaitMs));
  EXPECT_FALSE(focusedTab().selection().text().isEmpty());
  EXPECT_EQ(tabs().count(), before);
}

}  // namespace
}  // namespace quillmoor
