#pragma once
// The window the page-turning benchmarks read in: a page area painted
// exactly as in the program, watched for when each paint ends and what it
// showed, a page box with the program's page keys, and on demand a second
// page area beside the first or the 页面 tab's list of thumbnails; and a
// watch for stalls of the event loop.

#include "widgets/picture/UiPictureShape.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <vector>

class QListView;

namespace quillmoor {
class PageView;
}

namespace quillmoor::bench {

// The page picture, telling when each paint has ended and what it showed.
class WatchedPicture : public UiPictureShape {
 public:
  struct Paint {
    qint64 atNs = 0;  // when the paint ended
    qint64 tookNs = 0;
    int page = 0;
    bool sharp = false;
  };
  explicit WatchedPicture(const QElapsedTimer& clock) : clock_(clock) {}
  void watch(const PageView* view) { view_ = view; }
  const std::vector<Paint>& paints() const { return paints_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QElapsedTimer& clock_;
  const PageView* view_ = nullptr;
  std::vector<Paint> paints_;
};

// The first paint in [fromNs, beforeNs) that showed `page` sharp; null when none.
const WatchedPicture::Paint* FirstSharpPaint(const std::vector<WatchedPicture::Paint>& paints, int page,
                                             qint64 fromNs, qint64 beforeNs);
// When that paint ended; -1 when none.
qint64 SharpPaintAfter(const std::vector<WatchedPicture::Paint>& paints, int page, qint64 fromNs, qint64 beforeNs);

// The longest time the event loop went without serving a 1 ms timer.
class StallWatch {
 public:
  explicit StallWatch(const QElapsedTimer& clock);
  void start();
  void stop() { timer_.stop(); }
  double longestMs() const { return static_cast<double>(longestNs_) / 1e6; }

 private:
  const QElapsedTimer& clock_;
  QTimer timer_;
  qint64 lastNs_ = 0;
  qint64 longestNs_ = 0;
};

struct ReaderLayout {
  bool twoPanes = false;
  bool thumbnails = false;  // the 页面 tab's list left of the page area
};

// A main window's page area and page box, with the program's page keys.
struct ReaderWindow {
  QWidget window;
  WatchedPicture* picture;
  UiPictureShape* other = nullptr;     // the second pane, if asked for
  QListView* thumbnailList = nullptr;  // if asked for
  QLineEdit* pageBox;

  ReaderWindow(const QElapsedTimer& clock, ReaderLayout layout);
  // Shown, exposed and active: the page keys act only in the active window.
  bool show(QSize size);
  void pressKey(int key);
  void pressPageDown() { pressKey(Qt::Key_PageDown); }
};

}  // namespace quillmoor::bench
