// The lines two page texts differ in: added, removed, changed, moved, none,
// compared as the search folds text; and pages too long for the table still
// name every line only one of them holds.

#include "text/TextDifferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmoor {
namespace {

constexpr auto Removed = TextDifference::Kind::Removed;
constexpr auto Added = TextDifference::Kind::Added;

// One named case: both page texts as newline-separated lines and the differences expected, in
// order.
struct DifferenceCase {
  const char* name;
  const char* older;
  const char* newer;
  std::vector<TextDifference> expected;
};

class LineDifferences : public ::testing::TestWithParam<DifferenceCase> {};

// DifferencesOfLines takes each text whole and splits it into lines itself.
TEST_P(LineDifferences, AreFoundInPageOrder) {
  EXPECT_EQ(DifferencesOfLines(GetParam().older, GetParam().newer), GetParam().expected);
}

// A moved line counts as added where it now is and removed where it was, in page order: for 甲乙丙 to
// 丙甲乙, Added 丙 comes first because it leads the newer page. Each copy of a repeated line counts,
// so dropping one of two equal lines gives one removal. Spaces and blank lines are ignored when
// comparing, full-width forms match their plain forms, and a reported line has its ends trimmed
// and its runs of spaces collapsed to one.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineDifferences,
    ::testing::Values(
        DifferenceCase{"Unchanged", "梁平法施工图\n集中标注\n原位标注", "梁平法施工图\n集中标注\n原位标注", {}},
        DifferenceCase{"BothEmpty", "", "", {}},
        DifferenceCase{"OlderEmpty", "", "集中标注\n原位标注", {{Added, "集中标注"}, {Added, "原位标注"}}},
        DifferenceCase{"NewerEmpty", "集中标注\n原位标注", "", {{Removed, "集中标注"}, {Removed, "原位标注"}}},
        DifferenceCase{"LineAdded", "锚固长度\n搭接长度", "锚固长度\n抗震锚固长度\n搭接长度",
                       {{Added, "抗震锚固长度"}}},
        DifferenceCase{"LineRemoved", "锚固长度\n抗震锚固长度\n搭接长度", "锚固长度\n搭接长度",
                       {{Removed, "抗震锚固长度"}}},
        DifferenceCase{"LineChanged", "C25\nlaE=40d\n注：见总说明", "C25\nlaE=35d\n注：见总说明",
                       {{Removed, "laE=40d"}, {Added, "laE=35d"}}},
        DifferenceCase{"ChangesAtTwoPlacesInPageOrder", "甲\n乙\n丙\n丁", "甲\n乙2\n丙\n丁\n戊",
                       {{Removed, "乙"}, {Added, "乙2"}, {Added, "戊"}}},
        DifferenceCase{"LineMovedToTheTop", "甲\n乙\n丙", "丙\n甲\n乙", {{Added, "丙"}, {Removed, "丙"}}},
        DifferenceCase{"RepeatedLineDropped", "箍筋\n箍筋\n纵筋", "箍筋\n纵筋", {{Removed, "箍筋"}}},
        DifferenceCase{"WhiteSpaceAndBlankLinesDoNotCount", "梁 配筋\n\n   \n  a   b ", "梁配筋\na b", {}},
        DifferenceCase{"FullWidthFormsDoNotCount", "Ｃ３０混凝土", "C30混凝土", {}},
        DifferenceCase{"LinesShownWithTheirSpaceCollapsed", "甲", "甲\n  KL1(2)   300x700  ",
                       {{Added, "KL1(2) 300x700"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds "prefix1\n" through "prefixN\n"; for example ("旧", 2) gives "旧1\n旧2\n".
std::string NumberedLines(const char* prefix, int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += prefix + std::to_string(i) + "\n";
  return text;
}

TEST(LineDifferencesOfLongPages, NameEveryLineOnlyOnePageHolds) {
  // 2500 x 2500 changed lines lie past the table's limit; the line both
  // hold has moved, so it lies among them.
  const int changed = 2500;
  // 6,250,000 line pairs exceed the limit, so this case cannot build the full table.
  static_assert(2500LL * 2500 > kMaxComparedLinePairs);
  const std::string older = "标题\n共同\n" + NumberedLines("旧", changed) + "图号\n";
  const std::string newer = "标题\n" + NumberedLines("新", changed) + "共同\n图号\n";
  // Exactly 5000 differences means that none of 标题, 图号 or the moved 共同 is reported: all older-only
  // lines come first as removals, then all newer-only lines as additions.
  const std::vector<TextDifference> differences = DifferencesOfLines(older, newer);
  ASSERT_EQ(differences.size(), 2u * changed);
  EXPECT_EQ(differences.front(), (TextDifference{Removed, "旧1"}));
  EXPECT_EQ(differences[changed - 1], (TextDifference{Removed, "旧2500"}));
  EXPECT_EQ(differences[changed], (TextDifference{Added, "新1"}));
  EXPECT_EQ(differences.back(), (TextDifference{Added, "新2500"}));
}

}  // namespace
}  // namespace quillmoor
