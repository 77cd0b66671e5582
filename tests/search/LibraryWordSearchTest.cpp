// Library search for what engineers type: the beginning of a word, letters
// run together with digits and marks, exact matches listed before the
// pages where a word only begins a longer one; over a real index of real
// PDFs.

#include "search/LibraryIndexer.h"
#include "search/LibrarySearch.h"

#include "tests/search/SearchTestFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace quillmoor {
namespace {

// "CODE:PAGE" of every hit, in the order listed.
std::vector<std::string> PagesListed(const std::string& indexDir, const std::string& query) {
  const SearchResult result = SearchLibrary(indexDir, query);
  EXPECT_TRUE(result.ok) << result.error;
  std::vector<std::string> pages;
  for (const SearchHit& hit : result.hits) pages.push_back(hit.atlasCode + ":" + std::to_string(hit.page));
  return pages;
}

struct RankedCase {
  const char* what;
  const char* query;
  std::set<std::string> exact;  // listed first, in any order
  std::set<std::string> begun;  // listed after them
};

// The exact pages ahead of the others, whatever their weights.
void ExpectRanked(const std::string& indexDir, const RankedCase& c) {
  SCOPED_TRACE(std::string(c.what) + ": " + c.query);
  const std::vector<std::string> listed = PagesListed(indexDir, c.query);
  ASSERT_EQ(listed.size(), c.exact.size() + c.begun.size());
  const auto split = listed.begin() + static_cast<std::ptrdiff_t>(c.exact.size());
  EXPECT_EQ(std::set<std::string>(listed.begin(), split), c.exact);
  EXPECT_EQ(std::set<std::string>(split, listed.end()), c.begun);
}

// search-words.pdf as the atlas WORDS, beside a scan that has no text.
class WordLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir;
    const std::string library = dir_->filePath(QStringLiteral("library")).toStdString();
    std::filesystem::create_directories(library);
    const std::vector<IndexedAtlas> atlases = {test::CopyFixtureAtlas(library, "WORDS", "search-words.pdf"),
                                               test::CopyFixtureAtlas(library, "SCAN", "scanned.pdf")};
    const IndexReport report = LibraryIndexer(IndexDir()).update(atlases);
    ASSERT_TRUE(report.ok) << report.error;
    ASSERT_EQ(report.read, 2);
  }
  static void TearDownTestSuite() { delete dir_; }
  static std::string IndexDir() { return dir_->filePath(QStringLiteral("index")).toStdString(); }

  static QTemporaryDir* dir_;
};
QTemporaryDir* WordLibrary::dir_ = nullptr;

TEST_F(WordLibrary, FindsBeginningsAndSplitWordsExactOnesFirst) {
  const RankedCase cases[] = {
      // Page 1 holds "histograms" three times in a short line and would
      // outweigh page 2's one "histo" in a long one.
      {"a word's beginning, after the word itself", "histo", {"WORDS:2"}, {"WORDS:1"}},
      {"a beginning in another case", "BEZI", {}, {"WORDS:5"}},
      {"letters after a number", "lab", {"WORDS:3"}, {}},
      {"letters after a digit", "hb", {"WORDS:3"}, {}},
      {"the number before letters", "0.35", {"WORDS:3"}, {}},
      {"a number's beginning", "0.3", {}, {"WORDS:3"}},
      {"the end of a number is no beginning", "35lab", {}, {}},
      {"the middle of a word is no beginning", "istog", {}, {}},
      {"the end of a word is no beginning", "grams", {}, {}},
      {"letters before digits and brackets", "KL", {"WORDS:4"}, {}},
      {"a beam mark as written", "KL1(2)", {"WORDS:4"}, {}},
      {"a diameter mark and its digits", "Φ10", {"WORDS:4"}, {}},
      {"a diameter mark and a first digit", "Φ1", {}, {"WORDS:4"}},
      {"a spacing without its mark", "100/200", {"WORDS:4"}, {}},
      // Page 5 also holds "c" and "3" apart, which the exact query alone
      // cannot tell from "c" followed by "3".
      {"a grade's beginning", "C3", {}, {"WORDS:5"}},
      {"Chinese beside a split word", "锚固长度 lab", {"WORDS:3"}, {}},
      {"every word exact or begun: not exact", "histo sheet", {}, {"WORDS:1", "WORDS:2"}},
      {"Chinese matches as before, inside a run too", "固长", {"WORDS:3"}, {}},
      {"Chinese is no beginning of a longer word", "复合箍筋", {}, {}},
  };
  for (const RankedCase& c : cases) ExpectRanked(IndexDir(), c);
}

struct MarkCase {
  const char* query;
  const char* marked;  // in the first hit's snippet
};

// Xapian's snippets read the stored text as whole words ("φ10", "kl1"), so
// a match is marked where such a word begins with what was typed.
TEST_F(WordLibrary, SnippetsMarkTheMatchedWords) {
  const MarkCase cases[] = {
      {"histo", "[histo]"},
      {"histog", "[histograms]"},
      {"KL", "[kl1]"},
      {"Φ10", "[φ10]"},
      {"Φ1", "[φ10]"},
      {"C3", "[c30]"},
      {"锚固长度 0.35lab", "[锚固长度]"},
  };
  for (const MarkCase& c : cases) {
    SCOPED_TRACE(c.query);
    const SearchResult result = SearchLibrary(IndexDir(), c.query, 1, {"[", "]"});
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.hits.size(), 1u);
    EXPECT_NE(result.hits.front().snippet.find(c.marked), std::string::npos) << result.hits.front().snippet;
  }
}

TEST_F(WordLibrary, ALimitTakesTheExactPagesFirst) {
  const SearchResult result = SearchLibrary(IndexDir(), "histo", 1);
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(result.hits.size(), 1u);
  EXPECT_EQ(result.hits.front().page, 2);
}

}  // namespace
}  // namespace quillmoor
