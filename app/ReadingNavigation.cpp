#include "app/ReadingNavigation.h"

#include "app/AppState.h"
#include "app/AtlasSelection.h"
#include "catalogue/AtlasLookup.h"
#include "catalogue/Catalogue.h"
#include "widgets/catalogue/AtlasInTree.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/tabs/ViewerTabs.h"
#include "widgets/viewer/PageView.h"

namespace quillmoor {

ReadingNavigation::ReadingNavigation(AppState& state) : state_(state) {
  if (!state_.tabs) return;
  connect(state_.tabs.get(), &ViewerTabs::jumped, this, &ReadingNavigation::onJumpedWithin);
  // Each tab goes back and forward through its own places.
  connect(state_.tabs.get(), &ViewerTabs::focusChanged, this, &ReadingNavigation::changed);
  connect(state_.tabs.get(), &ViewerTabs::tabClosed, this, [this](int tabId) { histories_.erase(tabId); });
}

int ReadingNavigation::focusedTabId() const { return state_.tabs ? state_.tabs->focused().id() : 0; }

ReadingHistory& ReadingNavigation::focusedHistory() { return histories_[focusedTabId()]; }

// A tab that has made no jump yet has an empty history.
const ReadingHistory& ReadingNavigation::history() const {
  static const ReadingHistory kNone;
  const auto found = histories_.find(focusedTabId());
  return found != histories_.end() ? found->second : kNone;
}

std::string ReadingNavigation::catalogueIdOf(const std::string& path) const {
  if (path == lookedUpPath_) return lookedUpId_;
  lookedUpPath_ = path;
  lookedUpId_.clear();
  const Catalogue* catalogue = state_.catalogueModel.get();
  const int entry = catalogue ? FindAtlasByFile(*catalogue, QString::fromStdString(path)) : Catalogue::kNoEntry;
  if (entry != Catalogue::kNoEntry) lookedUpId_ = catalogue->atlas(entry)->id;
  return lookedUpId_;
}

// Every atlas opened after start is opened by the selection, which knows
// its id; the one opened at start is found by its file.
HistoryAtlas ReadingNavigation::shownAtlas() const {
  HistoryAtlas atlas;
  if (!state_.session) return atlas;
  atlas.path = state_.session->documentPath();
  if (atlas.path.empty()) return atlas;
  const AtlasSelection* selection = state_.atlasSelection.get();
  if (selection && selection->openedAtlasId()) atlas.atlasId = *selection->openedAtlasId();
  else atlas.atlasId = catalogueIdOf(atlas.path);
  return atlas;
}

HistoryEntry ReadingNavigation::here() const {
  HistoryEntry entry{shownAtlas(), {}};
  if (state_.pageView) entry.place = state_.pageView->readingPlace();
  return entry;
}

bool ReadingNavigation::jump(const std::function<bool()>& move) {
  if (jumping_) return move();
  const HistoryEntry left = here();
  jumping_ = true;
  const bool moved = move();
  jumping_ = false;
  if (moved) record(left);
  return moved;
}

void ReadingNavigation::onJumpedWithin(const ReadingPlace& left) {
  if (!jumping_) record(HistoryEntry{shownAtlas(), left});
}

// Nothing was shown before the first atlas opened: no place to return to.
void ReadingNavigation::record(const HistoryEntry& left) {
  if (left.atlas.path.empty()) return;
  const bool couldGoBack = canGoBack(), couldGoForward = canGoForward();
  focusedHistory().jump(left, here());
  if (couldGoBack != canGoBack() || couldGoForward != canGoForward()) emit changed();
}

bool ReadingNavigation::openPlace(const HistoryAtlas& atlas, const ReadingPlace& place) {
  return jump([&] { return show(HistoryEntry{atlas, place}); });
}

bool ReadingNavigation::back() { return walk(focusedHistory().backTarget(), &ReadingHistory::goBack); }

bool ReadingNavigation::forward() { return walk(focusedHistory().forwardTarget(), &ReadingHistory::goForward); }

// The history moves only once the place is shown: a place that cannot be
// shown leaves the reader, and the history, where they were.
bool ReadingNavigation::walk(const HistoryEntry* target, bool (ReadingHistory::*move)(const HistoryEntry&)) {
  if (!target) return false;
  const HistoryEntry to = *target;
  const HistoryEntry leaving = here();
  jumping_ = true;
  const bool shown = show(to);
  jumping_ = false;
  if (!shown) return false;
  (focusedHistory().*move)(leaving);
  emit changed();
  return true;
}

bool ReadingNavigation::show(const HistoryEntry& entry) {
  if (!state_.pageView) return false;
  if (!entry.atlas.sameAs(shownAtlas())) return openOther(entry);
  state_.pageView->showPlace(entry.place);
  return true;
}

// Opened as a search hit opens its atlas: chosen in the catalogue tree too.
bool ReadingNavigation::openOther(const HistoryEntry& entry) {
  AtlasSelection* selection = state_.atlasSelection.get();
  if (!selection) return false;
  if (entry.atlas.isOutside()) return selection->openOutsideFile(entry.atlas.path, entry.place);
  if (!selection->openAtlas(entry.atlas.atlasId, entry.place)) return false;
  if (state_.catalogueItems) ShowAtlasInTree(state_.catalogueTree, *state_.catalogueItems, entry.atlas.atlasId);
  return true;
}

}  // namespace quillmoor
