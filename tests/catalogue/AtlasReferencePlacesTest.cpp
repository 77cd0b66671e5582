// Where references lie on a page: found in a PDF's structured text, their
// boxes compared with where the fixture drew each reference's text.

#include "catalogue/AtlasReferences.h"
#include "document/PageTextBoxes.h"
#include "document/PdfPageText.h"
#include "tests/viewer/PdfTestFiles.h"
#include "tools/sample-atlases/ReferenceFixtures.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace quillmoor {
namespace {

using samples::kReferencePageHeight;
using samples::kReferencePageWidth;
using samples::kReferenceRuns;
using samples::PlacedRun;

constexpr double kToleranceInPoints = 2;

bool StartsAReference(const PlacedRun& run) {
  const QChar first = QString::fromUtf8(run.text).front();
  return first.isDigit();  // ASCII and full-width digits alike
}

// The runs drawn on `page` that begin with a code, in the order drawn (top
// to bottom, left to right, as the page is read).
std::vector<PlacedRun> ReferenceRunsOn(int page) {
  std::vector<PlacedRun> runs;
  for (const PlacedRun& run : kReferenceRuns)
    if (run.page == page && StartsAReference(run)) runs.push_back(run);
  return runs;
}

// Where the next run on the same baseline starts; the page's edge when none does.
double LineEndAfter(const PlacedRun& run) {
  double end = kReferencePageWidth;
  for (const PlacedRun& other : kReferenceRuns)
    if (other.page == run.page && other.baseline == run.baseline && other.x > run.x) end = std::min(end, other.x);
  return end;
}

// The box lies on the run's baseline, starts where the run starts and ends
// before the next run of its line.
void ExpectBoxOver(const PdfPageBox& box, double x, double baseline, double lineEnd) {
  EXPECT_NEAR(box.x * kReferencePageWidth, x, kToleranceInPoints);
  EXPECT_LT(box.y * kReferencePageHeight, baseline);
  EXPECT_GT((box.y + box.height) * kReferencePageHeight, baseline);
  EXPECT_LT((box.x + box.width) * kReferencePageWidth, lineEnd + kToleranceInPoints);
  EXPECT_GT(box.width, 0);
}

std::string CoveredText(const std::u32string& characters, const AtlasReference& reference) {
  return QString::fromStdU32String(characters.substr(reference.begin, reference.end - reference.begin)).toStdString();
}

class AtlasReferencePlaces : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(reader_.open(test::PdfFixture("references.pdf"))); }

  // The page's characters and the references found in them.
  void read(int page) {
    const std::optional<std::vector<PdfPlacedChar>> placed = reader_.pageCharacters(page);
    ASSERT_TRUE(placed.has_value());
    placed_ = *placed;
    characters_ = CharactersOf(placed_);
    found_ = FindAtlasReferences(characters_);
  }

  PdfPageText reader_;
  std::vector<PdfPlacedChar> placed_;
  std::u32string characters_;
  std::vector<AtlasReference> found_;
};

TEST_F(AtlasReferencePlaces, EachReferenceLiesWhereItsTextWasDrawn) {
  ASSERT_EQ(reader_.pageCount(), 3);
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    read(page);
    const std::vector<PlacedRun> runs = ReferenceRunsOn(page);
    ASSERT_EQ(found_.size(), runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      SCOPED_TRACE(runs[i].text);
      const std::vector<PdfPageBox> boxes = LineBoxesOf(placed_, found_[i].begin, found_[i].end);
      ASSERT_FALSE(boxes.empty());
      ExpectBoxOver(boxes.front(), runs[i].x, runs[i].baseline, LineEndAfter(runs[i]));
      if (boxes.size() == 1) {
        EXPECT_EQ(CoveredText(characters_, found_[i]), runs[i].text);
      }
    }
  }
}

// "按图集22G101-1" ends a line and "第62页" begins the next: one reference,
// a box on each line.
TEST_F(AtlasReferencePlaces, APageOnTheNextLineAddsABoxThere) {
  read(1);
  ASSERT_EQ(found_.size(), 6u);
  const AtlasReference& split = found_.back();
  EXPECT_EQ(split.lookupCode, "22G101-1");
  EXPECT_EQ(split.page, 62);
  const std::vector<PdfPageBox> boxes = LineBoxesOf(placed_, split.begin, split.end);
  ASSERT_EQ(boxes.size(), 2u);
  ExpectBoxOver(boxes[0], 110, 430, kReferencePageWidth);
  ExpectBoxOver(boxes[1], 50, 460, kReferencePageWidth);
}

TEST(PageTextBoxes, RangesOutsideTheCharactersAreCut) {
  const std::vector<PdfPlacedChar> placed = {{U'a', {0.1, 0.1, 0.02, 0.03}}, {U'b', {0.12, 0.1, 0.02, 0.03}}};
  EXPECT_TRUE(LineBoxesOf(placed, 1, 1).empty());
  EXPECT_TRUE(LineBoxesOf(placed, 5, 9).empty());
  const std::vector<PdfPageBox> all = LineBoxesOf(placed, -3, 99);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_DOUBLE_EQ(all[0].x, 0.1);
  EXPECT_DOUBLE_EQ(all[0].width, 0.04);
}

}  // namespace
}  // namespace quillmoor
