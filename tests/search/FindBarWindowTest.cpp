// The find bar and the search panel in the running main window: typing
// finds and turns the page, hits are highlighted on the words, next and
// previous go round the atlas, Esc takes everything away; a search panel
// hit opens its atlas at its page with the find bar filled; indexing runs
// while pages are turned.

#include "app/AppState.h"
#include "app/search/BackgroundIndexing.h"
#include "app/MainWindowWiring.h"
#include "app/search/SearchPanel.h"
#include "app/StatusLine.h"
#include "catalogue/Catalogue.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "widgets/ui/UiTreeAdapter.h"
#include "widgets/ui/UiElements.h"
#include "widgets/picture/UiPictureShape.h"
#include "search/LibraryAtlases.h"
#include "search/IndexLocation.h"
#include "search/LibraryIndexer.h"
#include "search/LibrarySearch.h"
#include "tests/common/MainWindowFixture.h"
#include "tests/search/FindWindowFixture.h"
#include "tests/viewer/PdfTestFiles.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/find/FindBar.h"
#include "widgets/viewer/PageView.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

namespace quillmoor {
namespace {

using test::FindWindow;
using test::kLongWaitMs;
using test::PopplerWordBox;
using test::Type;

const std::string kStairsAtlas = test::SampleAtlas("atlases/22G101-2.pdf");

TEST_F(FindWindow, TypingTurnsToTheFirstHitAndHighlightsItOnTheWord) {
  openAtlas(kStairsAtlas, 3);
  find(QStringLiteral("kl2(3)"));
  EXPECT_EQ(state().session->currentPage(), 1);  // from page 3 round to page 1
  EXPECT_EQ(pageBoxText(), QStringLiteral("1"));
  EXPECT_EQ(message(), QStringLiteral("第 1 / 1 处"));
  ASSERT_EQ(picture()->highlights().size(), 1);
  const QRectF shown = picture()->highlights().front();
  const QRectF word = PopplerWordBox(kStairsAtlas, 1, QStringLiteral("KL2(3)"));
  ASSERT_FALSE(word.isEmpty());
  // Within a point or two of an A3 sheet.
  EXPECT_NEAR(shown.left(), word.left(), 0.002);
  EXPECT_NEAR(shown.right(), word.right(), 0.002);
  EXPECT_NEAR(shown.center().y(), word.center().y(), 0.004);

  // At fit page the yellow lies over the word's pixels.
  const QRect page = picture()->imageRect();
  const QPoint middle(page.x() + int(shown.center().x() * page.width()),
                      page.y() + int(shown.center().y() * page.height()));
  const QColor highlighted = picture()->grab().toImage().pixelColor(middle * picture()->devicePixelRatioF());
  key(Qt::Key_Escape);
  EXPECT_FALSE(bar().isOpen());
  EXPECT_TRUE(picture()->highlights().isEmpty());
  const QColor plain = picture()->grab().toImage().pixelColor(middle * picture()->devicePixelRatioF());
  EXPECT_LT(highlighted.blue(), plain.blue());
}

TEST_F(FindWindow, AtEightHundredPercentTheHitIsScrolledIntoViewAndHighlightedOnTheWord) {
  openAtlas(kStairsAtlas, 3);
  state().pageView->setZoomFactor(8.0);
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  find(QStringLiteral("kl2(3)"));
  ASSERT_TRUE(picture()->isZoomed());
  ASSERT_EQ(picture()->highlights().size(), 1);
  const QRectF word = PopplerWordBox(kStairsAtlas, 1, QStringLiteral("KL2(3)"));
  ASSERT_FALSE(word.isEmpty());
  const QRectF page = picture()->pageRect();
  const QPointF wordMiddle(page.x() + word.center().x() * page.width(), page.y() + word.center().y() * page.height());
  ASSERT_TRUE(QRectF(picture()->viewport()).contains(wordMiddle));

  const QRectF shown = picture()->highlights().front();
  const QPointF shownMiddle(page.x() + shown.center().x() * page.width(),
                            page.y() + shown.center().y() * page.height());
  // A point of the page is eight screen points here: the mark lies on the word within a few.
  EXPECT_NEAR(shownMiddle.x(), wordMiddle.x(), 0.004 * page.width());
  EXPECT_NEAR(shownMiddle.y(), wordMiddle.y(), 0.004 * page.height());
  const QPoint at = shownMiddle.toPoint() * picture()->devicePixelRatioF();
  const QColor highlighted = picture()->grab().toImage().pixelColor(at);
  key(Qt::Key_Escape);
  const QColor plain = picture()->grab().toImage().pixelColor(at);
  EXPECT_LT(highlighted.blue(), plain.blue());
}

TEST_F(FindWindow, NextAndPreviousGoAcrossPagesAndRound) {
  openAtlas(kStairsAtlas, 3);
  find(QStringLiteral("锚固长度"));  // 5 on page 1, 1 on page 2, 5 on page 6
  EXPECT_EQ(state().session->currentPage(), 6);
  EXPECT_EQ(message(), QStringLiteral("第 7 / 11 处"));
  EXPECT_EQ(picture()->highlights().size(), 6);  // one hit is split over two lines
  for (int i = 0; i < 5; ++i) key(Qt::Key_Return);
  EXPECT_EQ(message(), QStringLiteral("第 1 / 11 处"));
  EXPECT_EQ(state().session->currentPage(), 1);
  EXPECT_EQ(pageBoxText(), QStringLiteral("1"));
  key(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(message(), QStringLiteral("第 11 / 11 处"));
  EXPECT_EQ(state().session->currentPage(), 6);
  key(Qt::Key_F3);
  EXPECT_EQ(message(), QStringLiteral("第 1 / 11 处"));
  for (int i = 0; i < 5; ++i) key(Qt::Key_F3);
  EXPECT_EQ(message(), QStringLiteral("第 6 / 11 处"));
  EXPECT_EQ(state().session->currentPage(), 2);
  key(Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(message(), QStringLiteral("第 5 / 11 处"));
  EXPECT_EQ(state().session->currentPage(), 1);
}

TEST_F(FindWindow, F3AfterEscFindsTheSameTextAgain) {
  openAtlas(kStairsAtlas, 1);
  find(QStringLiteral("箍筋加密区"));
  key(Qt::Key_Escape);
  ASSERT_FALSE(bar().isOpen());
  EXPECT_TRUE(picture()->highlights().isEmpty());
  QSignalSpy finished(&bar(), &FindBar::searchFinished);
  QTest::keyClick(window_, Qt::Key_F3);
  EXPECT_TRUE(bar().isOpen());
  ASSERT_TRUE(finished.wait(kLongWaitMs));
  EXPECT_EQ(message(), QStringLiteral("第 1 / 1 处"));
  EXPECT_EQ(picture()->highlights().size(), 1);
}

TEST_F(FindWindow, ATextFoundNowhereSaysSoAndHighlightsNothing) {
  openAtlas(kStairsAtlas, 2);
  find(QStringLiteral("内核模块"));
  EXPECT_EQ(message(), QStringLiteral("未找到"));
  EXPECT_TRUE(picture()->highlights().isEmpty());
  EXPECT_EQ(state().session->currentPage(), 2);
}

TEST_F(FindWindow, ChangingTheTextSearchesAgain) {
  openAtlas(kStairsAtlas, 1);
  find(QStringLiteral("锚固长度"));
  findBox()->clear();
  EXPECT_EQ(message(), QString());
  EXPECT_TRUE(picture()->highlights().isEmpty());
  QSignalSpy finished(&bar(), &FindBar::searchFinished);
  Type(findBox(), QStringLiteral("箍筋加密区"));
  ASSERT_TRUE(finished.wait(kLongWaitMs));
  EXPECT_EQ(message(), QStringLiteral("第 1 / 1 处"));
  EXPECT_EQ(state().session->currentPage(), 5);
}

// The find box is a text box: the page keys edit it and turn no page.
TEST_F(FindWindow, PageKeysInTheFindBoxTurnNoPage) {
  openAtlas(kStairsAtlas, 1);
  find(QStringLiteral("内核模块"));
  for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left, Qt::Key_PageDown, Qt::Key_PageUp,
                    Qt::Key_End, Qt::Key_Home}) {
    key(k);
    EXPECT_EQ(state().session->currentPage(), 1) << k;
    EXPECT_EQ(pageBoxText(), QStringLiteral("1")) << k;
  }
  EXPECT_EQ(findBox()->text(), QStringLiteral("内核模块"));
}

TEST_F(FindWindow, AnotherAtlasOpenedIsSearchedAgain) {
  openAtlas(kStairsAtlas, 1);
  find(QStringLiteral("楼梯抗震构造"));
  EXPECT_EQ(bar().hitCount(), 2);
  QSignalSpy finished(&bar(), &FindBar::searchFinished);
  openAtlas(test::SampleAtlas("atlases/12G614-1.pdf"), 1);
  ASSERT_TRUE(finished.wait(kLongWaitMs));
  EXPECT_EQ(bar().hitCount(), 0);
  EXPECT_EQ(message(), QStringLiteral("未找到"));
}

// The file of the atlas a catalogue tree item shows; empty for anything else.
std::string AtlasFileOf(const AppState& state, const QModelIndex& index) {
  const CatalogueAtlas* atlas = state.catalogueItems->atlasOfItem(state.catalogueAdapter->itemAt(index));
  return atlas ? atlas->file : std::string();
}

TEST_F(FindWindow, ASearchPanelHitOpensItsAtlasAtItsPageWithTheFindBarFilled) {
  ASSERT_TRUE(LibraryIndexer(DefaultIndexDirectory()).update(ListLibraryAtlases(*state().catalogueModel)).ok);
  auto* results = FindElementAs<QTreeWidget>(window_, element::kSearchResults);
  ASSERT_NE(results, nullptr);
  auto* tabs = FindElementAs<QTabWidget>(window_, element::kSideTabs);
  ASSERT_NE(tabs, nullptr);
  tabs->setCurrentIndex(2);
  ASSERT_EQ(tabs->tabText(2), QStringLiteral("搜索"));
  ASSERT_TRUE(results->isVisible());
  QSignalSpy shown(state().searchPanel.get(), &SearchPanel::resultsShown);
  auto* box = FindElementAs<QLineEdit>(window_, element::kSearchBox);
  box->setFocus();
  Type(box, QStringLiteral("楼梯抗震构造"));
  QTest::keyClick(box, Qt::Key_Return);
  ASSERT_TRUE(shown.wait(kLongWaitMs));
  // One atlas has those words, on two pages.
  ASSERT_EQ(results->topLevelItemCount(), 1);
  EXPECT_EQ(results->topLevelItem(0)->childCount(), 2);
  EXPECT_TRUE(results->topLevelItem(0)->text(0).startsWith(QStringLiteral("22G101-2 "))) << results->topLevelItem(0)->text(0).toStdString();
  EXPECT_TRUE(results->topLevelItem(0)->text(0).endsWith(QStringLiteral("（2 页）")));
  QTreeWidgetItem* hit = results->topLevelItem(0)->child(1);
  auto* snippet = qobject_cast<QLabel*>(results->itemWidget(hit, 0));
  ASSERT_NE(snippet, nullptr);
  EXPECT_TRUE(snippet->text().contains(QStringLiteral("background-color"))) << snippet->text().toStdString();
  const int page = hit->toolTip(0).mid(2).section(QLatin1Char(' '), 0, 0).toInt();
  ASSERT_GT(page, 0);

  QTreeView* tree = state().catalogueTree;
  tree->collapseAll();
  tree->scrollToTop();
  const QModelIndex before = tree->currentIndex();
  ASSERT_NE(AtlasFileOf(state(), before), std::string(kStairsAtlas)) << "another atlas is chosen in the tree";
  QSignalSpy found(&bar(), &FindBar::searchFinished);
  results->scrollToItem(hit);
  // A double-click is a click, then the second press that makes it double.
  const QPoint at = results->visualItemRect(hit).center();
  QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, at);
  ASSERT_TRUE(found.wait(kLongWaitMs)) << StatusText(window_);
  ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  EXPECT_TRUE(state().session->documentPath().ends_with("22G101-2.pdf")) << state().session->documentPath();
  EXPECT_EQ(state().session->currentPage(), page);
  EXPECT_EQ(pageBoxText(), QString::number(page));
  EXPECT_TRUE(bar().isOpen());
  EXPECT_EQ(findBox()->text(), QStringLiteral("楼梯抗震构造"));
  EXPECT_FALSE(picture()->highlights().isEmpty());
  EXPECT_EQ(state().pageView->shownPage(), page) << "choosing the atlas in the tree opens nothing again";

  // The tree has the hit's atlas chosen, as a click on it would, and in sight.
  const QModelIndex chosen = tree->currentIndex();
  EXPECT_EQ(AtlasFileOf(state(), chosen), kStairsAtlas);
  EXPECT_TRUE(tree->selectionModel()->isSelected(chosen));
  EXPECT_TRUE(tree->viewport()->rect().contains(tree->visualRect(chosen)));
  EXPECT_EQ(StatusText(window_), "双击打开，图集文件位于：" + kStairsAtlas);
}

// Searches typed one after another: the older ones are cancelled, the find
// bar answers meanwhile, and only the newest one's results are shown.
TEST_F(FindWindow, StaleLibrarySearchesHoldUpNeitherTheFindBarNorTheNewest) {
  ASSERT_TRUE(LibraryIndexer(DefaultIndexDirectory()).update(ListLibraryAtlases(*state().catalogueModel)).ok);
  auto* results = FindElementAs<QTreeWidget>(window_, element::kSearchResults);
  QSignalSpy shown(state().searchPanel.get(), &SearchPanel::resultsShown);
  for (const char* query : {"构造", "楼梯", "锚板", "楼梯抗震构造"}) state().searchPanel->search(QString::fromUtf8(query));
  openAtlas(kStairsAtlas, 3);
  find(QStringLiteral("kl2(3)"));
  EXPECT_EQ(message(), QStringLiteral("第 1 / 1 处"));
  ASSERT_TRUE(shown.count() > 0 || shown.wait(kLongWaitMs));
  QTest::qWait(50);  // a stale search's results would arrive with the events now handled
  EXPECT_EQ(shown.count(), 1);
  ASSERT_EQ(results->topLevelItemCount(), 1);
  EXPECT_EQ(results->topLevelItem(0)->childCount(), 2);
}

TEST_F(FindWindow, ASearchBeforeAnyIndexSaysSo) {
  auto* results = FindElementAs<QTreeWidget>(window_, element::kSearchResults);
  QSignalSpy shown(state().searchPanel.get(), &SearchPanel::resultsShown);
  state().searchPanel->search(QStringLiteral("楼梯"));
  ASSERT_TRUE(shown.wait(kLongWaitMs));
  ASSERT_EQ(results->topLevelItemCount(), 1);
  EXPECT_EQ(results->topLevelItem(0)->text(0), QStringLiteral("全文索引尚未建立，请稍候再试"));
}

// Indexing on its thread while the user turns pages: every page still
// comes, sharp, and the index is finished.
TEST_F(FindWindow, IndexingRunsWhilePagesAreTurned) {
  BackgroundIndexing indexing(window_, DefaultIndexDirectory());
  QSignalSpy indexed(&indexing, &BackgroundIndexing::finished);
  indexing.start(ListLibraryAtlases(*state().catalogueModel));
  auto* next = FindElementAs<QAbstractButton>(window_, element::kNextPageButton);
  for (int page = 2; page <= 8; ++page) {
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_TRUE(test::WaitUntilPageSettled(state())) << page;
    EXPECT_EQ(pageBoxText(), QString::number(page));
    EXPECT_FALSE(picture()->image().isNull()) << page;
  }
  ASSERT_TRUE(indexing.isRunning() ? indexed.wait(kLongWaitMs) : true);
  const SearchResult result = SearchLibrary(DefaultIndexDirectory(), "楼梯抗震构造");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.hits.size(), 2u);
}

}  // namespace
}  // namespace quillmoor
