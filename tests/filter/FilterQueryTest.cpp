// The filter's matcher against a small catalogue of atlases: which atlases
// each query finds, and the pinyin table it reads.

#include "text/FilterQuery.h"
#include "text/FilterText.h"
#include "text/PinyinTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmoor {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

struct Atlas {
  const char* code;
  const char* title;
};

const Atlas kAtlases[] = {
    {"16G101-1", "混凝土结构施工图平面整体表示方法（现浇混凝土框架、剪力墙、梁、板）"},
    {"16G101-2", "混凝土结构施工图平面整体表示方法（现浇混凝土板式楼梯）"},
    {"15S412", "室外给水排水管道工程"},
    {"10SG614-2", "长螺旋钻孔压灌桩"},
    {"20G908-1", "重型设备基础"},
    {"G.1", "附录(一)"},
};

std::vector<std::string> CodesFound(const QString& text) {
  const FilterQuery query(text);
  std::vector<std::string> codes;
  for (const Atlas& atlas : kAtlases) {
    const FilterText code(QString::fromUtf8(atlas.code));
    const FilterText title(QString::fromUtf8(atlas.title));
    const FilterText* texts[] = {&code, &title};
    if (!query.matchesAll(texts)) continue;
    codes.emplace_back(atlas.code);
    // The filter's cheap test first, as over the whole catalogue: it may
    // let through what does not match, never hold back what does.
    EXPECT_TRUE(query.mayMatch(code.letters() | title.letters(), code.others() | title.others()))
        << "held back: " << atlas.code;
  }
  return codes;
}

struct QueryCase {
  const char* query;
  std::vector<std::string> found;
};

void PrintTo(const QueryCase& c, std::ostream* out) { *out << "[" << c.query << "]"; }

class FilterQueryTable : public ::testing::TestWithParam<QueryCase> {};

TEST_P(FilterQueryTable, FindsTheseAtlases) {
  EXPECT_THAT(CodesFound(QString::fromUtf8(GetParam().query)), ElementsAreArray(GetParam().found))
      << "query: " << GetParam().query;
}

INSTANTIATE_TEST_SUITE_P(
    Queries, FilterQueryTable,
    ::testing::Values(
        // code fragments, any case, full-width
        QueryCase{"101-1", {"16G101-1"}}, QueryCase{"16G101", {"16G101-1", "16G101-2"}},
        QueryCase{"16g", {"16G101-1", "16G101-2"}}, QueryCase{"１６Ｇ", {"16G101-1", "16G101-2"}},
        QueryCase{"sg614", {"10SG614-2"}},
        // title fragments
        QueryCase{"楼梯", {"16G101-2"}}, QueryCase{"给水", {"15S412"}},
        // pinyin: initials, whole syllables, mixed, upper case
        QueryCase{"hnt", {"16G101-1", "16G101-2"}}, QueryCase{"hunningtu", {"16G101-1", "16G101-2"}},
        QueryCase{"hunnt", {"16G101-1", "16G101-2"}}, QueryCase{"HNT", {"16G101-1", "16G101-2"}},
        QueryCase{"ｈｎｔ", {"16G101-1", "16G101-2"}}, QueryCase{"loutil", {}},
        QueryCase{"louti", {"16G101-2"}},
        // polyphones: every reading counts
        QueryCase{"jsps", {"15S412"}}, QueryCase{"gsps", {"15S412"}}, QueryCase{"GSPS", {"15S412"}},
        QueryCase{"zhlx", {"10SG614-2"}}, QueryCase{"chlx", {"10SG614-2"}},
        QueryCase{"zhx", {"20G908-1"}}, QueryCase{"chx", {"20G908-1"}},
        // several words must all match, each in the code or the title
        QueryCase{"16g 楼梯", {"16G101-2"}}, QueryCase{"hnt　lt", {"16G101-2"}},
        QueryCase{"101 jsps", {}}, QueryCase{"  楼梯  ", {"16G101-2"}},
        // nothing is a pattern; full-width brackets fold to ASCII ones
        QueryCase{".", {"G.1"}}, QueryCase{"*", {}}, QueryCase{"[", {}}, QueryCase{"(一)", {"G.1"}},
        QueryCase{"(", {"16G101-1", "16G101-2", "G.1"}}, QueryCase{"\\", {}},
        // no match
        QueryCase{"xyzq", {}}, QueryCase{"16G102", {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(FilterQuery, LongInputFindsNothingAndReturns) {
  EXPECT_THAT(CodesFound(QString(500, QLatin1Char('a'))), IsEmpty());
  EXPECT_THAT(CodesFound(QString::fromUtf8("混凝土").repeated(167)), IsEmpty());
  EXPECT_THAT(CodesFound(QStringLiteral("hn").repeated(250)), IsEmpty());
}

TEST(FilterQuery, OnlySpacesIsNoQuery) {
  for (const char* text : {"", " ", "   ", "　 \t"}) {
    const FilterQuery query(QString::fromUtf8(text));
    EXPECT_TRUE(query.isEmpty()) << "[" << text << "]";
    EXPECT_THAT(CodesFound(QString::fromUtf8(text)), IsEmpty());
  }
}

TEST(FilterQuery, RangesCoverTheMatchedCharacters) {
  const FilterText title(QString::fromUtf8("现浇混凝土板式楼梯"));
  EXPECT_THAT(FilterQuery(QStringLiteral("hnt")).rangesIn(title), ElementsAreArray({MatchRange{2, 3}}));
  EXPECT_THAT(FilterQuery(QString::fromUtf8("楼梯 xj")).rangesIn(title),
              ElementsAreArray({MatchRange{7, 2}, MatchRange{0, 2}}));
  const FilterText code(QStringLiteral("16G101-2"));
  EXPECT_THAT(FilterQuery(QString::fromUtf8("ｇ１０")).rangesIn(code), ElementsAreArray({MatchRange{2, 3}}));
}

struct NarrowCase {
  const char* earlier;
  const char* later;
  bool narrows;
};

void PrintTo(const NarrowCase& c, std::ostream* out) { *out << "[" << c.earlier << "] -> [" << c.later << "]"; }

class NarrowingTable : public ::testing::TestWithParam<NarrowCase> {};

// The filter tries only the earlier query's matches when the later one
// narrows it, so a narrowing query must never find anything the earlier missed.
TEST_P(NarrowingTable, NarrowsOnlyWhenItCanFindNoMore) {
  const FilterQuery earlier(QString::fromUtf8(GetParam().earlier));
  const FilterQuery later(QString::fromUtf8(GetParam().later));
  EXPECT_EQ(later.narrows(earlier), GetParam().narrows);
  if (GetParam().narrows) {
    EXPECT_THAT(CodesFound(QString::fromUtf8(GetParam().later)),
                ::testing::IsSubsetOf(CodesFound(QString::fromUtf8(GetParam().earlier))));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Queries, NarrowingTable,
    ::testing::Values(NarrowCase{"hn", "hnt", true}, NarrowCase{"hnt", "hn", false},
                      NarrowCase{"hnt", "hnt lt", true}, NarrowCase{"hnt lt", "hnt", false},
                      NarrowCase{"lt", "hnt lt", true}, NarrowCase{"16g", "１６Ｇ1", true},
                      NarrowCase{"louti", "louti", true},
                      // a word found inside a pinyin spelling need not begin a syllable
                      NarrowCase{"nt", "hunt", false}, NarrowCase{"ningtu", "hunningtu", false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

std::vector<std::string> ReadingsOf(const char* character) {
  const std::u32string c = QString::fromUtf8(character).toStdU32String();
  std::vector<std::string> readings;
  for (std::uint16_t id : PinyinReadingsOf(c.at(0))) readings.emplace_back(PinyinSyllable(id));
  std::sort(readings.begin(), readings.end());
  return readings;
}

TEST(PinyinTable, KeepsEveryReadingWithoutTones) {
  using ::testing::IsSupersetOf;
  EXPECT_THAT(ReadingsOf("长"), IsSupersetOf({"chang", "zhang"}));
  EXPECT_THAT(ReadingsOf("重"), IsSupersetOf({"chong", "zhong"}));
  EXPECT_THAT(ReadingsOf("给"), IsSupersetOf({"gei", "ji"}));
  EXPECT_THAT(ReadingsOf("混"), IsSupersetOf({"hun"}));
  // ü both as "v" and as "u", as pinyin input methods take it.
  EXPECT_THAT(ReadingsOf("绿"), IsSupersetOf({"lv", "lu"}));
  EXPECT_THAT(ReadingsOf("女"), IsSupersetOf({"nv", "nu"}));
  EXPECT_THAT(ReadingsOf("略"), IsSupersetOf({"lve", "lue"}));
  EXPECT_THAT(ReadingsOf("a"), IsEmpty());
  EXPECT_THAT(ReadingsOf("（"), IsEmpty());
}

TEST(PinyinTable, SyllablesAreLowerCaseLetters) {
  for (int id = 0; id < pinyin_data::kSyllableCount; ++id) {
    const std::string_view syllable = PinyinSyllable(static_cast<std::uint16_t>(id));
    ASSERT_FALSE(syllable.empty());
    for (char c : syllable) ASSERT_TRUE(c >= 'a' && c <= 'z') << syllable;
  }
  EXPECT_TRUE(PinyinSyllable(static_cast<std::uint16_t>(pinyin_data::kSyllableCount)).empty());
}

}  // namespace
}  // namespace quillmoor
