#pragma once
// The zoom controls of the page strip: zoom out, the zoom box, zoom in, fit
// page and fit width, and the keys Ctrl+plus, Ctrl+minus and Ctrl+0. The box
// shows the factor the page is drawn at; a number of percent typed into it
// and Enter applies it, anything else is refused and the box shows the zoom
// again. The box is as wide as the highest zoom's text.

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace quillmoor {

class PageView;

struct ZoomControlElements {
  QAbstractButton* zoomOut = nullptr;
  QLineEdit* zoomBox = nullptr;
  QAbstractButton* zoomIn = nullptr;
  QAbstractButton* fitPage = nullptr;
  QAbstractButton* fitWidth = nullptr;
};

// Wires the controls (any may be missing) and the keys of `window` to `view`.
void AttachZoomControls(PageView& view, QWidget* window, const ZoomControlElements& controls);

// Applies the zoom box's entry, or shows the current zoom again when the
// entry is refused. True when applied.
bool ApplyZoomBox(PageView& view, QLineEdit* box);

}  // namespace quillmoor
