#pragma once
// The user's own store: one SQLite file in the user's data directory holding
// the atlases read, the recent list and the bookmarks with their notes. Plain
// SQLite through the SQLCipher library (no key), WAL, durable writes, short
// transactions and a busy timeout, so two running copies share it. Used from
// the UI thread; every call is short.
//
// Nothing here throws or stops the program: a store that cannot be opened or
// created leaves an in-memory one for the session, a damaged one is moved
// aside (kept, named with the date) and a new one started, and a write that
// fails (no space, no permission) returns false with its reason.

#include "user/FileIdentity.h"
#include "user/UserRecords.h"
#include "user/UserStoreLocation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillmoor {

class SqliteDatabase;
enum class StorePreparation;

inline constexpr int kRecentAtlasLimit = 20;

class UserStore {
 public:
  // Opens or creates the store at `path`, with its directory.
  explicit UserStore(std::string path);
  ~UserStore();
  UserStore(const UserStore&) = delete;
  UserStore& operator=(const UserStore&) = delete;

  const std::string& path() const { return path_; }
  // False when the file could not be opened or created: the store then lives
  // in memory for the session. A file that can be read but not written stays
  // on disk, read-only, with lastFailure() saying so.
  bool isOnDisk() const { return onDisk_; }
  // Where a damaged store was moved; empty when none was.
  const std::string& movedAsidePath() const { return movedAside_; }
  // Why opening or the last write failed; empty when it went well.
  const std::string& lastFailure() const { return lastFailure_; }

  // Finds the stored atlas that `atlas` is: by its file's identity first (a
  // moved file), then by catalogue id and code (a file outside the catalogue:
  // by path). Its path, code, title and identity are brought up to date.
  // New, with lastFailure() set, when the store cannot be written.
  AtlasFileChange noteAtlas(const ReadAtlas& atlas);

  // The atlas was read at `place`: it goes to the top of the recent list,
  // which keeps the last kRecentAtlasLimit atlases.
  bool recordReading(const ReadAtlas& atlas, const ReadingPlace& place);
  // Newest first.
  std::vector<RecentAtlas> recentAtlases() const;

  // A choice the user made, by name; nothing when never made or unreadable.
  std::optional<std::string> setting(const std::string& name) const;
  bool setSetting(const std::string& name, const std::string& value);

  // The new bookmark's id; nothing when it could not be written.
  std::optional<std::int64_t> addBookmark(const ReadAtlas& atlas, const ReadingPlace& place,
                                          const std::string& name, const std::string& note);
  bool renameBookmark(std::int64_t id, const std::string& name);
  bool setBookmarkNote(std::int64_t id, const std::string& note);
  bool deleteBookmark(std::int64_t id);
  // Puts a deleted bookmark back as it was, its id included (undo).
  bool restoreBookmark(const Bookmark& bookmark);
  // Every bookmark, grouped by atlas (by code, then title), each atlas's by
  // page.
  std::vector<Bookmark> bookmarks() const;

 private:
  bool openOnDisk();
  StorePreparation openFile();
  void openInMemory();
  // Runs `work` in one short transaction; false, with lastFailure() set, when
  // it or the commit failed.
  template <typename Work>
  bool write(Work&& work);
  // `sql` sets one text column (?1) of the bookmark `id` (?2).
  bool changeBookmark(std::int64_t id, const char* sql, const std::string& value);
  // False, with the reason, when the last statement changed no row.
  bool hasChangedRow(std::int64_t id);

  std::string path_;
  std::unique_ptr<SqliteDatabase> database_;
  bool onDisk_ = false;
  std::string movedAside_;
  mutable std::string lastFailure_;
};

}  // namespace quillmoor
