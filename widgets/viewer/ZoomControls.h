#pragma once
// The zoom controls of the page strip: zoom out, the zoom box, zoom in, fit
// page and fit width, and the keys Ctrl+plus, Ctrl+minus and Ctrl+0. The box
// shows the factor the page is drawn at; a number of percent typed into it
// and Enter applies it, anything else is refused and the box shows the zoom
// again. The box is as wide as the highest zoom's text.

#include <QMetaObject>
#include <QObject>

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

// The controls (any may be missing) and the keys of a window, acting on one
// view at a time: the focused one.
class ZoomControls : public QObject {
 public:
  // A child of `window`.
  ZoomControls(PageView& view, QWidget* window, const ZoomControlElements& controls);
  // From now on the controls act on `view` and show its zoom.
  void follow(PageView& view);

 private:
  void addShortcuts(QWidget* window);
  void showZoom();

  PageView* view_;
  ZoomControlElements controls_;
  QMetaObject::Connection zoomChanged_;
  QMetaObject::Connection pageSettled_;
};

// Wires the controls and the keys of `window` to `view`; they are the
// window's, and follow another view through follow().
ZoomControls* AttachZoomControls(PageView& view, QWidget* window, const ZoomControlElements& controls);

// Applies the zoom box's entry, or shows the current zoom again when the
// entry is refused. True when applied.
bool ApplyZoomBox(PageView& view, QLineEdit* box);

}  // namespace quillmoor
