#pragma once
// The user's store as the window uses it: the atlas shown and where it is
// read are written as the reader goes (a place after a short pause, so page
// turns cost no disk write each), and the recent list and the bookmarks are
// read and changed through it. A write that fails leaves the program working
// with what it has; the first failure is said once in the status line.

#include "user/UserRecords.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillmoor {

class Catalogue;
class UserStore;

class ReadingMemory : public QObject {
  Q_OBJECT

 public:
  using StatusSink = std::function<void(const std::string& text)>;

  ReadingMemory(std::unique_ptr<UserStore> store, StatusSink status);
  ~ReadingMemory() override;

  // Says what opening the store found: a damaged store moved aside, or a
  // store that could not be opened and lives in memory.
  void reportOpening();

  // `atlas` is now shown at `place`; the place of the atlas shown before is
  // written first.
  void atlasShown(const ReadAtlas& atlas, const ReadingPlace& place);
  // The atlas shown is read at `place`; written after a pause.
  void placeReached(const ReadingPlace& place);
  // Writes a place still waiting (the window closes, another atlas opens).
  void writePendingPlace();

  std::vector<RecentAtlas> recentAtlases() const;
  std::vector<Bookmark> bookmarks() const;
  // A bookmark of the atlas shown.
  std::optional<std::int64_t> addBookmark(const ReadingPlace& place, const std::string& name,
                                          const std::string& note);
  bool renameBookmark(std::int64_t id, const std::string& name);
  bool setBookmarkNote(std::int64_t id, const std::string& note);
  bool deleteBookmark(std::int64_t id);
  bool restoreBookmark(const Bookmark& bookmark);

  // The atlas shown; an empty record before any.
  const ReadAtlas& shownAtlas() const { return shown_; }

 signals:
  // The bookmarks changed (added, renamed, noted, deleted or restored).
  void bookmarksChanged();

 private:
  bool checked(bool written);

  std::unique_ptr<UserStore> store_;
  StatusSink status_;
  ReadAtlas shown_;
  std::optional<ReadingPlace> pending_;
  QTimer pause_;
  bool failureSaid_ = false;
};

// The record of an atlas as the store keeps it: its code and title from the
// catalogue (none for a file outside it) and its file's identity.
ReadAtlas DescribeAtlas(const Catalogue* catalogue, const std::string& atlasId, const std::string& path);

// Where the atlas's file is now: the catalogue's path for a catalogue atlas
// when it has one, else the path it was last read from.
std::string CurrentFileOf(const Catalogue* catalogue, const ReadAtlas& atlas);

}  // namespace quillmoor
