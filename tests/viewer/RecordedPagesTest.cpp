// The document thread's own pages and its idle work: reading the page tree
// ahead of need runs to its end on a sound file, stops where a damaged tree
// breaks, and leaves every page drawing as it did before; the memory made
// ready for the next picture changes nothing in it.

#include "system/ProcessMemory.h"
#include "document/PdfContext.h"
#include "document/render/RecordedPages.h"
#include "tests/viewer/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <ostream>
#include <string>
#include <thread>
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

// The memory made ready for the next picture, taken however far it was
// touched, gives the picture drawn into new memory; a picture of another size
// does not take it.
class SpareMemory : public testing::TestWithParam<int> {};

TEST_P(SpareMemory, GivesThePictureDrawnIntoNewMemory) {
  const int idleGoes = GetParam();
  PdfContext context;
  RecordedPages pages(context.base());
  pages.open(SampleAtlas("16G101-1.pdf"), "");
  const PdfRenderRequest first{1, 3, 0.5, {}};
  const QImage fresh = pages.draw(first, nullptr);
  ASSERT_FALSE(fresh.isNull());
  for (int go = 0; go < idleGoes && pages.hasIdleWork(); ++go) pages.doIdleWork();
  EXPECT_EQ(pages.draw(first, nullptr), fresh);

  const PdfRenderRequest larger{1, 3, 0.6, {}};
  RecordedPages other(context.base());
  other.open(SampleAtlas("16G101-1.pdf"), "");
  for (int go = 0; go < idleGoes && pages.hasIdleWork(); ++go) pages.doIdleWork();
  EXPECT_EQ(pages.draw(larger, nullptr), other.draw(larger, nullptr));
}

// None, made but untouched, partly touched, whole.
INSTANTIATE_TEST_SUITE_P(IdleGoes, SpareMemory, testing::Values(0, 1, 3, 1000));

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif

long PagesFaultedInByThisThread() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

// What the memory is made ready for: the sample atlas's sheets have a
// transparency group, for which MuPDF allocates a pixmap of the page's size
// at every drawing. Drawn right after another, a sheet faults in new memory
// for its picture and that pixmap; drawn after the idle work, almost none,
// also when the heaps were trimmed meanwhile.
TEST(SpareMemory, NextSheetFaultsInAlmostNoNewMemory) {
  if (kOwnAllocator) GTEST_SKIP() << "the sanitizer's allocator keeps freed memory its own way";
  long unprepared = 0, prepared = 0, preparedAfterTrim = 0;
  std::thread([&] {  // a heap of its own, as the document thread's
    KeepFreedMemoryForReuse();
    PdfContext context;
    RecordedPages pages(context.base());
    pages.open(SampleAtlas("16G101-1.pdf"), "");
    std::vector<QImage> shown;  // as the page view keeps them
    const auto faultsDrawing = [&](int page) {
      const long before = PagesFaultedInByThisThread();
      shown.push_back(pages.draw({1, page, 0.9, {}}, nullptr));
      return shown.back().isNull() ? -1L : PagesFaultedInByThisThread() - before;
    };
    faultsDrawing(3);
    unprepared = faultsDrawing(4);
    while (pages.hasIdleWork()) pages.doIdleWork();
    prepared = faultsDrawing(5);
    // As when the page view's cache let pictures go.
    while (pages.hasIdleWork()) pages.doIdleWork();
    ReturnFreedMemory();
    pages.noteHeapsTrimmed();
    while (pages.hasIdleWork()) pages.doIdleWork();
    preparedAfterTrim = faultsDrawing(6);
  }).join();
  ASSERT_GT(unprepared, 300) << "a sheet drawn into new memory faults its pages in";
  EXPECT_LT(prepared, 50) << "faulted in without the idle work: " << unprepared;
  EXPECT_LT(preparedAfterTrim, 50) << "the heaps gave the memory made ready back";
}

}  // namespace
}  // namespace quillmoor
