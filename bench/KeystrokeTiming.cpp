/*
 * Sends one key press and release straight to the filter box, lets the event loop run once, and
 * counts the paint events that reach the tree's viewport through an event filter that lives only
 * for that call. When no paint arrived, the tree is repainted by hand, so each timed keystroke
 * includes at least one paint of the rows.
 */
#include "bench/KeystrokeTiming.h"

#include "bench/BenchCommands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeView>

namespace quillmoor::bench {
namespace {

// sendEvent delivers synchronously, so both events are handled before this returns; callers pass
// key 0 with the character as text for typing, or Qt::Key_Backspace with empty text.
void SendKey(QWidget* target, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

// Counts the paints of the tree's rows.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // Returning false lets the paint reach the viewport, so counting never changes what is drawn.
    return false;
  }
};

}  // namespace

double TimeKeystroke(QLineEdit* box, QTreeView* tree, int key, const QString& text) {
  // A fresh counter per call, so only paints caused by this keystroke are counted; deleting the
  // filter object removes the filter from the viewport.
  PaintCounter counter(tree->viewport());
  return MillisecondsOf([&] {
    SendKey(box, key, text);
    QCoreApplication::processEvents();
    // A keystroke that left the rows unchanged schedules no paint; the synchronous repaint makes
    // it pay for one paint as well.
    if (counter.paints == 0) tree->viewport()->repaint();
  });
}

}  // namespace quillmoor::bench
