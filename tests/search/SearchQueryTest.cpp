// What a query means, tried on a small index of made-up pages.

#include "search/PageDocument.h"
#include "search/SearchQuery.h"
#include "search/SearchTerms.h"

#include "text/ChineseCharacters.h"
#include "text/PageTextNormaliser.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quillmoor {
namespace {

// One made-up page of atlas 16G101-1: its number, an optional outline title and its raw text.
struct PageCase {
  int page;
  const char* title;  // an outline title pointing at the page, or empty
  const char* text;   // as MuPDF gives it, before normalising
};

// Every expected page set below refers to these numbers. Pages 4, 7 and 10 each hold 锚固长度 in a
// different form (plain, spaced out by glyph, among codes), so one query must reach all three.
const PageCase kPages[] = {
    {1, "", "内核与模块分开写：内核在前，模块在后"},
    {2, "", "本图集的内核模块说明"},
    {3, "", "框架梁箍筋加\n密区长度见下表"},
    {4, "", "锚固长度 la 与搭接长度 ll 见 16G101-1 第 57 页"},
    {5, "", "ＨＲＢ４００ 钢筋，混凝土强度等级 C30"},
    {6, "楼梯抗震构造", "AT 型梯板配筋"},
    {7, "", "锚 固 长 度 按 抗 震 等 级"},
    // Codes next to other letters, digits and marks.
    {8, "", "参见16G101-12、x16G101-1 与 16G101-1.5 页；c++ 与 don't"},
    {9, "", "详见16G101-1第3页（16G101-1）"},
    {10, "16G101-1", "22G101-2.3 与 2.5 倍锚固长度，锚固-长度"},
    // Latin words, and letters run together with digits and marks.
    {11, "", "Colour histograms 与 bezier curves"},
    {12, "", "≥0.35lab；KL1(2) 300×600；Φ10@100/200 复合箍；2hb"},
    {13, "", "histo 与 kl 的说明"},
    // Marks Xapian joins digits or letters with, and those it never does.
    {14, "", "间距 1,000；1;2 与 2.5m，AT&T 与 φ1.5 ≥3×4 k1,5 (1)"},
};

// Each test gets a fresh database built from kPages, so no test sees what another added.
class SearchQuery : public ::testing::Test {
 protected:
  // An empty path with the in-memory backend keeps the whole index in memory, and nothing is
  // written to disk.
  SearchQuery() : database_(std::string(), Xapian::DB_BACKEND_INMEMORY) {
    const IndexedAtlas atlas{"1", "16G101-1", "图集", ""};
    for (const PageCase& page : kPages) {
      std::vector<std::string> titles;
      // An empty title adds no outline title. A title that is set is normalised like the text, so
      // both fold the same way the query does.
      if (*page.title) titles.push_back(NormalisePageText(page.title));
      database_.add_document(MakePageDocument(atlas, page.page, titles, NormalisePageText(page.text)));
    }
  }

  // The pages a search lists: the exact ones, then the others.
  std::set<int> PagesFound(const std::string& query) {
    // The exact and beginning matches each give a page set, and these are merged. The result is
    // what gets listed, without order: for "histo", 13 is exact and 11 is begun, giving {11, 13}.
    const PageQuery pageQuery(query);
    std::set<int> pages = PagesMatching(pageQuery.exact());
    if (const auto beginnings = pageQuery.beginnings()) {
      const std::set<int> more = PagesMatching(*beginnings);
      pages.insert(more.begin(), more.end());
    }
    return pages;
  }

  // Only the pages where every word stands as written, with beginnings left out.
  std::set<int> ExactPagesFound(const std::string& query) { return PagesMatching(PageQuery(query).exact()); }

  std::set<int> PagesMatching(const PageQuery::Match& match) {
    Xapian::Enquire enquire(database_);
    enquire.set_query(match.query);
    std::set<int> pages;
    // The fifth argument passes match.check as a match decider, which may reject pages the query
    // alone lets through. Reading at most 100 results leaves no page of kPages out.
    const Xapian::MSet matches = enquire.get_mset(0, 100, 0, nullptr, match.check);
    // Each document carries its page number as a decimal string in kPageSlot.
    for (auto found = matches.begin(); found != matches.end(); ++found)
      pages.insert(std::stoi(found.get_document().get_value(kPageSlot)));
    return pages;
  }

  Xapian::WritableDatabase database_;
};

// A query and every page it must list, with exact and begun pages merged.
struct QueryCase {
  const char* what;
  const char* query;
  std::set<int> pages;
};

// For "LA", page 4 matches through the word la, and page 12 because its 0.35lab splits into a term
// lab, which begins with la.
TEST_F(SearchQuery, MatchesAsTheUserMeansIt) {
  const QueryCase cases[] = {
      {"Chinese characters must stand together", "内核模块", {2}},
      {"words separated by a space may stand apart", "内核 模块", {1, 2}},
      {"every word must occur", "内核 楼梯", {}},
      {"a phrase split by a line break", "箍筋加密区", {3}},
      {"spaces between wide glyphs do not split a word", "锚固长度", {4, 7, 10}},
      {"full-width query finds plain text", "ｈｒｂ４００", {5}},
      {"full-width text found by plain query, any case", "hrb400", {5}},
      {"upper case query finds lower case text, and words it begins", "LA", {4, 12}},
      {"a code with its hyphen, also after a letter or as the start of a longer one", "16G101-1", {4, 8, 9, 10}},
      {"mixed code and Chinese words", "16G101 锚固", {4, 10}},
      {"mixed without a space", "C30混凝土", {}},
      {"an outline title counts for its page", "楼梯抗震", {6}},
      {"a title and the page text do not run together", "构造AT", {}},
      {"a single character", "梁", {3}},
      {"characters in another order do not match", "度长", {}},
      {"no match", "预应力", {}},
      {"only punctuation or space means nothing", " ，。 ", {}},
      {"empty query", "", {}},
  };
  for (const QueryCase& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.query);
    EXPECT_EQ(PagesFound(c.query), c.pages);
  }
}

// Exact pages must come from the exact match alone. Beginning pages show up only once the
// beginnings are added.
struct BeginningCase {
  const char* what;
  const char* query;
  std::set<int> exact;      // pages where every word stands as written
  std::set<int> beginning;  // pages where a word only begins a longer one
};

TEST_F(SearchQuery, LatinWordsAlsoMatchTheBeginningOfLongerOnes) {
  const BeginningCase cases[] = {
      {"a word's beginning", "histo", {13}, {11}},
      {"a word's beginning in another case", "BEZI", {}, {11}},
      {"letters after digits are a word", "lab", {12}, {}},
      {"letters before digits and marks are a word", "KL", {12, 13}, {}},
      {"letters and digits split in the query too", "kl1", {12}, {}},
      {"a grade's letters", "hrb", {5}, {}},
      {"a grade's beginning", "C3", {}, {5}},
      {"a diameter mark and its digits", "Φ10", {12}, {}},
      {"a diameter mark and the first digit", "Φ1", {}, {12, 14}},
      {"digits between marks", "10@100", {12}, {}},
      {"a spacing as written", "Φ10@100/200", {12}, {}},
      {"letters after a digit", "hb", {12}, {}},
      {"a number's beginning", "0.3", {}, {12}},
      {"the end of a number is not a beginning", "35lab", {}, {}},
      {"the middle of a word is not a beginning", "istog", {}, {}},
      {"the end of a word is not a beginning", "grams", {}, {}},
      {"every word, each exact or begun", "histo 与", {13}, {11}},
      {"Chinese does not match as a beginning", "复合", {12}, {}},
      {"only a word's last term may be a beginning", "histo与", {13}, {}},
  };
  for (const BeginningCase& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.query);
    EXPECT_EQ(ExactPagesFound(c.query), c.exact);
    // The listed pages must be exactly the union. For "Φ1" there is no exact page: term 1 begins
    // 10 after φ on page 12, and 1.5 after φ on page 14.
    std::set<int> all = c.exact;
    all.insert(c.beginning.begin(), c.beginning.end());
    EXPECT_EQ(PagesFound(c.query), all);
  }
}

// A normalised text and the terms PositionalTerms must cut it into, in order.
struct SplitCase {
  const char* text;
  std::vector<std::string> terms;
};

// Letters split from digits and from marks, and a dot or comma between digits stays inside the
// number. Marks such as @ / ( ) - ' + are dropped, each Han character is its own term, and an
// accented Latin word stays whole.
TEST(SearchTerms, TextSplitsWhereLettersMeetDigitsOrMarks) {
  const SplitCase cases[] = {
      {"0.35lab", {"0.35", "lab"}},
      {"hrb400e", {"hrb", "400", "e"}},
      {"kl1(2)", {"kl", "1", "2"}},
      {"φ10@100/200", {"φ", "10", "100", "200"}},
      {"16g101-1", {"16", "g", "101", "1"}},
      {"2.5 与 1,000", {"2.5", "与", "1,000"}},
      {"don't c++", {"don", "t", "c"}},
      {"c30混凝土", {"c", "30", "混", "凝", "土"}},
      {"histograms", {"histograms"}},
      {"café", {"café"}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PositionalTerms(c.text), c.terms);
  }
}

// Xapian's own phrase search over an index that keeps positions: what the
// check beside the query must agree with on every page.
Xapian::WritableDatabase PositionedPages() {
  // This second in-memory database is filled by IndexText with positions. Xapian's own OP_PHRASE
  // over it is the reference answer.
  Xapian::WritableDatabase positioned(std::string(), Xapian::DB_BACKEND_INMEMORY);
  for (const PageCase& page : kPages) {
    Xapian::Document document;
    Xapian::TermGenerator generator = MakeTermGenerator();
    generator.set_document(document);
    if (*page.title) {
      IndexText(generator, NormalisePageText(page.title), true);
      // A gap of 100 positions after the title stops any phrase from running from the title into
      // the text. That is why "构造AT" finds nothing.
      generator.increase_termpos(100);
    }
    IndexText(generator, NormalisePageText(page.text), true);
    // The page number goes into the same slot the fixture reads, so both sides give page sets in
    // the same form.
    document.add_value(kPageSlot, std::to_string(page.page));
    positioned.add_document(document);
  }
  return positioned;
}

Xapian::Query Phrase(const std::vector<std::string>& terms) {
  // A window equal to the term count makes OP_PHRASE require the terms next to each other and in
  // order.
  return Xapian::Query(Xapian::Query::OP_PHRASE, terms.begin(), terms.end(),
                       static_cast<Xapian::termcount>(terms.size()));
}

// The word's terms as a phrase or, when its last term is not Chinese and
// `beginnings` is set, as any of the phrases that end in a term the index
// holds beginning with it.
Xapian::Query WordByPositions(const Xapian::Database& index, std::vector<std::string> terms, bool beginnings) {
  // The last term is copied because the loop below overwrites terms.back() with each longer term.
  const std::string last = terms.back();
  // Beginnings are left out for a Han last term. The first code point decides this, through
  // Utf8Iterator.
  if (!beginnings || IsChineseCharacter(*Xapian::Utf8Iterator(last))) return Phrase(terms);
  std::vector<Xapian::Query> phrases;
  // The walk covers every index term starting with last, last itself included, so the exact phrase
  // is one alternative. For "hist" it gives histo and histograms.
  for (auto term = index.allterms_begin(last); term != index.allterms_end(last); ++term) {
    terms.back() = *term;
    phrases.push_back(Phrase(terms));
  }
  return Xapian::Query(Xapian::Query::OP_OR, phrases.begin(), phrases.end());
}

// Each query word becomes its phrase, or any of its begun phrases, and all words are ANDed. So
// every word must occur on the page, in any order between words.
std::set<int> PagesFoundByPositions(const std::string& query, bool beginnings) {
  const Xapian::WritableDatabase positioned = PositionedPages();
  std::vector<Xapian::Query> words;
  for (const std::string& word : NormalisedQueryWords(query)) {
    const std::vector<std::string> terms = PositionalTerms(word);
    // A word that yields no terms, such as punctuation alone, adds nothing to the query.
    if (!terms.empty()) words.push_back(WordByPositions(positioned, terms, beginnings));
  }
  std::set<int> pages;
  // An empty or punctuation-only query matches no page, as the first test expects of PagesFound.
  if (words.empty()) return pages;
  Xapian::Enquire enquire(positioned);
  enquire.set_query(Xapian::Query(Xapian::Query::OP_AND, words.begin(), words.end()));
  const Xapian::MSet matches = enquire.get_mset(0, 100);
  for (auto match = matches.begin(); match != matches.end(); ++match)
    pages.insert(std::stoi(match.get_document().get_value(kPageSlot)));
  return pages;
}

// Exact pages must equal the phrase search without beginnings, and listed pages must equal it with
// them. The queries probe splits between letters, digits and marks, runs over Han, and matches
// that could cross a title or a mark.
TEST_F(SearchQuery, FindsWhatAPhraseSearchOverPositionsFinds) {
  const char* const queries[] = {"16G101-1", "16g101-12", "16G101", "G101-1", "22G101-2", "2.5", "2.5 倍",
                                 "c++", "don't", "锚固长度", "锚固 长度", "固长", "长度按抗震", "第3页", "1第3",
                                 "见16G101", "16G101-1第3页", "x16g101-1", "参见16", "度锚",
                                 "0.35lab", "35lab", "5lab", "lab；kl", "kl1(2", "Φ1", "10@1", "hist", "2h",
                                 "x1", "c3", "22g101-2.", "1.5", "1,000；1", "000；1", "1;2", "2.5m", "5m", "at&t",
                                 "φ1.5", "φ1", "≥3×4", "3×4", "1,0", "2.5", "0；1", "k1", "k1,"};
  for (const char* query : queries) {
    SCOPED_TRACE(query);
    EXPECT_EQ(ExactPagesFound(query), PagesFoundByPositions(query, false));
    EXPECT_EQ(PagesFound(query), PagesFoundByPositions(query, true));
  }
}

TEST_F(SearchQuery, AVeryLongQueryIsAnsweredAndMatchesNothingHere) {
  std::string query;
  // 300 copies of one character: the search must still return, and no page holds such a run.
  for (int i = 0; i < 300; ++i) query += "筋";
  EXPECT_TRUE(PagesFound(query).empty());
}

}  // namespace
}  // namespace quillmoor
