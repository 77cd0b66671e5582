// An atlas is known by its file: its things follow the file when it moves,
// and a different file under the same path is noticed.

#include "tests/user/UserFixtures.h"
#include "user/UserStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace quillmoor {
namespace {

using test::CatalogueAtlas;
using test::OutsideAtlas;

// 300 KiB is 307200 bytes, and the cases below read 64 KiB (65536 bytes) from each end. That
// leaves bytes 65536 to 241663 unread, and the middle byte, 153600, falls among them.
constexpr std::size_t kBig = 300 * 1024;  // more than the two sampled ends

// change edits a fresh copy of the original bytes. same says whether IdentifyFile of the edited
// copy should still equal the original's identity.
struct IdentityCase {
  const char* name;
  std::function<void(std::string& bytes)> change;
  bool same;
};

// Each case flips or adds one byte at a known offset: the edges of both sampled 64 KiB ends, the
// size, and the unread middle.
TEST(FileIdentityTest, TellsFilesApartByTheirSizeAndEnds) {
  const std::vector<IdentityCase> cases = {
      {"a copy", [](std::string&) {}, true},
      {"first byte", [](std::string& b) { b[0] ^= 1; }, false},
      {"last byte of the first 64 KiB", [](std::string& b) { b[64 * 1024 - 1] ^= 1; }, false},
      {"first byte of the last 64 KiB", [](std::string& b) { b[b.size() - 64 * 1024] ^= 1; }, false},
      {"last byte", [](std::string& b) { b.back() ^= 1; }, false},
      {"one byte longer", [](std::string& b) { b.push_back('x'); }, false},
      {"the middle, which is not read", [](std::string& b) { b[b.size() / 2] ^= 1; }, true},
  };
  test::UserFolder folder;
  const std::string original = folder.file("original.pdf");
  test::WriteAtlasFile(original, "original", kBig);
  const FileIdentity known = IdentifyFile(original);
  ASSERT_TRUE(known.known());
  EXPECT_EQ(known.size, static_cast<std::int64_t>(kBig));
  EXPECT_EQ(known.digest.size(), 64u) << "hex SHA-256";
  for (const IdentityCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The original is read again each round, so each case changes the untouched original and edits
    // never pile up; changed.pdf is overwritten every time.
    std::string bytes = test::ReadWholeFile(original);
    c.change(bytes);
    const std::string changed = folder.file("changed.pdf");
    test::WriteWholeFile(changed, bytes);
    EXPECT_EQ(IdentifyFile(changed) == known, c.same);
  }
}

// Files smaller than one sampled end are read whole. Empty files still get an identity, but a
// missing path or a directory does not.
TEST(FileIdentityTest, SmallEmptyAndMissingFiles) {
  test::UserFolder folder;
  test::WriteWholeFile(folder.file("small.pdf"), "%PDF-1.4 small");
  test::WriteWholeFile(folder.file("other.pdf"), "%PDF-1.4 smalL");
  test::WriteWholeFile(folder.file("empty.pdf"), "");
  // Both files are 14 bytes and differ only in their last letter, so only the content that is read
  // tells them apart.
  EXPECT_NE(IdentifyFile(folder.file("small.pdf")), IdentifyFile(folder.file("other.pdf")));
  EXPECT_EQ(IdentifyFile(folder.file("small.pdf")).size, 14);
  EXPECT_TRUE(IdentifyFile(folder.file("empty.pdf")).known());
  EXPECT_FALSE(IdentifyFile(folder.file("missing.pdf")).known());
  EXPECT_FALSE(IdentifyFile(folder.root()).known()) << "a folder is no file";
}

class AtlasIdentityTest : public ::testing::Test {
 protected:
  // Writes an atlas file seeded by seed into the test's folder and returns its path.
  std::string Write(const std::string& name, const std::string& seed) {
    const std::string path = folder_.file(name);
    test::WriteAtlasFile(path, seed);
    return path;
  }
  void Move(const std::string& from, const std::string& to) { std::filesystem::rename(from, to); }

  test::UserFolder folder_;
};

// atlasAt builds the same kind of atlas at whatever path the file currently has.
struct MovedCase {
  const char* name;
  std::function<ReadAtlas(const std::string& path)> atlasAt;
};

TEST_F(AtlasIdentityTest, AMovedFileKeepsItsBookmarksAndItsRecentEntry) {
  const std::vector<MovedCase> cases = {
      {"catalogue atlas", [](const std::string& path) { return CatalogueAtlas("107", "22G101-1", path); }},
      {"PDF outside the catalogue", [](const std::string& path) { return OutsideAtlas(path); }},
  };
  // Each case gets its own folder and store, so the catalogue and outside atlases never share
  // records.
  for (const MovedCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::UserFolder folder;
    const std::string before = folder.file("old/atlas.pdf");
    const std::string after = folder.file("new place/图集.pdf");
    std::filesystem::create_directories(folder.file("new place"));
    test::WriteAtlasFile(before, "atlas");
    const ReadingPlace place{62, PlaceZoom::FitWidth, 1.0, 0.0, 0.25};
    {
      // The store lives in a block so it is closed before the rename; the store opened after it
      // has to read what was written to disk.
      UserStore store(folder.storePath());
      ASSERT_TRUE(store.recordReading(c.atlasAt(before), place));
      ASSERT_TRUE(store.addBookmark(c.atlasAt(before), place, "锚固长度", "见第 62 页"));
    }
    // Renaming keeps the bytes, so the identity stays the same while the path changes. noteAtlas
    // below must report Moved and rewrite both entries to the new path.
    std::filesystem::rename(before, after);

    UserStore store(folder.storePath());
    EXPECT_EQ(store.noteAtlas(c.atlasAt(after)), AtlasFileChange::Moved);
    const std::vector<RecentAtlas> recent = store.recentAtlases();
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].atlas.path, after);
    EXPECT_EQ(recent[0].place, place);
    const std::vector<Bookmark> bookmarks = store.bookmarks();
    ASSERT_EQ(bookmarks.size(), 1u);
    EXPECT_EQ(bookmarks[0].atlas.path, after);
    EXPECT_EQ(bookmarks[0].name, "锚固长度");
    // A second note at the new path reports Known, which shows the new path was saved and not just
    // reported.
    EXPECT_EQ(store.noteAtlas(c.atlasAt(after)), AtlasFileChange::Known);
  }
}

TEST_F(AtlasIdentityTest, ADifferentFileUnderTheSamePathIsNoticed) {
  const std::string path = Write("16G101-1.pdf", "2016 edition");
  UserStore store(folder_.storePath());
  ASSERT_TRUE(store.addBookmark(CatalogueAtlas("7", "16G101-1", path), {12, PlaceZoom::FitPage, 1.0, 0, 0}, "梁", ""));
  const FileIdentity first = IdentifyFile(path);

  // The same path gets different content. The ASSERT_NE below checks the premise that this changes
  // the identity before the store is asked.
  test::WriteAtlasFile(path, "a corrected printing");
  const ReadAtlas replaced = CatalogueAtlas("7", "16G101-1", path);
  ASSERT_NE(replaced.identity, first);
  EXPECT_EQ(store.noteAtlas(replaced), AtlasFileChange::Replaced);
  // The bookmark is kept and moved over to the new identity, so a second note finds nothing
  // changed.
  EXPECT_EQ(store.noteAtlas(replaced), AtlasFileChange::Known) << "the new identity was not kept";
  const std::vector<Bookmark> bookmarks = store.bookmarks();
  ASSERT_EQ(bookmarks.size(), 1u) << "the atlas's bookmarks stay with it";
  EXPECT_EQ(bookmarks[0].atlas.identity, replaced.identity);

  // The same for a PDF outside the catalogue, known only by its path.
  const std::string outside = Write("drawing.pdf", "one drawing");
  // The first note of an outside PDF is New. Rewriting it in place is then Replaced, just as for a
  // catalogue atlas.
  EXPECT_EQ(store.noteAtlas(OutsideAtlas(outside)), AtlasFileChange::New);
  test::WriteAtlasFile(outside, "another drawing");
  EXPECT_EQ(store.noteAtlas(OutsideAtlas(outside)), AtlasFileChange::Replaced);
}

// Steps run in order against one store, so each expected change depends on what the steps before
// it recorded.
struct NoteStep {
  const char* name;
  std::function<ReadAtlas(AtlasIdentityTest&)> atlas;
  AtlasFileChange change;
};

// The same file listed under a second catalogue id counts as New. Opening the file outside the
// catalogue counts as Known. A missing file is New and then Known, and it stays Known when it
// appears.
TEST_F(AtlasIdentityTest, HowEachAtlasMetTheStore) {
  const std::string shared = Write("shared.pdf", "one file for two entries");
  const std::string missing = folder_.file("missing.pdf");
  const std::vector<NoteStep> steps = {
      {"first read", [&](auto&) { return CatalogueAtlas("1", "22G101-1", shared); }, AtlasFileChange::New},
      {"read again", [&](auto&) { return CatalogueAtlas("1", "22G101-1", shared); }, AtlasFileChange::Known},
      {"another catalogue entry naming the same file",
       [&](auto&) { return CatalogueAtlas("2", "22G101-1-copy", shared); }, AtlasFileChange::New},
      {"the first again, not taken for the second",
       [&](auto&) { return CatalogueAtlas("1", "22G101-1", shared); }, AtlasFileChange::Known},
      {"the same file opened outside the catalogue", [&](auto&) { return OutsideAtlas(shared); },
       AtlasFileChange::Known},
      {"an atlas whose file is missing", [&](auto&) { return CatalogueAtlas("3", "18G901-1", missing); },
       AtlasFileChange::New},
      {"still missing", [&](auto&) { return CatalogueAtlas("3", "18G901-1", missing); }, AtlasFileChange::Known},
      {"its file appears", [&](auto&) {
         // The file is written inside the step, just before the ReadAtlas is built, so that atlas
         // carries a known identity for a path the store first saw with none.
         Write("missing.pdf", "18G901-1");
         return CatalogueAtlas("3", "18G901-1", missing);
       }, AtlasFileChange::Known},
  };
  UserStore store(folder_.storePath());
  for (const NoteStep& step : steps) {
    SCOPED_TRACE(step.name);
    // lastFailure is printed with a mismatch to say why the store answered as it did.
    EXPECT_EQ(store.noteAtlas(step.atlas(*this)), step.change) << store.lastFailure();
  }
  // Only the identity learnt in the last step can link the renamed file to catalogue id 3, so
  // Moved here shows that identity was stored.
  std::filesystem::rename(missing, folder_.file("moved.pdf"));
  EXPECT_EQ(store.noteAtlas(CatalogueAtlas("3", "18G901-1", folder_.file("moved.pdf"))), AtlasFileChange::Moved)
      << "the identity learnt when the file appeared";
}

}  // namespace
}  // namespace quillmoor
