// The user's choices kept by name in the store: across runs, in place of the
// choice before, and in a store written before the choices were kept.

#include "data/SqliteDatabase.h"
#include "tests/user/UserFixtures.h"
#include "user/UserStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quillmoor {
namespace {

TEST(SettingTest, AChoiceIsKeptAcrossRunsInPlaceOfTheOneBefore) {
  test::UserFolder folder;
  {
    UserStore store(folder.storePath());
    EXPECT_EQ(store.setting("page_colours"), std::nullopt);
    ASSERT_TRUE(store.setSetting("page_colours", "dark")) << store.lastFailure();
    ASSERT_TRUE(store.setSetting("page_colours", "high-contrast")) << store.lastFailure();
    ASSERT_TRUE(store.setSetting("other", "")) << store.lastFailure();
  }
  UserStore again(folder.storePath());
  EXPECT_EQ(again.setting("page_colours"), "high-contrast");
  EXPECT_EQ(again.setting("other"), "");
  EXPECT_EQ(again.setting("never"), std::nullopt);
}

// A store the program wrote before it kept choices has no table for them:
// it gains one when opened, and what it held stays.
TEST(SettingTest, AStoreFromBeforeGainsTheTableAndKeepsItsRecords) {
  test::UserFolder folder;
  const std::string atlasPath = folder.file("16G101-1.pdf");
  test::WriteAtlasFile(atlasPath, "16G101-1");
  {
    UserStore store(folder.storePath());
    ASSERT_TRUE(store.recordReading(test::CatalogueAtlas("1", "16G101-1", atlasPath), ReadingPlace{}));
  }
  {
    SqliteDatabase raw;
    ASSERT_TRUE(raw.OpenWithoutKey(folder.storePath(), false));
    ASSERT_TRUE(raw.Exec("DROP TABLE setting"));
  }
  UserStore store(folder.storePath());
  EXPECT_EQ(store.setting("page_colours"), std::nullopt);
  EXPECT_TRUE(store.setSetting("page_colours", "dark")) << store.lastFailure();
  EXPECT_EQ(store.setting("page_colours"), "dark");
  EXPECT_EQ(store.recentAtlases().size(), 1u);
  EXPECT_EQ(test::IntegrityOf(folder.storePath()), "ok");
}

}  // namespace
}  // namespace quillmoor
