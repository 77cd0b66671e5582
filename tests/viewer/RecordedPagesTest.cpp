// The document thread's own pages and its idle work: reading the page tree
// ahead of need runs to its end on a sound file, stops where a damaged tree
// breaks, and leaves every page drawing as it did before.

#include "document/PdfContext.h"
#include "document/render/RecordedPages.h"
#include "tests/viewer/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quillmoor {
namespace {

using test::PdfFixture;
using test::SampleAtlas;

struct ReadAheadCase {
  const char* name;
  std::string path;
  std::vector<int> drawable;    // pages (1-based) that give a picture
  std::vector<int> undrawable;  // pages that give none
  friend std::ostream& operator<<(std::ostream& os, const ReadAheadCase& c) { return os << c.name; }
};

class PageTreeReadAhead : public testing::TestWithParam<ReadAheadCase> {};

// Reads ahead until nothing is left; the number of goes it took.
int ReadWholeTree(RecordedPages& pages) {
  int goes = 0;
  while (pages.hasPageTreeToRead()) {
    pages.readPageTreeAhead();
    ++goes;
  }
  return goes;
}

TEST_P(PageTreeReadAhead, EndsAndLeavesThePagesAsTheyWere) {
  const ReadAheadCase& c = GetParam();
  PdfContext context;
  ASSERT_NE(context.base(), nullptr);
  RecordedPages pages(context.base());
  pages.open(c.path, "");
  ReadWholeTree(pages);
  EXPECT_FALSE(pages.hasPageTreeToRead());
  for (int page : c.drawable) EXPECT_FALSE(pages.draw({1, page, 0.1, {}}, nullptr).isNull()) << "page " << page;
  for (int page : c.undrawable) EXPECT_TRUE(pages.draw({1, page, 0.1, {}}, nullptr).isNull()) << "page " << page;
}

INSTANTIATE_TEST_SUITE_P(
    Files, PageTreeReadAhead,
    testing::Values(ReadAheadCase{"sample_atlas", SampleAtlas("16G101-1.pdf"), {1, 24}, {25}},
                    ReadAheadCase{"three_thousand_pages", PdfFixture("many-pages.pdf"), {1, 1500, 3000}, {3001}},
                    // The tree breaks at page 2; page 3 is still found.
                    ReadAheadCase{"hollow_second_page", PdfFixture("damaged-page.pdf"), {1, 3}, {2}},
                    ReadAheadCase{"missing_file", PdfFixture("no-such-file.pdf"), {}, {1}}),
    [](const testing::TestParamInfo<ReadAheadCase>& info) { return std::string(info.param.name); });

// A damaged tree is not walked again and again: one go, and reading ends.
TEST(PageTreeReadAhead, StopsAtTheFirstBreak) {
  PdfContext context;
  RecordedPages pages(context.base());
  pages.open(PdfFixture("damaged-page.pdf"), "");
  EXPECT_EQ(ReadWholeTree(pages), 1);
}


}  // namespace
}  // namespace quillmoor
