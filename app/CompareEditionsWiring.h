#pragma once
// The 对照新版 button, made beside the status line (the layout has none of
// its own): shown while the focused tab shows an atlas of which the
// catalogue holds a newer edition. It opens the newest edition in the other
// pane, at the page matching the one shown, and the two panes follow each
// other page by matching page (see EditionComparison). Beside it while
// comparing, the 叠加对比 toggle shows what changed between the two pages.

class QToolButton;

namespace quillmoor {

struct AppState;

// After the tabs and the catalogue are wired; null when the window has no
// status line in a box layout or no catalogue.
QToolButton* WireEditionComparison(AppState& state);

}  // namespace quillmoor
