#pragma once
// The session's jump history: where the reader went with the outline, a
// search or find hit, a typed page, Home/End, a bookmark, the recent list or
// another atlas, so that back and forward can return there. It works as a
// browser's does: a jump records the place being left and the destination;
// back and forward first bring the place being left up to date, then move;
// a new jump after going back drops the places ahead. Turning single pages
// is no jump: it only changes the place that the next move records.

#include "user/ReadingPlace.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quillmoor {

// The jumps kept: older ones are forgotten.
inline constexpr std::size_t kHistoryJumpLimit = 100;

// Which atlas: its catalogue id; for a PDF outside the catalogue (empty id),
// its file.
struct HistoryAtlas {
  std::string atlasId;
  std::string path;

  bool isOutside() const { return atlasId.empty(); }
  // The same atlas: by id, or for files outside the catalogue by path.
  bool sameAs(const HistoryAtlas& other) const;
  bool operator==(const HistoryAtlas&) const = default;
};

struct HistoryEntry {
  HistoryAtlas atlas;
  ReadingPlace place;

  bool operator==(const HistoryEntry&) const = default;
};

class ReadingHistory {
 public:
  // The reader jumped from `left` to `destination`. A jump to the page being
  // left, in the same atlas, only brings that place up to date.
  void jump(const HistoryEntry& left, const HistoryEntry& destination);

  bool canGoBack() const { return current_ > 0; }
  bool canGoForward() const { return current_ + 1 < entries_.size(); }
  // Where back and forward would go; null when there is nowhere.
  const HistoryEntry* backTarget() const;
  const HistoryEntry* forwardTarget() const;
  // Moves one place back or forward, first recording `leaving` as the
  // place being left; false (nothing changed) when there is nowhere to go.
  // The caller moves the view: it looks at the target first, so that a
  // place that can no longer be shown leaves the history where it was.
  bool goBack(const HistoryEntry& leaving);
  bool goForward(const HistoryEntry& leaving);

  const std::vector<HistoryEntry>& entries() const { return entries_; }
  // The index in entries() of the place the reader is at; 0 when empty.
  std::size_t currentIndex() const { return current_; }

 private:
  void dropOldest();

  std::vector<HistoryEntry> entries_;
  std::size_t current_ = 0;
};

}  // namespace quillmoor
