#pragma once
// The 页面 tab of the side panel: the focused tab's pages as small
// pictures, following the focus; a click shows the page as a jump, which
// the history records.

namespace quillmoor {

struct AppState;

// After FollowFocusedTab: the panel finds the state's session and view current.
void WireThumbnails(AppState& state);

}  // namespace quillmoor
