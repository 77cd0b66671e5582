#pragma once
// The user's store as the window uses it: the atlas shown and where it is
// read are written after a short pause (opening an atlas or turning pages
// waits for no disk write; the file's identity is read then too), and the
// recent list and the bookmarks are read and changed through it. A write
// that fails leaves the program working with what it has; the first failure
// is said once in the status line.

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

  // `catalogue` names the atlases read; it may be null and must outlive this.
  ReadingMemory(std::unique_ptr<UserStore> store, const Catalogue* catalogue, StatusSink status);
  ~ReadingMemory() override;

  // Says what opening the store found: a damaged store moved aside, or a
  // store that could not be opened and lives in memory.
  void reportOpening();

  // The atlas of catalogue id `atlasId` (empty: a file outside the
  // catalogue) at `path` is shown at `place`.
  void placeShown(const std::string& atlasId, const std::string& path, const ReadingPlace& place);
  // Writes what is still waiting (the window closes, the lists are read).
  void writePending();

  std::vector<RecentAtlas> recentAtlases();
  std::vector<Bookmark> bookmarks() const;
  // A bookmark of the atlas shown at `place`.
  std::optional<std::int64_t> addBookmark(const std::string& atlasId, const std::string& path,
                                          const ReadingPlace& place, const std::string& name,
                                          const std::string& note);
  bool renameBookmark(std::int64_t id, const std::string& name);
  bool setBookmarkNote(std::int64_t id, const std::string& note);
  bool deleteBookmark(std::int64_t id);
  bool restoreBookmark(const Bookmark& bookmark);

  // A choice of how the program looks, kept by name; a write that fails is
  // said in the status line.
  std::optional<std::string> setting(const std::string& name) const;
  bool keepSetting(const std::string& name, const std::string& value);

  const UserStore& store() const { return *store_; }

 signals:
  // A bookmark was added.
  void bookmarkAdded();

 private:
  struct Shown {
    std::string atlasId;
    std::string path;
    ReadingPlace place;
  };
  bool checked(bool written);
  // The atlas's record; its file's identity is read again only when the
  // file's size or time changed since the last write of the same atlas.
  const ReadAtlas& describe(const std::string& atlasId, const std::string& path);

  std::unique_ptr<UserStore> store_;
  const Catalogue* catalogue_;
  StatusSink status_;
  struct Described {
    ReadAtlas atlas;
    std::int64_t size = -1;
    std::int64_t modified = 0;
  };
  std::vector<Shown> pending_;
  Described described_;  // in the order shown, one per atlas in a row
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
