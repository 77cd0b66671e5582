/*
 * Builds the benchmark's reader window and the means to measure it. The window holds an optional
 * thumbnail list, a watched picture that records each paint with its time and whether it showed
 * the settled page, an optional second picture, and a page box. StallWatch measures the event
 * loop's longest gap between ticks of a 1 ms timer. The paint search functions read the recorded
 * paints in the order they were appended, which is time order.
 */
#include "bench/ReaderWindow.h"

#include "widgets/viewer/PageKeyFilter.h"
#include "widgets/viewer/PageView.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace quillmoor::bench {
namespace {

// As wide as the side panel holds the list at its narrowest.
constexpr int kThumbnailListWidth = 170;

}  // namespace

// The paint's end time is recorded along with its duration; nothing is recorded until a view is
// set.
void WatchedPicture::paintEvent(QPaintEvent* event) {
  const qint64 startNs = clock_.nsecsElapsed();
  UiPictureShape::paintEvent(event);
  const qint64 endNs = clock_.nsecsElapsed();
  if (view_) paints_.push_back({endNs, endNs - startNs, view_->shownPage(), view_->isSettled() && hasImage()});
}

const WatchedPicture::Paint* FirstSharpPaint(const std::vector<WatchedPicture::Paint>& paints, int page,
                                             qint64 fromNs, qint64 beforeNs) {
  // The first match in recorded order is the earliest sharp paint of that page within [fromNs,
  // beforeNs).
  for (const WatchedPicture::Paint& p : paints)
    if (p.atNs >= fromNs && p.atNs < beforeNs && p.page == page && p.sharp) return &p;
  return nullptr;
}

qint64 SharpPaintAfter(const std::vector<WatchedPicture::Paint>& paints, int page, qint64 fromNs, qint64 beforeNs) {
  const WatchedPicture::Paint* paint = FirstSharpPaint(paints, page, fromNs, beforeNs);
  return paint ? paint->atNs : -1;
}

StallWatch::StallWatch(const QElapsedTimer& clock) : clock_(clock) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(1);
  // The timer should fire every millisecond, so a long gap means the loop was busy: ticks at 10 ms
  // and then 45 ms record a 35 ms stall.
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    const qint64 now = clock_.nsecsElapsed();
    longestNs_ = std::max(longestNs_, now - lastNs_);
    lastNs_ = now;
  });
}

void StallWatch::start() {
  // The first gap is measured from start, not from construction or an earlier run.
  lastNs_ = clock_.nsecsElapsed();
  longestNs_ = 0;
  timer_.start();
}

ReaderWindow::ReaderWindow(const QElapsedTimer& clock, ReaderLayout layout) {
  auto* column = new QVBoxLayout(&window);
  auto* panes = new QHBoxLayout;
  if (layout.thumbnails) {
    thumbnailList = new QListView;
    thumbnailList->setFixedWidth(kThumbnailListWidth);
    // Not focused first: the page keys act where they do without the list,
    // as after a click on the page (in the list they would move its items).
    thumbnailList->setFocusPolicy(Qt::ClickFocus);
    panes->addWidget(thumbnailList);
  }
  picture = new WatchedPicture(clock);
  // With two panes, both pictures have stretch 1 and share the width equally.
  panes->addWidget(picture, 1);
  if (layout.twoPanes) {
    other = new UiPictureShape;
    panes->addWidget(other, 1);
  }
  pageBox = new QLineEdit;
  // As the main window's page box: the page keys act in it.
  pageBox->setProperty(kTurnsPagesProperty, true);
  column->addLayout(panes, 1);
  column->addWidget(pageBox);
}

bool ReaderWindow::show(QSize size) {
  window.resize(size);
  window.show();
  window.activateWindow();
  // This waits for at most 500 rounds of event processing, each allowed up to 10 ms, until the
  // window is exposed and active.
  for (int i = 0; i < 500; ++i) {
    if (window.windowHandle() && window.windowHandle()->isExposed() && QApplication::activeWindow() == &window)
      return true;
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return false;
}

void ReaderWindow::pressKey(int key) {
  // Sent synchronously to the focused widget, so filters on it see the key as a real press; falls
  // back to the window when nothing has focus.
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

}  // namespace quillmoor::bench
