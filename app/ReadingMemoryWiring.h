#pragma once
// The reading memory in the window: where the reader is goes into the
// user's store as pages turn and atlases open; the 最近 menu, the 收藏 tab,
// Ctrl+D and its button, and the bookmarks the library search lists, all
// served from the store and opened as jumps.

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace quillmoor {

struct AppState;

// Opens the store, says what its opening found, and wires the parts above.
void WireReadingMemory(AppState& state);

// The name a new bookmark of the page shown is given unless the reader
// types another: the title of the outline entry of that page, else the
// page's number.
QString ProposedBookmarkName(const AppState& state);

// Marks the place shown as a bookmark named `name` with `note`; its id, or
// nothing when there is nothing shown or the store could not write it.
std::optional<std::int64_t> BookmarkShownPlace(AppState& state, const std::string& name, const std::string& note);

}  // namespace quillmoor
