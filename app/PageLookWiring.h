#pragma once
// The page look controls (细线加粗, 颜色) in the row above the page area:
// what they choose applies to every tab and pane, and is kept in the user's
// store for the next start.

namespace quillmoor {

struct AppState;

// Needs the tabs and the reading memory.
void WirePageLook(AppState& state);

}  // namespace quillmoor
