// Bookmarks: created with a place, renamed, given a note, deleted and put
// back under their own id, listed grouped by atlas.

#include "tests/user/UserFixtures.h"
#include "user/UserStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace quillmoor {
namespace {

class BookmarkTest : public ::testing::Test {
 protected:
  // atlases_[0] is 22G101-1 and atlases_[1] is 16G101-1. Each has its own file and the id "id-"
  // followed by its code.
  void SetUp() override {
    for (const char* code : {"22G101-1", "16G101-1"}) {
      const std::string path = folder_.file(std::string(code) + ".pdf");
      test::WriteAtlasFile(path, code);
      atlases_.push_back(test::CatalogueAtlas(std::string("id-") + code, code, path));
    }
  }

  // Scans the store's full list. It returns nullopt for an id that was deleted or never added.
  std::optional<Bookmark> Find(const UserStore& store, std::int64_t id) {
    for (const Bookmark& bookmark : store.bookmarks())
      if (bookmark.id == id) return bookmark;
    return std::nullopt;
  }

  test::UserFolder folder_;
  std::vector<ReadAtlas> atlases_;
};

TEST_F(BookmarkTest, CreateRenameNoteDeleteAndRestore) {
  UserStore store(folder_.storePath());
  const ReadingPlace place{62, PlaceZoom::Factor, 1.5, 0.25, 0.75};
  const std::optional<std::int64_t> id = store.addBookmark(atlases_[0], place, "锚固长度", "");
  ASSERT_TRUE(id) << store.lastFailure();
  const std::optional<std::int64_t> other = store.addBookmark(atlases_[0], {3, {}, 1.0, 0, 0}, "总说明", "");
  ASSERT_TRUE(other);
  // Two bookmarks on the same atlas must get different ids.
  EXPECT_NE(*id, *other);

  ASSERT_TRUE(store.renameBookmark(*id, "受拉钢筋锚固长度"));
  ASSERT_TRUE(store.setBookmarkNote(*id, "抗震等级一级时乘 1.15，见第 63 页"));
  // Reading through a freshly opened store shows the rename and the note were written to the file,
  // not only held by this instance.
  const std::optional<Bookmark> edited = Find(UserStore(folder_.storePath()), *id);
  ASSERT_TRUE(edited) << "not kept across runs";
  EXPECT_EQ(edited->name, "受拉钢筋锚固长度");
  EXPECT_EQ(edited->note, "抗震等级一级时乘 1.15，见第 63 页");
  EXPECT_EQ(edited->place, place);
  EXPECT_EQ(edited->atlas.code, "22G101-1");
  // edited is the copy that restoreBookmark gets later, so its creation time must survive the
  // restore.
  EXPECT_GT(edited->createdAt, 0);

  ASSERT_TRUE(store.deleteBookmark(*id));
  // Deleting one bookmark must not touch the other one on the same atlas.
  EXPECT_FALSE(Find(store, *id));
  EXPECT_TRUE(Find(store, *other)) << "the other bookmark went too";
  // A bookmark added meanwhile takes a new id, so undo can still use the old one.
  const std::optional<std::int64_t> meanwhile = store.addBookmark(atlases_[1], {}, "新", "");
  ASSERT_TRUE(meanwhile);
  EXPECT_NE(*meanwhile, *id);

  // Restoring from the copy taken before the delete brings the bookmark back under its old id. The
  // comparisons below check name, place, creation time and path across a reopen.
  ASSERT_TRUE(store.restoreBookmark(*edited)) << store.lastFailure();
  // value_or(Bookmark{}) turns a missing bookmark into a failed comparison instead of an
  // exception.
  EXPECT_EQ(Find(store, *id).value_or(Bookmark{}).note, edited->note);
  const std::optional<Bookmark> restored = Find(UserStore(folder_.storePath()), *id);
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->name, edited->name);
  EXPECT_EQ(restored->place, edited->place);
  EXPECT_EQ(restored->createdAt, edited->createdAt);
  EXPECT_EQ(restored->atlas.path, edited->atlas.path);
}

// act gets the store, the id of the one bookmark just added, and a copy of that bookmark. It
// returns the store's answer.
struct RefusedCase {
  const char* name;
  std::function<bool(UserStore&, std::int64_t id, const Bookmark& kept)> act;
};

TEST_F(BookmarkTest, WhatCannotBeDoneIsRefusedWithAReason) {
  const std::vector<RefusedCase> cases = {
      {"rename an unknown id", [](UserStore& s, std::int64_t, const Bookmark&) { return s.renameBookmark(999, "x"); }},
      {"note on an unknown id", [](UserStore& s, std::int64_t, const Bookmark&) { return s.setBookmarkNote(999, "x"); }},
      {"delete an unknown id", [](UserStore& s, std::int64_t, const Bookmark&) { return s.deleteBookmark(999); }},
      {"delete twice", [](UserStore& s, std::int64_t id, const Bookmark&) {
         // The first delete succeeds; only the second, of an id already gone, is expected to be
         // refused.
         s.deleteBookmark(id);
         return s.deleteBookmark(id);
       }},
      {"restore one that is there", [](UserStore& s, std::int64_t, const Bookmark& kept) {
         // Refused because the bookmark's id is still in the store.
         return s.restoreBookmark(kept);
       }},
  };
  // Each case starts from a fresh folder and store, so a deletion in one case cannot affect the
  // next.
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::UserFolder folder;
    UserStore store(folder.storePath());
    const std::optional<std::int64_t> id = store.addBookmark(atlases_[0], {}, "a", "");
    ASSERT_TRUE(id);
    const Bookmark kept = store.bookmarks().at(0);
    EXPECT_FALSE(c.act(store, *id, kept));
    // A refusal must leave a reason, and the next successful add must clear it.
    EXPECT_NE(store.lastFailure(), "");
    EXPECT_TRUE(store.addBookmark(atlases_[0], {}, "b", "")) << "the store stays usable";
    EXPECT_EQ(store.lastFailure(), "") << "a write that went well leaves no failure";
  }
}

TEST_F(BookmarkTest, NamesAndNotesAreKeptAsTyped) {
  // The texts include quotes, SQL text, LIKE wildcards, an empty string, non-ASCII text, 20000
  // characters, and a newline and a tab. Each must come back exactly as stored.
  const std::vector<std::string> texts = {
      "it's \"quoted\"", "'); DROP TABLE bookmark; --", "%_ like wildcards", "", "第 62 页 · 见 16G101-1",
      std::string(20000, 'n'), "line one\nline two\ttab"};
  UserStore store(folder_.storePath());
  for (const std::string& text : texts) {
    const std::optional<std::int64_t> id = store.addBookmark(atlases_[0], {}, text, text + " note");
    ASSERT_TRUE(id) << store.lastFailure();
    const std::optional<Bookmark> stored = Find(store, *id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, text);
    EXPECT_EQ(stored->note, text + " note");
  }
  // The count shows that no text was merged with another or dropped.
  EXPECT_EQ(store.bookmarks().size(), texts.size());
}

// Bookmarks sort by atlas code and then by page number. 16G101-1 comes before 22G101-1, and page 5
// comes before 300, which as text would sort first.
TEST_F(BookmarkTest, GroupedByAtlasCodeThenByPage) {
  UserStore store(folder_.storePath());
  const std::vector<std::pair<int, int>> added = {{0, 80}, {1, 5}, {0, 2}, {1, 300}, {0, 41}};  // atlas, page
  for (const auto& [atlas, page] : added)
    ASSERT_TRUE(store.addBookmark(atlases_[atlas], {page, PlaceZoom::FitPage, 1.0, 0, 0}, "p" + std::to_string(page), ""));
  std::vector<std::string> order;
  for (const Bookmark& bookmark : store.bookmarks())
    order.push_back(bookmark.atlas.code + ":" + std::to_string(bookmark.place.page));
  EXPECT_EQ(order, (std::vector<std::string>{"16G101-1:5", "16G101-1:300", "22G101-1:2", "22G101-1:41",
                                             "22G101-1:80"}));
}

// After the atlas file is removed, noteAtlas must report Known and not Replaced, and the bookmark
// keeps the identity recorded while the file existed.
TEST_F(BookmarkTest, ABookmarkOfAMissingFileStays) {
  UserStore store(folder_.storePath());
  ASSERT_TRUE(store.addBookmark(atlases_[0], {9, {}, 1.0, 0, 0}, "九", ""));
  std::filesystem::remove(atlases_[0].path);
  const ReadAtlas gone = test::CatalogueAtlas(atlases_[0].atlasId, atlases_[0].code, atlases_[0].path);
  ASSERT_FALSE(gone.identity.known());
  EXPECT_EQ(store.noteAtlas(gone), AtlasFileChange::Known);
  const std::vector<Bookmark> bookmarks = UserStore(folder_.storePath()).bookmarks();
  ASSERT_EQ(bookmarks.size(), 1u);
  EXPECT_EQ(bookmarks[0].atlas.identity, atlases_[0].identity) << "what was known of the file is kept";
}

}  // namespace
}  // namespace quillmoor
