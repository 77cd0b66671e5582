// The recent list: newest first, at most kRecentAtlasLimit atlases, each with
// the place where it was left, kept across runs in a plain WAL database.

#include "data/SqliteDatabase.h"
#include "data/SqliteQuery.h"
#include "tests/user/UserFixtures.h"
#include "user/UserStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace quillmoor {
namespace {

using test::CatalogueAtlas;

// Each atlas gets its own file named by its code. Atlas writes the same seed to the same path on
// each call for a given code.
class RecentAtlasTest : public ::testing::Test {
 protected:
  // An atlas of the catalogue with a file of its own, named by its code.
  ReadAtlas Atlas(const std::string& code) {
    const std::string path = folder_.file(code + ".pdf");
    test::WriteAtlasFile(path, code);
    return CatalogueAtlas("id-" + code, code, path);
  }

  // The store's codes in its own order, newest first.
  std::vector<std::string> RecentCodes(const UserStore& store) {
    std::vector<std::string> codes;
    for (const RecentAtlas& recent : store.recentAtlases()) codes.push_back(recent.atlas.code);
    return codes;
  }

  test::UserFolder folder_;
};

// read is the order in which atlases are recorded; recent is the list expected afterwards, newest
// first.
struct ReadingOrderCase {
  const char* name;
  std::vector<std::string> read;
  std::vector<std::string> recent;
};

TEST_F(RecentAtlasTest, NewestFirstAndAReadAtlasMovesToTheTop) {
  const std::vector<ReadingOrderCase> cases = {
      {"one atlas", {"16G101-1"}, {"16G101-1"}},
      {"three atlases", {"16G101-1", "22G101-1", "18G901-1"}, {"18G901-1", "22G101-1", "16G101-1"}},
      {"read again goes to the top once", {"16G101-1", "22G101-1", "16G101-1"}, {"16G101-1", "22G101-1"}},
      {"the middle one read again", {"A", "B", "C", "B"}, {"B", "C", "A"}},
      {"the top one read again", {"A", "B", "B", "B"}, {"B", "A"}},
  };
  // Trace of the case A, B, C, B: after A, B and C the list is C, B, A, and reading B again moves
  // it to the top, giving B, C, A with no second B.
  for (const ReadingOrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::UserFolder folder;
    UserStore store(folder.storePath());
    for (const std::string& code : c.read) ASSERT_TRUE(store.recordReading(Atlas(code), {})) << store.lastFailure();
    EXPECT_EQ(RecentCodes(store), c.recent);
    EXPECT_EQ(RecentCodes(UserStore(folder.storePath())), c.recent) << "not kept across runs";
  }
}

TEST_F(RecentAtlasTest, KeepsTheLastTwentyAtlases) {
  UserStore store(folder_.storePath());
  std::vector<std::string> expected;
  // Reads A1 up to the limit plus five. The expected list is built newest first and then cut to
  // the limit, so A1 to A5 fall off.
  for (int i = 1; i <= kRecentAtlasLimit + 5; ++i) {
    const std::string code = "A" + std::to_string(i);
    ASSERT_TRUE(store.recordReading(Atlas(code), {i, PlaceZoom::FitPage, 1.0, 0.0, 0.0}));
    expected.insert(expected.begin(), code);
  }
  expected.resize(kRecentAtlasLimit);
  EXPECT_EQ(RecentCodes(store), expected);

  // An atlas that fell off the list comes back at the top, and the oldest goes.
  ASSERT_TRUE(store.recordReading(Atlas("A1"), {}));
  // Reading A1 again puts it first, and the oldest entry still kept, A6, leaves the list.
  expected.insert(expected.begin(), "A1");
  expected.pop_back();
  EXPECT_EQ(RecentCodes(store), expected);

  // Counting rows in the raw file shows trimmed entries are deleted, not just hidden by
  // recentAtlases.
  SqliteDatabase raw;
  ASSERT_TRUE(raw.OpenWithoutKey(folder_.storePath(), false));
  SqliteQuery rows(raw, "SELECT count(*) FROM recent");
  ASSERT_TRUE(rows.Next());
  EXPECT_EQ(rows.Integer(0), kRecentAtlasLimit) << "trimmed rows left in the file";
}

TEST_F(RecentAtlasTest, ThePlaceAndTheAtlasComeBackExactly) {
  // 0.1 + 0.2 is not exactly 0.3 in binary, and 1e-17 and 0.9999999999999999 sit near 0 and 1.
  // Every value must round-trip with full double precision to compare equal.
  const std::vector<ReadingPlace> places = {
      {1, PlaceZoom::FitPage, 1.0, 0.0, 0.0},
      {62, PlaceZoom::FitWidth, 1.0, 0.0, 1.0 / 3.0},
      {600, PlaceZoom::Factor, 2.75, 0.123456789012345678, 0.987654321098765432},
      {7, PlaceZoom::Factor, 0.1 + 0.2, 1e-17, 0.9999999999999999},
      {3, PlaceZoom::Factor, 8.0, 1.0, 0.5},
  };
  for (const ReadingPlace& place : places) {
    SCOPED_TRACE(testing::Message() << "page " << place.page << " zoom " << static_cast<int>(place.zoom));
    test::UserFolder folder;
    const std::string path = folder.file("22G101-1.pdf");
    test::WriteAtlasFile(path, "22G101-1");
    const ReadAtlas atlas = CatalogueAtlas("107", "22G101-1", path);
    // A temporary store writes and closes, and a second one reads, so the values come from the
    // file.
    ASSERT_TRUE(UserStore(folder.storePath()).recordReading(atlas, place));

    const std::vector<RecentAtlas> recent = UserStore(folder.storePath()).recentAtlases();
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].place, place);
    EXPECT_EQ(recent[0].atlas.atlasId, "107");
    EXPECT_EQ(recent[0].atlas.code, "22G101-1");
    EXPECT_EQ(recent[0].atlas.title, atlas.title);
    EXPECT_EQ(recent[0].atlas.path, path);
    EXPECT_EQ(recent[0].atlas.identity, atlas.identity);
    EXPECT_GT(recent[0].readAt, 0);
  }
}

// The store must be a plain SQLite file in WAL mode with user_version 1.
TEST_F(RecentAtlasTest, TheStoreIsAPlainWalDatabaseWithItsVersion) {
  {
    UserStore store(folder_.storePath());
    ASSERT_TRUE(store.isOnDisk()) << store.lastFailure();
    EXPECT_EQ(store.lastFailure(), "");
    ASSERT_TRUE(store.recordReading(Atlas("16G101-1"), {}));
  }
  // The store was closed at the end of the block above, so the file's first 16 bytes are checked
  // against the standard SQLite header.
  EXPECT_EQ(test::ReadWholeFile(folder_.storePath()).substr(0, 16), std::string("SQLite format 3\0", 16))
      << "not a plain SQLite file";
  SqliteDatabase raw;
  ASSERT_TRUE(raw.OpenWithoutKey(folder_.storePath(), false));
  SqliteQuery mode(raw, "PRAGMA journal_mode");
  ASSERT_TRUE(mode.Next());
  EXPECT_EQ(mode.Text(0), "wal");
  SqliteQuery version(raw, "PRAGMA user_version");
  ASSERT_TRUE(version.Next());
  EXPECT_EQ(version.Integer(0), 1);
}

// Every test process gets a data directory of its own (tests/common/TestMain.cpp),
// so no test reads or writes the user's real store.
TEST(UserStoreLocationTest, FollowsTheDataDirectoryOfTheEnvironment) {
  const char* testData = std::getenv("XDG_DATA_HOME");
  ASSERT_NE(testData, nullptr);
  EXPECT_EQ(DefaultUserStorePath(), std::string(testData) + "/quillmoor/reading.sqlite");
  EXPECT_NE(std::string(testData).rfind(std::filesystem::temp_directory_path().string(), 0), std::string::npos)
      << "the tests' data directory is not a temporary one: " << testData;

  // Copied because the pointer returned by getenv may no longer be valid after setenv or unsetenv.
  const std::string saved = testData;
  test::UserFolder home;
  const char* savedHome = std::getenv("HOME");
  const std::string oldHome = savedHome ? savedHome : "";
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", home.root().c_str(), 1);
  // The fallback path is computed while XDG_DATA_HOME is unset and HOME points to a temporary
  // folder. Both are set back before any check, so a failing check cannot leave them changed.
  const std::string withoutXdg = DefaultUserStorePath();
  ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  ::setenv("HOME", oldHome.c_str(), 1);
  EXPECT_EQ(withoutXdg, home.root() + "/.local/share/quillmoor/reading.sqlite");
}

}  // namespace
}  // namespace quillmoor
