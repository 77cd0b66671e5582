#pragma once
// Back and forward through the places the reader jumped to, across atlases.
// The jumps are made here (an outline entry, a search hit, another atlas
// opened, a place of the recent list or a bookmark) or reported by the page
// view (a typed page, Home/End, a find hit on another page); going back or
// forward shows the place again, reopening its atlas when it is another,
// with its page, zoom and scroll position. An atlas whose file has gone
// says why in the status line, and the reader stays where they are.

#include "user/ReadingHistory.h"

#include <QObject>

#include <functional>
#include <map>

namespace quillmoor {

struct AppState;

class ReadingNavigation : public QObject {
  Q_OBJECT

 public:
  // Follows the jumps of `state`'s page view; `state` outlives it.
  explicit ReadingNavigation(AppState& state);

  // Makes a move as a jump: what was shown before is recorded with where
  // `move` went, when it went anywhere (returned true).
  bool jump(const std::function<bool()>& move);
  // Opens an atlas (by catalogue id, or by path for a file outside the
  // catalogue) at `place`, as a jump: what the recent list and the
  // bookmarks open. False, with the reason in the status line, when it
  // could not be opened.
  bool openPlace(const HistoryAtlas& atlas, const ReadingPlace& place);

  bool back();
  bool forward();
  bool canGoBack() const { return history().canGoBack(); }
  bool canGoForward() const { return history().canGoForward(); }

  // The atlas shown; an empty path when none is.
  HistoryAtlas shownAtlas() const;
  // The atlas shown and the reader's place in it.
  HistoryEntry here() const;
  // The focused tab's history.
  const ReadingHistory& history() const;

 signals:
  // Back or forward became possible or impossible.
  void changed();

 private:
  void onJumpedWithin(const ReadingPlace& left);
  void record(const HistoryEntry& left);
  bool walk(const HistoryEntry* target, bool (ReadingHistory::*move)(const HistoryEntry&));
  // Shows an entry: in the atlas shown, or by opening its atlas.
  bool show(const HistoryEntry& entry);
  bool openOther(const HistoryEntry& entry);
  std::string catalogueIdOf(const std::string& path) const;

  AppState& state_;
  int focusedTabId() const;
  ReadingHistory& focusedHistory();

  std::map<int, ReadingHistory> histories_;  // by tab
  bool jumping_ = false;  // a move made here: the view's own jump signals are part of it
  // The catalogue id of the file shown before any atlas was opened from
  // the catalogue (the default atlas at start).
  mutable std::string lookedUpPath_;
  mutable std::string lookedUpId_;
};

}  // namespace quillmoor
