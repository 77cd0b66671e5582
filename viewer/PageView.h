#pragma once
// The page view: one page of the open atlas as a picture rendered off the UI
// thread at the size it is shown, the previous and next buttons, the page box
// and the page keys. Until a page's sharp picture arrives the view shows the
// best one it has of the page, scaled, or a white page of its size; once it
// is sharp the neighbours are rendered ahead into a byte-bounded cache.

#include "platform/pdf/PdfRenderRequest.h"
#include "viewer/PageImageCache.h"

#include <QImage>
#include <QObject>
#include <QRectF>

#include <cstdint>
#include <set>

class QLineEdit;

namespace quillmoor {

class DocumentSession;
class UiPictureShape;

inline constexpr double kDisplayDpi = 200.0;

// Navigation keys by their virtual-key codes.
enum PageKey : int {
  kKeyEnter = 13,
  kKeyPageUp = 33,
  kKeyPageDown = 34,
  kKeyEnd = 35,
  kKeyHome = 36,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
};

enum class KeyState { Down = 1, Up = 2 };

class PageView : public QObject {
  Q_OBJECT

 public:
  // `dpi` bounds the picture: a page is never shown larger than at `dpi`.
  PageView(DocumentSession& session, UiPictureShape* picture, QLineEdit* pageBox, double dpi = kDisplayDpi,
           qint64 cacheBytes = kDefaultPageCacheBytes);

  // Shows a page at once, as well as the view has it, and asks for its
  // sharp picture; an empty page area when the page has none.
  void showPage(int page);
  // The page asked for shows its final picture, or its empty area.
  bool isSettled() const { return settled_; }
  int shownPage() const { return shown_; }
  // Device pixels per PDF point of the sharp picture of `page`: fitted into
  // the page area with its aspect kept, at most `dpi`, times the screen's
  // device pixel ratio; 0 when the page has no size.
  double scaleFor(int page) const;
  const PageImageCache& cache() const { return cache_; }
  // The page box read the way atoi reads: optional sign and leading digits,
  // 0 when the text does not begin with a number.
  int readPageBox() const;

  // Scrolls so that `pageFraction` of the shown page (fractions of its
  // width and height, y down) is in view; at fit page all of it is.
  void revealArea(QRectF pageFraction);

  void previousPage();
  void nextPage();
  void onPageKey(int keyCode, KeyState state);

  static void writePageBox(QLineEdit* box, int number);
  static int ReadPageNumber(const QString& text);

 signals:
  // The page in view shows its final picture (or its empty area).
  void pageSettled(int page);

 private:
  int pageAfterKey(int keyCode, int boxNumber) const;
  void followDocument();
  void settle(QImage image);
  void askForPictures();
  void onRendered(const PdfRenderResult& result);
  void onResized();
  QImage placeholderFor(int page, double scale);

  DocumentSession& session_;
  UiPictureShape* picture_;
  QLineEdit* pageBox_;
  double dpi_;
  PageImageCache cache_;
  std::uint64_t generation_ = 0;  // the document the cache and the picture belong to
  std::set<int> unrenderable_;    // pages of that document that gave no picture
  int shown_ = 0;
  bool settled_ = false;
};

}  // namespace quillmoor
