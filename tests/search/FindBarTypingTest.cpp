// The find bar as an engineer types into it: every letter searches again
// from the page shown when the bar opened, the current hit stands out from
// the others, the count never runs backwards, and pages that are pictures
// say why nothing is found.

#include "tests/common/MainWindowFixture.h"
#include "tests/search/FindWindowFixture.h"
#include "tests/viewer/PdfTestFiles.h"
#include "widgets/find/FindBar.h"
#include "widgets/picture/UiPictureShape.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <utility>
#include <vector>

namespace quillmoor {
namespace {

using test::FindWindow;
using test::kLongWaitMs;
using test::Type;

const std::string kFindWords = test::PdfFixture("find-words.pdf");

struct TypingCase {
  const char* name;
  int startPage;
  QString query;
  std::vector<int> landings;  // the page shown after each letter
  QString message;            // when the whole query is typed
};

// See FindInAtlasTest.cpp for what find-words.pdf holds.
const TypingCase kTypingCases[] = {
    {"SpacingOnTheStartPage", 1, QStringLiteral("100/200"), {1, 1, 1, 1, 1, 1, 1}, QStringLiteral("第 1 / 1 处")},
    {"GradeFurtherOn", 2, QStringLiteral("HRB4"), {2, 2, 2, 4}, QStringLiteral("第 2 / 2 处")},
    {"RoundFromAPageWithoutText", 3, QStringLiteral("KL1"), {1, 1, 1}, QStringLiteral("第 1 / 1 处")},
    {"SymbolThenDigits", 1, QStringLiteral("Φ12"), {1, 1, 4}, QStringLiteral("第 1 / 1 处")},
    {"LettersInsideAWord", 1, QStringLiteral("lab"), {1, 1, 1}, QStringLiteral("第 1 / 1 处")},
};

class FindBarTyping : public FindWindow, public testing::WithParamInterface<TypingCase> {};

TEST_P(FindBarTyping, EachLetterSearchesFromThePageShownWhenTheBarOpened) {
  const TypingCase& c = GetParam();
  openAtlas(kFindWords, c.startPage);
  QTest::keyClick(window_, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(bar().isOpen());
  std::vector<int> landings;
  for (const QChar letter : c.query) {
    QSignalSpy finished(&bar(), &FindBar::searchFinished);
    Type(findBox(), QString(letter));
    ASSERT_TRUE(finished.wait(kLongWaitMs)) << QString(letter).toStdString();
    ASSERT_TRUE(test::WaitUntilPageSettled(state()));
    landings.push_back(state().pageView->shownPage());
  }
  EXPECT_EQ(landings, c.landings);
  EXPECT_EQ(message(), c.message);
}

INSTANTIATE_TEST_SUITE_P(Queries, FindBarTyping, testing::ValuesIn(kTypingCases),
                         [](const testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

// The mean of one colour channel over a part of the page picture.
double MeanGreen(UiPictureShape* picture, const QRectF& pageFraction) {
  const QImage shot = picture->grab().toImage();
  const QRectF page = picture->pageRect();
  const qreal ratio = picture->devicePixelRatioF();
  const QRect area = QRectF(page.x() + pageFraction.x() * page.width(), page.y() + pageFraction.y() * page.height(),
                            pageFraction.width() * page.width(), pageFraction.height() * page.height())
                         .toAlignedRect();
  double sum = 0;
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x, ++count) sum += shot.pixelColor(QPoint(x, y) * ratio).green();
  return count ? sum / count : 0;
}

TEST_F(FindWindow, TheCurrentHitIsDrawnApartFromTheOthers) {
  openAtlas(kFindWords, 1);
  find(QStringLiteral("HRB"));  // "HRB400" and "HRB500" on page 1
  ASSERT_EQ(message(), QStringLiteral("第 1 / 4 处"));
  const QList<QRectF> all = picture()->highlights();
  ASSERT_EQ(all.size(), 2);
  EXPECT_EQ(picture()->currentHighlights(), QList<QRectF>{all[0]});
  // The current one is a stronger orange: less green in its pixels.
  EXPECT_LT(MeanGreen(picture(), all[0]) + 20, MeanGreen(picture(), all[1]));
  key(Qt::Key_Return);
  EXPECT_EQ(message(), QStringLiteral("第 2 / 4 处"));
  EXPECT_EQ(picture()->currentHighlights(), QList<QRectF>{all[1]});
  EXPECT_LT(MeanGreen(picture(), all[1]) + 20, MeanGreen(picture(), all[0]));
}

// The hits come in from the start page on, then round from page 1: the
// number of the current hit only grows as earlier pages' hits arrive.
TEST_F(FindWindow, TheCountNeverRunsBackwardsWhileHitsArrive) {
  openAtlas(test::SampleAtlas("atlases/22G101-2.pdf"), 3);
  QTest::keyClick(window_, Qt::Key_F, Qt::ControlModifier);
  QSignalSpy finished(&bar(), &FindBar::searchFinished);
  Type(findBox(), QStringLiteral("梯"));
  std::vector<std::pair<int, int>> seen;  // current, count
  while (finished.isEmpty()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (bar().hitCount() > 0) seen.emplace_back(bar().currentHitNumber(), bar().hitCount());
  }
  ASSERT_FALSE(seen.empty());
  for (size_t i = 1; i < seen.size(); ++i) {
    EXPECT_GE(seen[i].first, seen[i - 1].first) << i;
    EXPECT_GE(seen[i].second, seen[i - 1].second) << i;
  }
  // Pages 1 and 2 hold 8 of the 16: the first hit from page 3 is the 9th.
  EXPECT_EQ(message(), QStringLiteral("第 9 / 16 处"));
  EXPECT_EQ(state().session->currentPage(), 3);
}

struct TextlessCase {
  const char* name;
  std::string pdf;
  int page;
  QString message;
};

const TextlessCase kTextlessCases[] = {
    {"AScannedAtlas", test::PdfFixture("scanned.pdf"), 2, QStringLiteral("本图集没有可查找的文字（扫描版）")},
    {"APageWithoutText", test::PdfFixture("find-words.pdf"), 3, QStringLiteral("此页没有文字，无法查找")},
    {"APageWithText", test::PdfFixture("find-words.pdf"), 2, QStringLiteral("未找到")},
};

class FindOnTextlessPages : public FindWindow, public testing::WithParamInterface<TextlessCase> {};

TEST_P(FindOnTextlessPages, NotFoundSaysWhenThereIsNoTextToSearch) {
  const TextlessCase& c = GetParam();
  openAtlas(c.pdf, c.page);
  find(QStringLiteral("楼梯"));
  EXPECT_EQ(message(), c.message);
  EXPECT_EQ(state().session->currentPage(), c.page);
}

INSTANTIATE_TEST_SUITE_P(Pages, FindOnTextlessPages, testing::ValuesIn(kTextlessCases),
                         [](const testing::TestParamInfo<TextlessCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmoor
