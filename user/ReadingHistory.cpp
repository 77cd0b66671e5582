/*
 * Keeps the places in a list with a current index. A jump overwrites the current entry with the
 * place left, cuts off what lies ahead and appends the destination. Back and forward overwrite the
 * current entry and move the index by one.
 */
#include "user/ReadingHistory.h"

namespace quillmoor {

bool HistoryAtlas::sameAs(const HistoryAtlas& other) const {
  if (isOutside() != other.isOutside()) return false;
  return isOutside() ? path == other.path : atlasId == other.atlasId;
}

void ReadingHistory::jump(const HistoryEntry& left, const HistoryEntry& destination) {
  // On the first jump, `left` becomes the only entry, at current_ 0.
  if (entries_.empty()) entries_.push_back(left);
  else entries_[current_] = left;
  // A jump to the same atlas and page stops after the overwrite above, so the places ahead stay.
  if (destination.atlas.sameAs(left.atlas) && destination.place.page == left.place.page) return;
  entries_.resize(current_ + 1);  // a new way from here: the places ahead go
  entries_.push_back(destination);
  ++current_;
  dropOldest();
}

// A hundred jumps join a hundred and one places.
void ReadingHistory::dropOldest() {
  // With 103 entries, excess is 2: the two oldest go.
  const std::size_t excess = entries_.size() > kHistoryJumpLimit + 1 ? entries_.size() - kHistoryJumpLimit - 1 : 0;
  if (excess == 0) return;
  entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(excess));
  // current_ was the last index, so it is at least excess and still names the same place after the
  // erase.
  current_ -= excess;
}

const HistoryEntry* ReadingHistory::backTarget() const { return canGoBack() ? &entries_[current_ - 1] : nullptr; }

const HistoryEntry* ReadingHistory::forwardTarget() const {
  return canGoForward() ? &entries_[current_ + 1] : nullptr;
}

bool ReadingHistory::goBack(const HistoryEntry& leaving) {
  if (!canGoBack()) return false;
  entries_[current_] = leaving;
  --current_;
  return true;
}

bool ReadingHistory::goForward(const HistoryEntry& leaving) {
  if (!canGoForward()) return false;
  entries_[current_] = leaving;
  ++current_;
  return true;
}

}  // namespace quillmoor
