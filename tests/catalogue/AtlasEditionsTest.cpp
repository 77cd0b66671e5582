// Which atlases of a catalogue have a newer edition in it, on a small
// catalogue made in memory: editions across categories and centuries, a code
// spelt twice, an atlas under two categories and codes of no series.

#include "catalogue/AtlasEditions.h"
#include "catalogue/Catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quillmoor {
namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;

// The fixture builds three categories and eleven atlas entries, with the two-digit year of each
// code giving its edition.
class AtlasEditionsTest : public testing::Test {
 protected:
  void SetUp() override {
    const int concrete = catalogue_.addCategory(Catalogue::kNoEntry, "1", "混凝土结构");
    const int stairs = catalogue_.addCategory(concrete, "2", "楼梯");
    const int other = catalogue_.addCategory(Catalogue::kNoEntry, "3", "其他");
    // These codes read as 2016, 2022 and 2011 editions of the series G101-1, as the series test
    // expects.
    add(concrete, "a", "16G101-1");
    add(concrete, "b", "22G101-1");
    add(stairs, "c", "11G101-1");
    add(stairs, "d", "16G101-2");
    add(other, "e", "９６ｇ１０１－２");  // 1996: older than 16G101-2
    add(other, "f", "02J101");
    add(other, "g", "96J101");
    // Neither this code nor the next one belongs to any series, so neither has a newer edition.
    add(other, "h", "S0-2020");
    add(other, "i", "20G.32");
    add(other, "j", "22g101-1");  // the current edition spelt again
    add(stairs, "a", "16G101-1");  // the same atlas under a second category
  }

  // Each entry is filed under its code, so a code added twice keeps both entries in order.
  void add(int category, const char* id, const char* code) {
    CatalogueAtlas atlas;
    atlas.id = id;
    atlas.code = code;
    // The second call with "16G101-1" makes entries_["16G101-1"] hold two entries, which newerOf
    // picks between with `which`.
    entries_[code].push_back(catalogue_.addAtlas(category, atlas));
  }

  std::string newerOf(const char* code, size_t which = 0) const {
    // A fresh AtlasEditions is built on every call, so cases do not share one built earlier.
    return AtlasEditions(catalogue_).newerEditionOf(entries_.at(code).at(which));
  }

  Catalogue catalogue_;
  std::map<std::string, std::vector<int>> entries_;
};

TEST_F(AtlasEditionsTest, ListsEverySeriesByNameWithItsEditionsNewestFirst) {
  const AtlasEditions editions(catalogue_);
  // Series are ordered by name and editions newest first; the duplicate "22g101-1" and the second
  // category add no edition of their own.
  EXPECT_THAT(editions.series(),
              ElementsAre(FieldsAre("G101-1", ElementsAre(FieldsAre(2022, "22G101-1"), FieldsAre(2016, "16G101-1"),
                                                          FieldsAre(2011, "11G101-1"))),
                          FieldsAre("G101-2", ElementsAre(FieldsAre(2016, "16G101-2"), FieldsAre(1996, "９６ｇ１０１－２"))),
                          FieldsAre("J101", ElementsAre(FieldsAre(2002, "02J101"), FieldsAre(1996, "96J101")))));
}

TEST_F(AtlasEditionsTest, OlderEditionsNameTheNewestOne) {
  const struct {
    const char* code;
    const char* newer;  // empty: current, or of no series
  } cases[] = {
      {"16G101-1", "22G101-1"}, {"11G101-1", "22G101-1"}, {"22G101-1", ""}, {"22g101-1", ""},
      {"９６ｇ１０１－２", "16G101-2"}, {"16G101-2", ""}, {"96J101", "02J101"}, {"02J101", ""},
      {"S0-2020", ""},          {"20G.32", ""},
  };
  // An empty result covers both a current edition and a code of no series.
  for (const auto& c : cases) EXPECT_EQ(newerOf(c.code), c.newer) << c.code;
  EXPECT_EQ(newerOf("16G101-1", 1), "22G101-1") << "under its second category too";
}

TEST_F(AtlasEditionsTest, CategoriesAndUnknownEntriesAreNoOlderEditions) {
  const AtlasEditions editions(catalogue_);
  // Entries 0 to 2 are the categories, added before any atlas; -1, entryCount and 1000 lie outside
  // the catalogue.
  for (int entry : {0, 1, 2, -1, catalogue_.entryCount(), 1000}) EXPECT_FALSE(editions.isOlderEdition(entry)) << entry;
  const std::vector<bool> older = editions.olderEditions();
  ASSERT_EQ(older.size(), static_cast<size_t>(catalogue_.entryCount()));
  std::vector<int> olderEntries;
  for (size_t entry = 0; entry < older.size(); ++entry)
    if (older[entry]) olderEntries.push_back(static_cast<int>(entry));
  // The older entries come in the order they were added, with the second category's copy of
  // 16G101-1 last.
  EXPECT_THAT(olderEntries, ElementsAre(entries_["16G101-1"][0], entries_["11G101-1"][0], entries_["９６ｇ１０１－２"][0],
                                        entries_["96J101"][0], entries_["16G101-1"][1]));
}

TEST(AtlasEditions, AnEmptyCatalogueHasNoSeries) {
  const Catalogue catalogue;
  const AtlasEditions editions(catalogue);
  EXPECT_TRUE(editions.series().empty());
  // Entry 0 does not exist in an empty catalogue, and that must give false rather than fail.
  EXPECT_FALSE(editions.isOlderEdition(0));
}

}  // namespace
}  // namespace quillmoor
