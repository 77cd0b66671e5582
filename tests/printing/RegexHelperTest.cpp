/*
 * Tests RegexHelper by running Search with a pattern, a subject and four flags, then reading
 * MatchCount and SubMatch. The table cases cover the #引号 placeholder (with quotePlaceholder set it
 * matches a double quote, as the expected printer names show), first-only versus global search,
 * the case and multiline flags, Chinese text read by character, invalid UTF-8, and indexes that
 * fall outside the matches. Two more tests check that a rejected pattern clears the previous
 * results and that the caller's pattern string is left as it was.
 */
#include "text/RegexHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmoor {
namespace {

// Holds the four trailing arguments of Search in the order the test passes them. The defaults are
// case-insensitive, multiline, global and without the placeholder.
struct SearchOptions {
  bool caseSensitive = false;
  bool multiline = true;
  bool global = true;
  bool quotePlaceholder = false;
};

constexpr SearchOptions kDefaults{};
constexpr SearchOptions kQuotes{false, true, true, true};
constexpr SearchOptions kQuotesFirstOnly{false, true, false, true};
// Matches as a printer list is read: no multiline anchors, every match, and the placeholder
// replaced.
constexpr SearchOptions kPrinterChoice{false, false, true, true};
constexpr SearchOptions kCaseSensitive{true, true, true, false};
constexpr SearchOptions kSingleLine{false, false, true, false};

// The lazy .*? stops each match at the next placeholder. On "激光打印机（三楼）","绘图仪" a greedy .* would
// run to the last quote and take both names as one.
constexpr char kQuotedName[] = "#引号(.*?)#引号";
constexpr char kTwoPrinters[] = "\"Office Printer\"\n\"Plotter\"\n";

// match and group are 1-based. Index 0 and any index past the last match or group read as an empty
// string.
struct RegexCase {
  const char* name;
  const char* pattern;
  std::string subject;
  SearchOptions options;
  bool accepted;       // what Search returns
  int matches;         // MatchCount afterwards
  int match, group;    // the SubMatch asked for
  const char* text;    // what it gives
};

class RegexHelperCases : public testing::TestWithParam<RegexCase> {};

// Search's return value only says whether the pattern compiled. A valid pattern with no match
// still returns true and gives a count of 0.
TEST_P(RegexHelperCases, SearchThenRead) {
  const RegexCase& c = GetParam();
  RegexHelper regex;
  const SearchOptions& o = c.options;
  EXPECT_EQ(regex.Search(c.pattern, c.subject, o.caseSensitive, o.multiline, o.global, o.quotePlaceholder),
            c.accepted);
  EXPECT_EQ(regex.MatchCount(), c.matches);
  EXPECT_EQ(regex.SubMatch(c.match, c.group), c.text);
}

// In EmptyMatchesStepOnByCharacter, x* gives one empty match before a, before 中 and before b, and
// one at the end: 4 in all, because it steps a whole character over the multibyte 中. In
// InvalidUtf8BytesNeverMatch, only the two ASCII letters match (.), so match 2 is b.
INSTANTIATE_TEST_SUITE_P(
    Table, RegexHelperCases,
    testing::Values(
        RegexCase{"PlaceholderFindsEveryQuotedName", kQuotedName, kTwoPrinters, kQuotes, true, 2, 1, 1, "Office Printer"},
        RegexCase{"SecondMatchIsTheSecondName", kQuotedName, kTwoPrinters, kQuotes, true, 2, 2, 1, "Plotter"},
        RegexCase{"NotGlobalStopsAtTheFirst", kQuotedName, kTwoPrinters, kQuotesFirstOnly, true, 1, 1, 1, "Office Printer"},
        RegexCase{"PrinterChoiceOptions", kQuotedName, kTwoPrinters, kPrinterChoice, true, 2, 1, 1, "Office Printer"},
        RegexCase{"PlaceholderNotReplacedFindsNothing", kQuotedName, kTwoPrinters, kDefaults, true, 0, 1, 1, ""},
        RegexCase{"PlaceholderTextItselfWhenNotReplaced", kQuotedName, "#引号甲#引号", kDefaults, true, 1, 1, 1, "甲"},
        RegexCase{"ValidPatternWithoutMatch", "z+", "abc", kDefaults, true, 0, 1, 1, ""},
        RegexCase{"UnclosedParenthesisIsRejected", "(abc", "abc", kDefaults, false, 0, 1, 1, ""},
        RegexCase{"IgnoresCaseByDefault", "(abc)", "xABCx", kDefaults, true, 1, 1, 1, "ABC"},
        RegexCase{"CaseSensitiveWhenAsked", "abc", "xABCx", kCaseSensitive, true, 0, 1, 1, ""},
        RegexCase{"ChineseNameStopsAtFirstQuote", kQuotedName, "\"激光打印机（三楼）\",\"绘图仪\"", kPrinterChoice,
                  true, 2, 1, 1, "激光打印机（三楼）"},
        RegexCase{"DotTakesOneChineseCharacter", "^(.)(.)$", "图集", kDefaults, true, 1, 1, 2, "集"},
        RegexCase{"ClassTakesOneChineseCharacter", "([^a])", "a页", kDefaults, true, 1, 1, 1, "页"},
        RegexCase{"MultilineAnchorsAtLineBreaks", "^(b)$", "a\nb\r\nc", kDefaults, true, 1, 1, 1, "b"},
        RegexCase{"SingleLineAnchorsAtTheEnds", "^(b)$", "a\nb\nc", kSingleLine, true, 0, 1, 1, ""},
        RegexCase{"EmptyMatchesStepOnByCharacter", "x*", "a中b", kDefaults, true, 4, 4, 1, ""},
        RegexCase{"MatchBeyondTheLastIsEmpty", "(a)", "aa", kDefaults, true, 2, 3, 1, ""},
        RegexCase{"GroupBeyondTheLastIsEmpty", "(a)", "aa", kDefaults, true, 2, 1, 2, ""},
        RegexCase{"IndexZeroIsEmpty", "(a)", "aa", kDefaults, true, 2, 0, 1, ""},
        RegexCase{"GroupThatTookNoPartIsEmpty", "(a)|(b)", "b", kDefaults, true, 1, 1, 1, ""},
        RegexCase{"OtherAlternativeGroup", "(a)|(b)", "b", kDefaults, true, 1, 1, 2, "b"},
        RegexCase{"InvalidUtf8BytesNeverMatch", "(.)", std::string("a\xff\xfe" "b\xe4\xb8", 6), kDefaults, true, 2, 2,
                  1, "b"},
        RegexCase{"InvalidUtf8InThePatternIsRejected", "\xff", "abc", kDefaults, false, 0, 1, 1, ""}),
    [](const testing::TestParamInfo<RegexCase>& info) { return std::string(info.param.name); });

// A failed Search must not leave the three matches of the earlier one readable.
TEST(RegexHelper, ANewSearchReplacesTheLastOne) {
  RegexHelper regex;
  ASSERT_TRUE(regex.Search("(a)", "aaa"));
  EXPECT_EQ(regex.MatchCount(), 3);
  EXPECT_FALSE(regex.Search("(a", "aaa"));
  EXPECT_EQ(regex.MatchCount(), 0);
  EXPECT_EQ(regex.SubMatch(1, 1), "");
}

// Replacing the placeholder must leave the caller's pattern string as it was, so one pattern can
// serve later searches.
TEST(RegexHelper, TheCallersPatternKeepsItsPlaceholder) {
  const std::string pattern = kQuotedName;
  RegexHelper regex;
  ASSERT_TRUE(regex.Search(pattern, kTwoPrinters, false, false, true, true));
  EXPECT_EQ(pattern, kQuotedName);
}

}  // namespace
}  // namespace quillmoor
