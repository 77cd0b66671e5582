#pragma once
// The page view: one page of the open atlas as a picture rendered off the UI
// thread at the size it is shown, the previous and next buttons, the page box,
// the page keys and the zoom. Its geometry (PageGeometry), its navigation
// (PageNavigation) and its picture scheduling (PagePictures) are their own. Until a page's sharp picture arrives the view
// shows the best one it has of the page, scaled, or a white page of its size;
// once it is sharp the neighbours are rendered ahead into a byte-bounded
// cache. Zoomed above a few megapixels the page is drawn in tiles (see
// TileGrid), only those over the visible part, kept in the same cache.

#include "document/render/PdfRenderRequest.h"
#include "user/ReadingPlace.h"
#include "widgets/viewer/PageGeometry.h"
#include "widgets/viewer/PageImageCache.h"
#include "widgets/viewer/PageNavigation.h"
#include "widgets/viewer/PagePictures.h"
#include "widgets/viewer/ZoomState.h"

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QLineEdit;

namespace quillmoor {

class DocumentSession;
class PdfRenderer;
class UiPictureShape;

inline constexpr double kDisplayDpi = 200.0;

class PageView : public QObject {
  Q_OBJECT

 public:
  // `dpi` bounds the picture: a page is never shown larger than at `dpi`.
  PageView(DocumentSession& session, UiPictureShape* picture, QLineEdit* pageBox, double dpi = kDisplayDpi,
           qint64 cacheBytes = kDefaultPageCacheBytes);
  // A view whose pictures share `store`'s budget with other views.
  PageView(DocumentSession& session, UiPictureShape* picture, QLineEdit* pageBox,
           std::shared_ptr<SharedPictureStore> store, double dpi = kDisplayDpi);

  // The page box this view writes and reads; null for none (a view without
  // the focus leaves the window's box to the focused one).
  void setPageBox(QLineEdit* pageBox);
  // A view out of sight asks for no picture; shown again, it shows its page
  // at once from what it kept and asks for what it lacks.
  void setInSight(bool inSight);
  bool inSight() const { return inSight_; }

  // Shows a page at once, as well as the view has it, and asks for its
  // sharp picture; an empty page area when the page has none.
  void showPage(int page);
  // How the view draws pages: hairlines thickened (by default) and the
  // colours. Another look draws the page again; the picture in view stays
  // until its successor comes.
  void setLook(const PageLook& look);
  const PageLook& look() const { return look_; }
  // The page asked for shows its final picture (every tile over the visible
  // part, when tiled), or its empty area.
  bool isSettled() const { return settled_; }
  int shownPage() const { return shown_; }
  // Device pixels per PDF point of the sharp picture of `page` at the
  // current zoom; 0 when the page has no size. Fitted into the page area
  // with its aspect kept, at most `dpi`, times the screen's device pixel
  // ratio; fitted to the area's width; or the zoom factor of the page's real
  // size at the screen's logical dots per inch.
  double scaleFor(int page) const;
  // The factor of its real size the shown page is drawn at, in any mode.
  double shownZoomFactor() const;
  const ZoomState& zoom() const { return zoom_; }

  void zoomIn();
  void zoomOut();
  void fitPage();
  void fitWidth();
  // A zoom factor (1.0 = real size), kept within the limits, about the
  // centre of the page area.
  void setZoomFactor(double factor);
  // Zooms by wheel notches (kZoomStep each) keeping the page point at `at`
  // (in the page area's coordinates) where it is, to the pixel, even where
  // that leaves blank beside the page (see UiPictureShape::holdPagePoint).
  // The zoom buttons and keys keep the middle of the view as near as
  // scrolling allows.
  void zoomAt(double steps, QPointF at);
  // Scrolls so that a part of the shown page (fractions of the page) is
  // visible; nothing moves at fit page or when it already is.
  void revealArea(QRectF pageFraction);

  // Where the reader is: the page shown, the zoom, and the page point at the
  // view's top left (0, 0 when the whole page is in view).
  ReadingPlace readingPlace() const;
  // Shows a place again as it was read: its page (kept within the atlas),
  // its zoom, and the same page point at the view's top left as near as
  // scrolling allows. The page box follows; no jump is signalled.
  void showPlace(const ReadingPlace& place);
  // Turns to `page` as a jump (a find hit, an outline entry): jumped tells
  // where the reader was. A page the atlas does not have is refused as a
  // typed one is.
  void jumpToPage(int page);
  const PageImageCache& cache() const { return pictures_.cache(); }
  // The page box read the way atoi reads: optional sign and leading digits,
  // 0 when the text does not begin with a number.
  int readPageBox() const;

  void previousPage();
  void nextPage();
  // Turns to `page` as the page buttons do: no jump; a page the atlas does
  // not have is refused.
  void turnToPage(int page);
  // The wheel past the foot of the page (`forward`) shows the next page from
  // its top, past its top the page before from its foot; a page turn like
  // the buttons', not a jump. Nothing happens at the atlas's first and last
  // page.
  void turnByWheel(bool forward);
  // Enter goes to the page typed into the page box; the other navigation
  // keys step from it. A page the atlas does not have keeps the page shown,
  // its number goes back into the box and pageRefused says why; text that
  // names no page is put back without a word.
  void onPageKey(int keyCode, KeyState state);

  static void writePageBox(QLineEdit* box, int number);
  static int ReadPageNumber(const QString& text);

 signals:
  // Another page, or a page of another atlas, is now the page shown; its
  // picture may still be on its way.
  void pageShown(int page);
  // The page in view shows its final picture (or its empty area).
  void pageSettled(int page);
  // The zoom mode or factor changed.
  void zoomChanged();
  // A page outside the atlas was asked for and refused; `message` tells the
  // reader which (see NoSuchPageText).
  void pageRefused(const QString& message);
  // The reader jumped within the atlas (a typed page, Home or End, or
  // jumpToPage) and left `left`; single page turns are no jumps.
  void jumped(const ReadingPlace& left);

 private:
  // `asked` is the page as the reader typed it, for the refusal; a `jump`
  // that moves signals jumped.
  void goToPage(int page, const QString& asked = {}, bool jump = false);
  void showPageAt(int page, std::optional<QPointF> topLeft);
  QPointF topLeftFraction() const;
  void goToTypedPage();
  void keepShownPage();
  void present(int page, std::optional<QPointF> topLeft);
  void followDocument();
  // Where a zoom puts the page: its point at `fraction` (of the page) goes
  // to `at` in the area; `held`, to the pixel, with blank beside the page
  // where it must (Ctrl+wheel), otherwise as near as scrolling allows.
  struct Anchor {
    QPointF fraction;
    QPointF at;
    bool held = false;
  };
  // The page point the last Ctrl+wheel step kept at `at`, and where that
  // step left the page.
  struct WheelHold {
    QPointF fraction;
    QPointF at;
    QRectF placed;
  };

  void settle(QImage image);
  void markSettled();
  void showFitted(int page, double scale);
  void turnZoomed();
  void placeTurnedPage();
  void showZoomed(int page, double scale);
  void showTiles();
  bool visibleTilesReady();
  void askForPictures();
  std::vector<PdfRenderRequest> wantedTiles();
  void connectSignals();
  PdfRenderer* renderer();
  void onRendered(const PdfRenderResult& result);
  void keepTile(const PdfRenderRequest& request, QImage image);
  void onResized();
  void onScrolled();
  void zoomBy(double steps, std::optional<Anchor> anchor);
  void zoomAboutCentre(double steps);
  QPointF fractionAt(QPointF at) const;
  std::optional<Anchor> centreAnchor() const;
  QPointF wheelFraction(QPointF at) const;
  void applyZoom(const ZoomState& zoom, std::optional<Anchor> anchor);
  bool isTiled() const;
  PageAtScale shownAtScale() const;
  PageAtScale atScale(int page) const;
  QImage placeholderFor(int page, double scale);

  DocumentSession& session_;
  UiPictureShape* picture_;
  QLineEdit* pageBox_;
  PageGeometry geometry_;
  PagePictures pictures_;
  std::uint64_t generation_ = 0;  // the document the pictures belong to
  int shown_ = 0;
  bool settled_ = false;
  ZoomState zoom_;
  PageLook look_ = kStartingLook;
  bool placing_ = false;  // the view moves the page itself: scroll signals are its own
  std::optional<Anchor> anchor_;   // where the next zoomed showing puts the page
  std::optional<WheelHold> wheelHold_;
  std::optional<int> turnedLeft_;  // the left edge a turned page keeps
  bool turnToFoot_ = false;        // the next turned page starts at its foot
  QTimer pageTreeReader_;          // reads the document's page tree while idle
  bool inSight_ = true;
  PdfRenderer* connectedRenderer_ = nullptr;
  bool resizedOutOfSight_ = false;
  QSize presentedSize_;  // of the page area when the page was last shown
};

}  // namespace quillmoor
