// Finding atlas references in page text: the forms atlas pages use, the
// ways codes are typed, and text that names no atlas.

#include "catalogue/AtlasReferences.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

namespace quillmoor {
namespace {

// One reference the finder should report; a case's list is in the order the references appear in
// the text.
struct Expected {
  const char* written;  // the code as the text writes it
  // The code as the catalogue is searched for it. The cases show full-width, lower-case and
  // en-dash spellings all reduced to the ASCII upper-case form with a plain hyphen.
  const char* lookup;
  // This is compared through page.value_or(0), so a 0 here passes whether the finder gives no page
  // or page zero.
  int page;             // 0: none
  const char* covered;  // the characters the reference covers
};

// The name becomes the test's name suffix, so each name must be unique and use only letters,
// digits or underscores.
struct ReferenceCase {
  const char* name;
  const char* text;
  std::vector<Expected> expected;
};

// An empty expected list means nothing may be found. For a range such as "第3~12页" only the first
// page, 3, is reported, though the covered text runs to "页". In "InBrackets", 《》 separate the code
// from "第8页", so no page is taken and the covered text stops at the code.
const ReferenceCase kCases[] = {
    {"SeeWithPage", "见16G101-1第25页", {{"16G101-1", "16G101-1", 25, "16G101-1第25页"}}},
    {"SeeInDetailAfterASpace", "详见 22G101-1", {{"22G101-1", "22G101-1", 0, "22G101-1"}}},
    {"RangeWithATilde", "参见18G901-1第3~12页", {{"18G901-1", "18G901-1", 3, "18G901-1第3~12页"}}},
    {"RangeWithAHyphen", "参见18G901-1第3-12页", {{"18G901-1", "18G901-1", 3, "18G901-1第3-12页"}}},
    {"RangeWithAFullWidthTilde", "参见18G901-1第３～１２页", {{"18G901-1", "18G901-1", 3, "18G901-1第３～１２页"}}},
    {"According", "按12G614-1施工", {{"12G614-1", "12G614-1", 0, "12G614-1"}}},
    {"SpaceBeforeThePage", "见22G101-1 第62页", {{"22G101-1", "22G101-1", 62, "22G101-1 第62页"}}},
    {"PageOnTheNextLine", "按22G101-1\n第62页", {{"22G101-1", "22G101-1", 62, "22G101-1\n第62页"}}},
    {"BareCodeInRunningText", "本图集与16G101-1配合使用", {{"16G101-1", "16G101-1", 0, "16G101-1"}}},
    {"FullWidth", "见１６Ｇ１０１－１第２５页", {{"１６Ｇ１０１－１", "16G101-1", 25, "１６Ｇ１０１－１第２５页"}}},
    {"LowerCase", "见16g101-1", {{"16g101-1", "16G101-1", 0, "16g101-1"}}},
    {"AnEnDashForTheHyphen", "见16G101–1", {{"16G101–1", "16G101-1", 0, "16G101–1"}}},
    {"SeriesWithoutHyphen", "详见10SG813、16G362", {{"10SG813", "10SG813", 0, "10SG813"}, {"16G362", "16G362", 0, "16G362"}}},
    {"CodeAtLineEnd", "构造做法见16G101-1\n锚固长度", {{"16G101-1", "16G101-1", 0, "16G101-1"}}},
    {"TwoInOneLine", "见16G101-1第25页及22G101-1第62页",
     {{"16G101-1", "16G101-1", 25, "16G101-1第25页"}, {"22G101-1", "22G101-1", 62, "22G101-1第62页"}}},
    {"InBrackets", "（详见《12G614-1》第8页）", {{"12G614-1", "12G614-1", 0, "12G614-1"}}},
    {"PageZeroIsNoPage", "见16G101-1第0页", {{"16G101-1", "16G101-1", 0, "16G101-1第0页"}}},
    {"AYear", "2022年版", {}},
    {"AGrade", "HRB400", {}},
    {"APageAlone", "第25页", {}},
    {"ACodeOfNoSeries", "S0-2020", {}},
    {"ADottedCode", "20G.32", {}},
    {"DigitsInsideALongerWord", "GB50010-2010", {}},
    {"LettersGlued", "X16G101-1", {}},
    {"ALetterAfterIsPartOfTheCode", "16G101-1X", {{"16G101-1X", "16G101-1X", 0, "16G101-1X"}}},
    {"Empty", "", {}},
};

// Converts to UTF-32 so that begin and end index characters. For "见16G101-1第25页", begin is 1 and
// end is 13, which gives "16G101-1第25页".
std::string CoveredText(const QString& text, const AtlasReference& reference) {
  const std::u32string characters = text.toStdU32String();
  const std::u32string covered = characters.substr(reference.begin, reference.end - reference.begin);
  return QString::fromStdU32String(covered).toStdString();
}

class AtlasReferencesTest : public testing::TestWithParam<ReferenceCase> {};

TEST_P(AtlasReferencesTest, FindsTheCodesPagesAndPlaces) {
  const ReferenceCase& c = GetParam();
  const QString text = QString::fromUtf8(c.text);
  // The finder takes UTF-32 text, so each element is one character whatever its plane.
  const std::vector<AtlasReference> found = FindAtlasReferences(text.toStdU32String());
  // This is an ASSERT so the loop below never indexes past c.expected when the counts differ.
  ASSERT_EQ(found.size(), c.expected.size());
  for (size_t i = 0; i < found.size(); ++i) {
    const Expected& expected = c.expected[i];
    EXPECT_EQ(found[i].code, expected.written);
    EXPECT_EQ(found[i].lookupCode, expected.lookup);
    EXPECT_EQ(found[i].page.value_or(0), expected.page);
    EXPECT_EQ(CoveredText(text, found[i]), expected.covered);
  }
}

// Each instance is named by its case name rather than an index, so a failure names the form of
// text.
INSTANTIATE_TEST_SUITE_P(Texts, AtlasReferencesTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ReferenceCase>& info) { return std::string(info.param.name); });

// Positions count characters, not UTF-16 units: a character beyond the
// basic plane before a code does not shift it.
TEST(AtlasReferencePositions, CountCharactersBeyondTheBasicPlane) {
  // U+20000 is one UTF-32 element (two in UTF-16). The code follows it and 见, so it begins at 2
  // and ends at 2 + 8 = 10.
  const std::u32string text = U"\U00020000见16G101-1";
  const std::vector<AtlasReference> found = FindAtlasReferences(text);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].begin, 2);
  EXPECT_EQ(found[0].end, 10);
}

// What a damaged text layer gives stays one character each and matches nothing.
TEST(AtlasReferencePositions, InvalidCharactersAreSkipped) {
  // 0xD800 is a lone surrogate and 0x110000 lies beyond Unicode. Each stays one element, so the
  // positions are: 0 surrogate, 1–6 "16G101", 7 the out-of-range value (which ends that code), 8
  // 见, and 9 where "22G1" starts.
  const std::u32string text = {0xD800, U'1', U'6', U'G', U'1', U'0', U'1', 0x110000, U'见', U'2', U'2', U'G', U'1'};
  const std::vector<AtlasReference> found = FindAtlasReferences(text);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].lookupCode, "16G101");
  EXPECT_EQ(found[0].begin, 1);
  EXPECT_EQ(found[1].lookupCode, "22G1");
  EXPECT_EQ(found[1].begin, 9);
}

}  // namespace
}  // namespace quillmoor
