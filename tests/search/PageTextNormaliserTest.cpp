// Page text folded the way the search matches it.

#include "text/PageTextNormaliser.h"

#include <gtest/gtest.h>

namespace quillmoor {
namespace {

// Each case names the rule it checks, gives raw page text as a PDF reader might return it, and
// gives the one string NormalisePageText must turn it into.
struct NormaliserCase {
  const char* what;
  const char* text;
  const char* expected;
};

// Han text joins across line breaks and spaces, while one space stays between Latin words or
// beside a code. Full-width forms and upper case fold, and the ends are trimmed, so blank input
// gives an empty string.
TEST(PageTextNormaliser, FoldsAndJoinsAsSearchNeeds) {
  const NormaliserCase cases[] = {
      {"line break inside Chinese joins without a space", "箍筋加\n密区", "箍筋加密区"},
      {"space MuPDF put between wide glyphs is dropped", "锚 固 长 度", "锚固长度"},
      {"ideographic space between Han is dropped", "锚固\u3000长度", "锚固长度"},
      {"space between Latin words stays, one only", "anchor \n\n length", "anchor length"},
      {"space between Chinese and a code stays", "见 16G101-1 图集", "见 16g101-1 图集"},
      {"line break after CJK punctuation joins", "长度。\n箍筋", "长度。箍筋"},
      {"full-width letters and digits fold", "ＨＲＢ４００", "hrb400"},
      {"case folds", "C30 Concrete", "c30 concrete"},
      {"ends are trimmed", "  \n 楼梯 \n", "楼梯"},
      {"empty stays empty", "", ""},
      {"only white space gives nothing", " \n\t ", ""},
  };
  for (const NormaliserCase& c : cases) {
    // The trace labels any failure with the case's rule, so a single broken rule is easy to find
    // among the others.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NormalisePageText(c.text), c.expected);
  }
}

}  // namespace
}  // namespace quillmoor
