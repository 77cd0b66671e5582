#pragma once
// A picture shape: the page area of the viewer. Fitted, it shows one image at
// its own size (in device-independent pixels, after its device pixel ratio)
// when it fits, otherwise scaled down to fit with its aspect ratio kept;
// never enlarged. Zoomed, it shows a page of a given size through a scrolled
// viewport: a preview image stretched over the whole page, with sharp tiles
// over it; scroll bars appear when the page is larger than the area, the
// wheel and a drag with the left button pan. The wheel up or down past the
// page's edge (at once when the whole page is in view) asks for the page
// before or after, after a short pause at the edge (see WheelEdgePause).
// Without an image it shows an empty area. Highlights and the reader's
// selection are drawn over the page in both states. Shift+drag asks for
// text, Ctrl+drag for an area, a double-click for a word; what is selected is
// decided by the shape's owner. Links its owner lays over the page are
// underlined under the pointer; a click on one (press and release without
// a drag), plain or with Shift, asks for it.

#include "widgets/picture/PageLinks.h"
#include "widgets/picture/WheelEdgePause.h"

#include <QImage>
#include <QList>
#include <QMargins>
#include <QPixmap>
#include <QRectF>
#include <QRegion>
#include <QWidget>

#include <optional>
#include <vector>

class QScrollBar;

namespace quillmoor {

// A rectangle of a page rendered at a scale: `area` in device pixels of the
// page at `scale` (device pixels per PDF point).
struct UiPictureTile {
  QRect area;
  double scale = 0.0;
  QImage image;
};

class UiPictureShape : public QWidget {
  Q_OBJECT

 public:
  explicit UiPictureShape(QWidget* parent = nullptr);

  void setImage(QImage image);
  void clearImage();
  const QImage& image() const { return image_; }
  bool hasImage() const { return !image_.isNull(); }
  // Where the image is drawn inside the shape when fitted; empty without an
  // image.
  QRect imageRect() const;

  // Shows a page of `pagePixels` device pixels rendered at `scale`, scrolled;
  // the image becomes its preview. Tiles of another scale stay, stretched,
  // until tiles of this scale cover them.
  void showZoomed(QSize pagePixels, double scale);
  // Back to the fitted image; tiles and scroll bars go.
  void showFitted();
  bool isZoomed() const { return zoomed_; }
  // The sharp tiles at the shown scale, in place of those before.
  void setTiles(std::vector<UiPictureTile> tiles);
  // One more sharp tile (in place of one over the same area).
  void addTile(UiPictureTile tile);
  const std::vector<UiPictureTile>& tiles() const { return tiles_; }

  // The scroll position: the page's pixel (device-independent) at the
  // viewport's top left.
  QPoint scrollOffset() const;
  void setScrollOffset(QPoint offset);
  // Scrolls a zoomed page down to its foot.
  void scrollToFoot();
  // The part of the shape the page is seen through (without scroll bars).
  QRect viewport() const;
  // Where the whole page lies in the shape's coordinates, visible or not.
  QRectF pageRect() const;
  // The visible part of the page, in device pixels of the page.
  QRect visibleDeviceArea() const;
  // Scrolls so that the page point at `pageFraction` (0..1 of the page)
  // lies at `at` in the shape, as near as the scroll range allows; blank
  // left beside the page by holdPagePoint goes.
  void placePagePoint(QPointF pageFraction, QPointF at);
  // Puts the page point at `pageFraction` at `at` to the pixel, even where
  // the page then does not reach an edge of the viewport: the blank beside
  // it is scrolled with the page until the page is fitted or placed again.
  void holdPagePoint(QPointF pageFraction, QPointF at);
  // Scrolls so that a part of the page (fractions of it) is visible:
  // centred when it was not, nothing moves when it already is.
  void revealArea(const QRectF& pageFraction);

  // Translucent marks over parts of the page, as fractions of the page
  // (x, y, w, h in 0..1, y down); an empty list clears them. The `current`
  // ones (the hit the find bar stands on) are drawn stronger and outlined,
  // so it can be told from the rest.
  void setHighlights(QList<QRectF> pageFractions, QList<QRectF> current = {});
  const QList<QRectF>& highlights() const { return highlights_; }
  const QList<QRectF>& currentHighlights() const { return currentHighlights_; }

  // The reader's selection over the page, as fractions of the page: the runs
  // of selected text, and a selected area (empty for none).
  void setSelection(QList<QRectF> textBoxes, QRectF area = {});
  void clearSelection() { setSelection({}, {}); }
  const QList<QRectF>& selectedText() const { return selectedText_; }
  const QRectF& selectedArea() const { return selectedArea_; }
  // The page point (fraction of the page) under `at` in the shape.
  QPointF pageFractionAt(QPointF at) const;

  // Links over the page (see PageLinks), in place of those before.
  void setLinks(QList<QList<QRectF>> links);
  const QList<QList<QRectF>>& links() const { return links_.all(); }
  // The link under the pointer, drawn underlined; -1 for none.
  int hoveredLink() const { return links_.hovered(); }

 signals:
  void resized();
  // The visible part of a zoomed page moved.
  void scrolled();
  // Ctrl+wheel: `steps` notches (positive away from the user) at `at`.
  void zoomRequested(double steps, QPointF at);
  // The wheel went on past the foot of the page (`forward`) or its top.
  void wheeledPastEdge(bool forward);
  // Shift+drag over the page: text from `from` to `to` (fractions of the page).
  void textDragged(QPointF from, QPointF to);
  // Ctrl+drag over the page: the area between its corners (fractions of the page).
  void areaDragged(QRectF area);
  // A double-click at `at` (a fraction of the page).
  void wordClicked(QPointF at);
  // A plain click or pan: what was selected is no longer wanted.
  void selectionDismissed();
  // The context menu is asked for at `globalPos`.
  void selectionMenuRequested(QPoint globalPos);
  // Ctrl+C (the platform's copy keys) while the shape has the keys.
  void copyRequested();
  // A click on link `link`; `withShift` when Shift was held.
  void linkClicked(int link, bool withShift);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void paintFitted(QPainter& painter);
  void paintZoomed(QPainter& painter);
  void paintPreview(QPainter& painter, const QRectF& page);
  void paintTile(QPainter& painter, const UiPictureTile& tile);
  QRectF tileTarget(const UiPictureTile& tile) const;
  QRegion coveredBySharpTiles() const;
  static const QImage& paintable(const QImage& image, QImage& converted);
  void paintHighlights(QPainter& painter, const QRectF& page);
  void paintSelection(QPainter& painter, const QRectF& page);
  void paintHoveredLink(QPainter& painter, const QRectF& page);
  void hoverAt(QPointF at);
  void notePendingClick(const QMouseEvent* event);
  bool waitsForDrag(QPointF at);
  void finishClick(QPointF at);
  bool showsPage() const { return zoomed_ || !image_.isNull(); }
  bool startSelecting(QMouseEvent* event);
  void dragSelection(QPointF at);
  QSizeF pageSize() const;
  // The page and the blank held beside it: what the scroll bars cover.
  QSizeF scrolledSize() const;
  void layoutScrollBars();
  bool wheelScroll(QScrollBar* bar, int delta);
  void wheelVertically(const QWheelEvent& event, int delta);
  bool canPan() const;
  void updateCursor();

  QImage image_;
  QPixmap scaled_;  // the image at its drawn size, made once per image and size when it must be scaled
  QImage preview_;  // the image in a 32-bit format, made on the first zoomed paint
  bool zoomed_ = false;
  QSize pagePixels_;
  QMargins blank_;  // beside the zoomed page, in its pixels (device-independent)
  double scale_ = 0.0;
  std::vector<UiPictureTile> tiles_;
  std::vector<UiPictureTile> stale_;  // tiles of the scale before, shown until covered
  QList<QRectF> highlights_;
  QList<QRectF> currentHighlights_;
  QScrollBar* horizontal_;
  QScrollBar* vertical_;
  WheelEdgePause edgePause_;
  bool dragging_ = false;
  QPoint dragFrom_;
  QList<QRectF> selectedText_;
  QRectF selectedArea_;
  enum class Selecting { None, Text, Area };
  Selecting selecting_ = Selecting::None;
  QPointF selectFrom_;  // fraction of the page where the selecting drag began
  PageLinks links_;
  // A press on a link that is a click unless the pointer moves a drag's
  // distance before the release.
  struct PendingClick {
    QPointF at;
    int link = -1;
    bool withShift = false;
  };
  std::optional<PendingClick> pendingClick_;
};

}  // namespace quillmoor
