// What a query means, tried on a small index of made-up pages.

#include "search/PageDocument.h"
#include "search/SearchQuery.h"
#include "search/SearchTerms.h"

#include "text/PageTextNormaliser.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quillmoor {
namespace {

struct PageCase {
  int page;
  const char* title;  // an outline title pointing at the page, or empty
  const char* text;   // as MuPDF gives it, before normalising
};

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
};

class SearchQuery : public ::testing::Test {
 protected:
  SearchQuery() : database_(std::string(), Xapian::DB_BACKEND_INMEMORY) {
    const IndexedAtlas atlas{"1", "16G101-1", "图集", ""};
    for (const PageCase& page : kPages) {
      std::vector<std::string> titles;
      if (*page.title) titles.push_back(NormalisePageText(page.title));
      database_.add_document(MakePageDocument(atlas, page.page, titles, NormalisePageText(page.text)));
    }
  }

  std::set<int> PagesFound(const std::string& query) {
    Xapian::Enquire enquire(database_);
    const PageQuery pageQuery(query);
    enquire.set_query(pageQuery.query());
    std::set<int> pages;
    const Xapian::MSet matches = enquire.get_mset(0, 100, 0, nullptr, pageQuery.check());
    for (auto match = matches.begin(); match != matches.end(); ++match)
      pages.insert(std::stoi(match.get_document().get_value(kPageSlot)));
    return pages;
  }

  Xapian::WritableDatabase database_;
};

struct QueryCase {
  const char* what;
  const char* query;
  std::set<int> pages;
};

TEST_F(SearchQuery, MatchesAsTheUserMeansIt) {
  const QueryCase cases[] = {
      {"Chinese characters must stand together", "内核模块", {2}},
      {"words separated by a space may stand apart", "内核 模块", {1, 2}},
      {"every word must occur", "内核 楼梯", {}},
      {"a phrase split by a line break", "箍筋加密区", {3}},
      {"spaces between wide glyphs do not split a word", "锚固长度", {4, 7, 10}},
      {"full-width query finds plain text", "ｈｒｂ４００", {5}},
      {"full-width text found by plain query, any case", "hrb400", {5}},
      {"upper case query finds lower case text", "LA", {4}},
      {"a code with its hyphen", "16G101-1", {4, 9, 10}},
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

// Xapian's own phrase search over an index that keeps positions: what the
// check beside the query must agree with on every page.
std::set<int> PagesFoundByPositions(const std::string& query) {
  Xapian::WritableDatabase positioned(std::string(), Xapian::DB_BACKEND_INMEMORY);
  for (const PageCase& page : kPages) {
    Xapian::Document document;
    Xapian::TermGenerator generator = MakeTermGenerator();
    generator.set_document(document);
    if (*page.title) {
      generator.index_text(NormalisePageText(page.title));
      generator.increase_termpos(100);
    }
    generator.index_text(NormalisePageText(page.text));
    document.add_value(kPageSlot, std::to_string(page.page));
    positioned.add_document(document);
  }
  std::vector<Xapian::Query> words;
  for (const std::string& word : NormalisedQueryWords(query)) {
    const std::vector<std::string> terms = PositionalTerms(word);
    if (!terms.empty())
      words.emplace_back(Xapian::Query::OP_PHRASE, terms.begin(), terms.end(), static_cast<Xapian::termcount>(terms.size()));
  }
  std::set<int> pages;
  if (words.empty()) return pages;
  Xapian::Enquire enquire(positioned);
  enquire.set_query(Xapian::Query(Xapian::Query::OP_AND, words.begin(), words.end()));
  const Xapian::MSet matches = enquire.get_mset(0, 100);
  for (auto match = matches.begin(); match != matches.end(); ++match)
    pages.insert(std::stoi(match.get_document().get_value(kPageSlot)));
  return pages;
}

TEST_F(SearchQuery, FindsWhatAPhraseSearchOverPositionsFinds) {
  const char* const queries[] = {"16G101-1", "16g101-12", "16G101", "G101-1", "22G101-2", "2.5", "2.5 倍",
                                 "c++", "don't", "锚固长度", "锚固 长度", "固长", "长度按抗震", "第3页", "1第3",
                                 "见16G101", "16G101-1第3页", "x16g101-1", "参见16", "度锚"};
  for (const char* query : queries) {
    SCOPED_TRACE(query);
    EXPECT_EQ(PagesFound(query), PagesFoundByPositions(query));
  }
}

TEST_F(SearchQuery, AVeryLongQueryIsAnsweredAndMatchesNothingHere) {
  std::string query;
  for (int i = 0; i < 300; ++i) query += "筋";
  EXPECT_TRUE(PagesFound(query).empty());
}

}  // namespace
}  // namespace quillmoor
