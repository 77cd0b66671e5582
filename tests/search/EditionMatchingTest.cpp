// Matching pages across the two sample editions 16G101-1 and 22G101-1, from
// the texts a real library index stores and from the PDFs: the newer edition
// inserts slab rules and general requirements, drops the shear wall details
// and revises the third column detail.

#include "search/EditionPageMatcher.h"
#include "search/EditionPages.h"
#include "search/LibraryIndexer.h"

#include "tests/search/SearchTestFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <map>
#include <sstream>
#include <thread>

namespace quillmoor {
namespace {

// The page of 22G101-1 holding each page's detail of 16G101-1; 0 for the
// dropped shear wall details.
const std::map<int, int> kOlderToNewer = {
    {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},   {8, 8},
    {9, 9},   {10, 10}, {11, 15}, {12, 16}, {13, 17}, {14, 18}, {15, 0},  {16, 0},
    {17, 0},  {18, 19}, {19, 20}, {20, 21}, {21, 22}, {22, 23}, {23, 24}, {24, 25}};
// 22G101-1 has 25 pages, while 16G101-1 has 24, one for each key of kOlderToNewer.
constexpr int kNewerPages = 25;
// Page 13 of 16G101-1 and page 17 of 22G101-1 hold the revised third column detail.
constexpr int kRevisedOlderPage = 13, kRevisedNewerPage = 17;

// Inverts kOlderToNewer over all 25 newer pages. For example, {11, 15} sets pages[15] = 11. Pages
// 11 to 14 are never a value, so they stay 0, and older pages 15 to 17, mapped to 0, are skipped.
std::map<int, int> NewerToOlder() {
  std::map<int, int> pages;
  for (int page = 1; page <= kNewerPages; ++page) pages[page] = 0;  // the inserted pages stay 0
  for (const auto& [older, newer] : kOlderToNewer)
    if (newer > 0) pages[newer] = older;
  return pages;
}

// The index of both editions is built once for the whole suite. indexParent_ is created in
// SetUpTestSuite and deleted in TearDownTestSuite, so every test shares it.
class SampleEditions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    indexParent_ = new QTemporaryDir;
    const IndexReport report =
        LibraryIndexer(IndexDir()).update({test::SampleIndexedAtlas("16G101-1"), test::SampleIndexedAtlas("22G101-1")});
    ASSERT_TRUE(report.ok) << report.error;
  }
  static void TearDownTestSuite() { delete indexParent_; }
  static std::string IndexDir() { return indexParent_->filePath(QStringLiteral("index")).toStdString(); }

  // Any error from reading fails the test, but the pages read are still returned, so the checks
  // that follow run on them.
  static EditionPages Read(const std::string& code, const std::string& indexDir) {
    std::string error;
    EditionPages pages = ReadEditionPages(test::SampleIndexedAtlas(code).path, indexDir, code, error);
    EXPECT_TRUE(error.empty()) << error;
    return pages;
  }
  // The default reads from the suite's index. Passing an empty directory instead makes the texts
  // come from the PDFs.
  static EditionPages Older(const std::string& indexDir = IndexDir()) { return Read("16G101-1", indexDir); }
  static EditionPages Newer(const std::string& indexDir = IndexDir()) { return Read("22G101-1", indexDir); }

  static QTemporaryDir* indexParent_;
};
QTemporaryDir* SampleEditions::indexParent_ = nullptr;

// Both helpers take a copy, so the EditionPages they are given stays whole.
EditionPages WithoutOutline(EditionPages pages) {
  pages.outline.clear();
  return pages;
}

EditionPages WithoutText(EditionPages pages) {
  for (std::string& text : pages.pageTexts) text.clear();
  return pages;
}

// Every page of `from` against the expected pages: at least nine of ten
// right, and never a page given for a detail the other edition lacks.
void ExpectMatches(const EditionPageMatcher& matcher, EditionSide from, const std::map<int, int>& expected) {
  // right counts exact matches. wrong collects the others as "page->found(certainty)" for the
  // failure message.
  int right = 0;
  std::ostringstream wrong;
  for (const auto& [page, intended] : expected) {
    const PageMatch found = matcher.match(from, page);
    if (found.page == intended) ++right;
    else wrong << " " << page << "->" << found.page << "(" << found.certainty << ")";
    // A dropped or inserted detail must get page 0, whatever the overall share of right answers.
    if (intended == 0) {
      EXPECT_EQ(found.page, 0) << "page " << page << " has no match";
    }
    EXPECT_GE(found.certainty, 0.0);
    EXPECT_LE(found.certainty, 1.0);
  }
  // Integer form of right/size >= 0.9. For 24 pages, 24 * 9 = 216, so right must be at least 22.
  // For 25 pages, 225 needs right >= 23.
  EXPECT_GE(right * 10, static_cast<int>(expected.size()) * 9) << "wrong:" << wrong.str();
}

TEST_F(SampleEditions, TheIndexStoresTheTextOfEveryPage) {
  std::string error;
  const std::vector<std::string> texts = ReadStoredPageTexts(IndexDir(), "22G101-1", error);
  ASSERT_TRUE(error.empty()) << error;
  // One stored text per page of 22G101-1.
  ASSERT_EQ(texts.size(), static_cast<size_t>(kNewerPages));
  // The text alone: the outline titles stored before it are left out.
  EXPECT_EQ(texts[kRevisedNewerPage - 1].find("第二部分"), std::string::npos);
  EXPECT_NE(texts[kRevisedNewerPage - 1].find("机械锚固"), std::string::npos);
  // 12G614-1 was never indexed here. It yields no texts, and that is not an error.
  EXPECT_TRUE(ReadStoredPageTexts(IndexDir(), "12G614-1", error).empty());
  EXPECT_TRUE(error.empty()) << error;
}

TEST_F(SampleEditions, FindTheSameDetailBothWaysAndNoPageForDroppedOrNewDetails) {
  struct Case {
    const char* name;
    EditionPages older, newer;
  };
  // An empty directory holds no index, so Read falls back to the PDFs.
  QTemporaryDir noIndex;
  const Case cases[] = {
      {"outline and stored texts", Older(), Newer()},
      {"outline and texts read from the PDFs", Older(noIndex.path().toStdString()),
       Newer(noIndex.path().toStdString())},
      {"stored texts without outlines", WithoutOutline(Older()), WithoutOutline(Newer())},
      {"outlines without texts", WithoutText(Older()), WithoutText(Newer())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EditionPageMatcher matcher(c.older, c.newer);
    // The First side is 16G101-1 with its 24 pages, the Second is 22G101-1 with 25.
    EXPECT_EQ(matcher.pageCount(EditionSide::First), static_cast<int>(kOlderToNewer.size()));
    EXPECT_EQ(matcher.pageCount(EditionSide::Second), kNewerPages);
    ExpectMatches(matcher, EditionSide::First, kOlderToNewer);
    ExpectMatches(matcher, EditionSide::Second, NewerToOlder());
  }
}

TEST_F(SampleEditions, TheOutlineDecidesWhereItIsClearTheTextsElsewhere) {
  const EditionPageMatcher both(Older(), Newer());
  // With outlines, the revised detail is placed by its outline entry, even though its text
  // changed.
  const PageMatch revised = both.match(EditionSide::First, kRevisedOlderPage);
  EXPECT_EQ(revised.page, kRevisedNewerPage);
  EXPECT_TRUE(revised.byOutline);
  EXPECT_GT(revised.certainty, 0.5);

  const EditionPageMatcher textOnly(WithoutOutline(Older()), WithoutOutline(Newer()));
  // Text only: newer page 19 is older page 18 per kOlderToNewer, and the unchanged text gives high
  // certainty.
  const PageMatch unchanged = textOnly.match(EditionSide::Second, 19);
  EXPECT_EQ(unchanged.page, 18);
  EXPECT_FALSE(unchanged.byOutline);
  EXPECT_GT(unchanged.certainty, 0.8);
  // The revised detail differs in its drawing and a few words, not wholly.
  const PageMatch changed = textOnly.match(EditionSide::Second, kRevisedNewerPage);
  EXPECT_LT(changed.certainty, unchanged.certainty);
}

TEST_F(SampleEditions, OneEditionWithoutTextStillMatchesByOutlineAndSaysNothingElse) {
  // Only the older edition has texts, but the outlines alone still place older page 11 at newer
  // page 15.
  const EditionPageMatcher matcher(Older(), WithoutText(Newer()));
  EXPECT_EQ(matcher.match(EditionSide::First, 11).page, 15);
  // No outlines, and no texts on one side: nothing to compare, so no page and certainty 0.
  const EditionPageMatcher neither(WithoutOutline(Older()), WithoutOutline(WithoutText(Newer())));
  for (EditionSide side : {EditionSide::First, EditionSide::Second}) {
    const PageMatch nothing = neither.match(side, 3);
    EXPECT_EQ(nothing.page, 0);
    EXPECT_EQ(nothing.certainty, 0.0) << "nothing was known to decide";
  }
}

// The matcher is const and shared by three threads. Each thread's answers for all 25 pages must
// equal the single-threaded run.
TEST_F(SampleEditions, MatchingFromSeveralThreadsGivesTheSameAnswers) {
  const EditionPageMatcher matcher(WithoutOutline(Older()), Newer());
  std::vector<int> once;
  for (int page = 1; page <= kNewerPages; ++page) once.push_back(matcher.match(EditionSide::Second, page).page);
  std::vector<std::vector<int>> answers(3);
  std::vector<std::thread> threads;
  for (std::vector<int>& answer : answers)
    threads.emplace_back([&] {
      for (int page = 1; page <= kNewerPages; ++page) answer.push_back(matcher.match(EditionSide::Second, page).page);
    });
  for (std::thread& thread : threads) thread.join();
  for (const std::vector<int>& answer : answers) EXPECT_EQ(answer, once);
}

// --- small made-up editions -------------------------------------------------

PdfOutlineEntry Entry(const char* title, int page, int level) { return {title, page, level}; }

TEST(EditionPageMatcher, EdgeCasesGiveNoPageOrTheTextsAnswer) {
  const std::string column = "框架柱纵向钢筋连接构造 柱纵筋在楼层处采用机械连接 KZ1 600×600";
  const std::string beam = "框架梁端支座锚固构造 梁上部纵筋伸至柱外侧纵筋内侧 KL2 300×700";
  struct Case {
    const char* name;
    EditionPages first, second;
    int page;
    int expected;
  };
  // Each edition is written as {outline, page texts}. Page numbers start at 1, so page 0 and page
  // 2 of a one-page edition have no answer.
  const Case cases[] = {
      {"page 0", {{}, {column}}, {{}, {column}}, 0, 0},
      {"page past the end", {{}, {column}}, {{}, {column}}, 2, 0},
      {"empty page", {{}, {"", column}}, {{}, {column, ""}}, 1, 0},
      {"empty editions", {}, {}, 1, 0},
      {"a detail moved, with another code and page number",
       {{}, {"16G101-1 第 7 页 " + column, beam}}, {{}, {beam, "22G101-1 第 9 页 " + column}}, 1, 2},
      {"a title met twice is no clear place: the texts decide",
       {{Entry("构造", 1, 1), Entry("构造", 2, 1)}, {column, beam}},
       {{Entry("构造", 1, 1), Entry("构造", 2, 1)}, {beam, column}}, 1, 2},
      {"the same place under renamed parents: the texts decide",
       {{Entry("第一章", 1, 1), Entry("柱", 1, 2), Entry("梁", 2, 2)}, {column, beam}},
       {{Entry("第1章", 1, 1), Entry("梁", 1, 2), Entry("柱", 2, 2)}, {beam, column}}, 2, 1},
      {"the page's own entry title, its page mark aside",
       {{Entry("柱 第1页", 1, 1), Entry("梁 第2页", 2, 1)}, {"", ""}},
       {{Entry("梁 第1页", 1, 1), Entry("柱 第 2 页", 2, 1)}, {"", ""}}, 1, 2},
  };
  // Any case without a page must also report certainty 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EditionPageMatcher matcher(c.first, c.second);
    const PageMatch found = matcher.match(EditionSide::First, c.page);
    EXPECT_EQ(found.page, c.expected);
    if (c.expected == 0) {
      EXPECT_EQ(found.certainty, 0.0);
    }
  }
}

}  // namespace
}  // namespace quillmoor
