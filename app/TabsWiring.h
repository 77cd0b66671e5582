#pragma once
// The window's side of the viewer's tabs: the page boxes, the title, the
// outline, the find bar, the zoom controls and the catalogue's openings act on
// the focused tab and follow it as the focus moves; the tab keys; opening an
// atlas in a new tab or in the other pane.

#include <functional>
#include <optional>
#include <string>

namespace quillmoor {

struct AppState;
struct CatalogueAtlas;
class OutlineFollower;
class ZoomControls;

// Points the state's session and page view at the focused tab, now and as the
// focus moves. Made before any other follower of the focus, which then finds
// them current.
void FollowFocusedTab(AppState& state);

// Names the focused tab, and the window while the tab has the focus, after
// the atlas it shows: `atlas` null for a file outside the catalogue;
// `atlasId` as the selection knows it (see AtlasSelection::openedAtlasId).
void LabelFocusedTab(AppState& state, const CatalogueAtlas* atlas, const std::string& path,
                     std::optional<std::string> atlasId = std::nullopt);

// After the window's other wiring: its controls follow the focused tab.
void WireTabs(AppState& state, ZoomControls* zoom, OutlineFollower* follower);

// Opens a new tab and runs `open` in it; a tab where nothing opened is closed
// again and the tab before has the focus. False when nothing opened.
bool OpenInNewTab(AppState& state, const std::function<bool()>& open);
// The same in a new tab of the other pane (see ViewerTabs::openTabBeside);
// a page area split for it is whole again when nothing opened.
bool OpenBesideInNewTab(AppState& state, const std::function<bool()>& open);

}  // namespace quillmoor
