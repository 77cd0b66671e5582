// Finding text in one atlas, as the find bar searches it off the UI thread:
// the pages in the order they are searched from a start page (round to the
// start), and the number of hits on each.

#include "document/PdfPageText.h"
#include "tests/viewer/PdfTestFiles.h"
#include "widgets/find/FindSearch.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace quillmoor {
namespace {

using PageCounts = std::vector<std::pair<int, int>>;  // page, hits, in the order found

PageCounts FindAll(const std::string& pdf, const QString& query, int startPage) {
  PageCounts found;
  FindInPages(
      pdf, FindWordsOf(query.toStdString()), startPage, [] { return false; },
      [&](const PageHits& page) { found.emplace_back(page.page, static_cast<int>(page.hits.size())); });
  return found;
}

struct FindCase {
  const char* name;
  QString query;
  int startPage;
  PageCounts expected;
};

// 22G101-2 has six pages; its rules text wraps at a fixed width, so
// "锚固长度" is split by a line break once on pages 1 and 6.
const FindCase kCases[] = {
    {"ChineseAcrossALineBreak", QStringLiteral("钢筋锚固长度乘以"), 1, {{1, 1}, {6, 1}}},
    {"EveryOccurrenceCountsFromTheStartPageRound", QStringLiteral("锚固长度"), 3, {{6, 5}, {1, 5}, {2, 1}}},
    {"FullWidthLettersAndDigits", QStringLiteral("ＨＲＢ４００"), 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
    {"CaseIsFolded", QStringLiteral("kL2(3)"), 1, {{1, 1}}},
    {"WordOnTheLastPage", QStringLiteral("楼梯抗震构造（二）"), 2, {{6, 1}}},
    {"WrapsPastTheLastPage", QStringLiteral("箍筋加密区"), 6, {{5, 1}}},
    {"NoMatch", QStringLiteral("内核模块"), 1, {}},
    {"APartOfALatinWordIsFound", QStringLiteral("hrb"), 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
    {"ALatinWordBesideChinese", QStringLiteral("c30，钢筋hrb400"), 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
    {"OneCharacter", QStringLiteral("梯"), 1, {{1, 2}, {2, 6}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}},
    {"EveryWordMustBeOnThePage", QStringLiteral("HRB400 箍筋加密区"), 1, {{5, 2}}},
    {"ThreeHundredCharactersOfRepeatedWords", QStringLiteral("C30 ").repeated(75), 4,
     {{4, 1}, {5, 1}, {6, 1}, {1, 1}, {2, 1}, {3, 1}}},
    {"ThreeHundredCharactersFoundNowhere", QStringLiteral("锚").repeated(300), 1, {}},
    {"OnlySpaces", QStringLiteral("  　 "), 1, {}},
    {"PunctuationAloneIsNoWord", QStringLiteral("， ："), 1, {}},
    {"PunctuationBesideAWordIsLeftOut", QStringLiteral("， 箍筋加密区"), 1, {{5, 1}}},
    {"StartPageOutsideTheAtlasStartsAtAnEnd", QStringLiteral("楼梯抗震构造（二）"), 99, {{6, 1}}},
};

class FindInAtlas : public testing::TestWithParam<FindCase> {};

TEST_P(FindInAtlas, FindsTheExpectedPagesAndHits) {
  const FindCase& c = GetParam();
  EXPECT_EQ(FindAll(test::SampleAtlas("atlases/22G101-2.pdf"), c.query, c.startPage), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Queries, FindInAtlas, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

// find-words.pdf: page 1 "配筋 Φ10@100/200，混凝土 C30", "纵筋 HRB400，箍筋
// HRB500，系数 0.35lab", "框架梁 KL1(2) 集中标注", "纵向受力钢筋的锚" /
// "固长度不应小于 ＨＰＢ３００"; page 2 "KL2 C35 HRB335"; page 3 no text;
// page 4 "HRB400 Φ12@150". What engineers type is found inside words.
const FindCase kWordCases[] = {
    {"GradeStart", QStringLiteral("HRB"), 1, {{1, 2}, {2, 1}, {4, 1}}},
    {"WholeGrade", QStringLiteral("hrb400"), 2, {{4, 1}, {1, 1}}},
    {"SpacingWithSymbols", QStringLiteral("Φ10@100/200"), 1, {{1, 1}}},
    {"SpacingAfterTheSymbol", QStringLiteral("100/200"), 1, {{1, 1}}},
    {"SymbolAndDigitStart", QStringLiteral("Φ1"), 1, {{1, 1}, {4, 1}}},
    {"LettersAfterDigits", QStringLiteral("lab"), 1, {{1, 1}}},
    {"BeamCodeStart", QStringLiteral("KL"), 1, {{1, 1}, {2, 1}}},
    {"BeamCodeWithSpan", QStringLiteral("KL1(2)"), 1, {{1, 1}}},
    {"ConcreteStart", QStringLiteral("C3"), 1, {{1, 1}, {2, 1}}},
    {"ChineseAcrossALineBreak", QStringLiteral("锚固长度"), 1, {{1, 1}}},
    {"FullWidthOnThePage", QStringLiteral("hpb3"), 1, {{1, 1}}},
    {"FullWidthInTheQuery", QStringLiteral("ＨＲＢ５"), 1, {{1, 1}}},
    {"EveryWordOnOnePage", QStringLiteral("HRB 框架梁"), 1, {{1, 3}}},
    {"NoPageHasEveryWord", QStringLiteral("KL2 C30"), 1, {}},
};

class FindWordsInAtlas : public testing::TestWithParam<FindCase> {};

TEST_P(FindWordsInAtlas, FindsTheExpectedPagesAndHits) {
  const FindCase& c = GetParam();
  EXPECT_EQ(FindAll(test::PdfFixture("find-words.pdf"), c.query, c.startPage), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Queries, FindWordsInAtlas, testing::ValuesIn(kWordCases),
                         [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

// Pages without a character of text are told apart, so "not found" can say why.
TEST(FindInAtlasFiles, PagesWithoutTextAreReported) {
  const auto summaryOf = [](const std::string& pdf) {
    return FindInPages(
        pdf, FindWordsOf("HRB"), 1, [] { return false; }, [](const PageHits&) {});
  };
  const FindSummary words = summaryOf(test::PdfFixture("find-words.pdf"));
  EXPECT_EQ(words.textlessPages, std::set<int>{3});
  EXPECT_FALSE(words.hasNoText());
  const FindSummary scan = summaryOf(test::PdfFixture("scanned.pdf"));
  EXPECT_EQ(scan.pageCount, 2);
  EXPECT_TRUE(scan.hasNoText());
  EXPECT_FALSE(summaryOf(test::PdfFixture("no-such-file.pdf")).hasNoText());
}

TEST(FindInAtlasFiles, AFileThatDoesNotOpenFindsNothing) {
  for (const std::string& path : {test::PdfFixture("encrypted.pdf"), test::PdfFixture("no-such-file.pdf")}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(FindAll(path, QStringLiteral("钢筋"), 1).empty());
  }
}

// A cancel is seen between two pages: the page searched is the last.
TEST(FindInAtlasFiles, ACancelStopsBetweenPages) {
  int asked = 0;
  PageCounts found;
  FindInPages(
      test::SampleAtlas("atlases/22G101-2.pdf"), FindWordsOf("梯"), 1, [&] { return ++asked > 2; },
      [&](const PageHits& page) { found.emplace_back(page.page, static_cast<int>(page.hits.size())); });
  EXPECT_EQ(found, (PageCounts{{1, 2}, {2, 6}}));
}

// A hit's box is one box per line it spans, each on the characters' boxes.
TEST(FindInAtlasFiles, AHitSplitByALineBreakHasABoxOnEachLine) {
  PdfPageText reader;
  ASSERT_TRUE(reader.open(test::SampleAtlas("atlases/22G101-2.pdf")));
  const std::optional<std::vector<PdfPlacedChar>> characters = reader.pageCharacters(1);
  ASSERT_TRUE(characters.has_value());
  const std::vector<FindHit> hits = FindOnPage(*characters, FindWordsOf("钢筋锚固长度乘以"));
  ASSERT_EQ(hits.size(), 1u);
  ASSERT_EQ(hits.front().areas.size(), 2);
  const QRectF first = hits.front().areas[0];
  const QRectF second = hits.front().areas[1];
  EXPECT_LT(first.bottom(), second.center().y());  // the second line lies below the first
  EXPECT_GT(first.width(), second.width() / 3);    // "钢筋锚" and "固长度乘以"
  for (const QRectF& area : {first, second}) EXPECT_TRUE(QRectF(0, 0, 1, 1).contains(area)) << area.x();
}

}  // namespace
}  // namespace quillmoor
