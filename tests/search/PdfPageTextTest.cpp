// The text the index reads from a PDF, through MuPDF's structured text.

#include "document/PdfPageText.h"

#include "tests/viewer/PdfTestFiles.h"
#include "text/PageTextNormaliser.h"

#include <gtest/gtest.h>

namespace quillmoor {
namespace {

// The sample has six pages, and page 5 is checked only after NormalisePageText. The raw text may
// put spaces or breaks inside the sought phrases, and these would stop a plain find.
TEST(PdfPageText, ReadsEveryPageAndTheOutlineOfASampleAtlas) {
  PdfPageText reader;
  ASSERT_TRUE(reader.open(test::SampleAtlas("atlases/22G101-2.pdf")));
  EXPECT_EQ(reader.pageCount(), 6);
  // Pages count from 1 here, since the next test treats 0 and 7 as outside this six-page file.
  const std::optional<std::string> text = reader.pageText(5);
  ASSERT_TRUE(text.has_value());
  const std::string page = NormalisePageText(*text);
  EXPECT_NE(page.find("纵向钢筋的锚固与搭接长度见本图集相关页"), std::string::npos) << page;
  EXPECT_NE(page.find("楼梯抗震构造"), std::string::npos) << page;
  ASSERT_FALSE(reader.outline().empty());
  EXPECT_EQ(reader.outline().front().title, "第一部分 制图规则");
}

TEST(PdfPageText, PagesOutsideTheDocumentGiveNothing) {
  PdfPageText reader;
  ASSERT_TRUE(reader.open(test::SampleAtlas("atlases/22G101-2.pdf")));
  // Zero, a negative page and one past the last page must each give an empty optional.
  for (int page : {0, -1, 7}) {
    SCOPED_TRACE(page);
    EXPECT_FALSE(reader.pageText(page).has_value());
  }
}

TEST(PdfPageText, FilesThatDoNotOpenLeaveNoDocument) {
  PdfPageText reader;
  // One reader tries an encrypted PDF, a missing file and a non-PDF in turn. Each failed open must
  // report no pages, no text and no outline.
  for (const std::string& path : {test::PdfFixture("encrypted.pdf"), test::PdfFixture("no-such-file.pdf"),
                                  test::SampleAtlas("struct.dll")}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(reader.open(path));
    EXPECT_EQ(reader.pageCount(), 0);
    EXPECT_FALSE(reader.pageText(1).has_value());
    EXPECT_TRUE(reader.outline().empty());
  }
}

}  // namespace
}  // namespace quillmoor
