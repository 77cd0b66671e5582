/*
 * Binds the reading history's back and forward walks to window shortcuts, to an application-wide
 * filter for the mouse's side buttons, and to the optional strip buttons. Each of these calls the
 * same ReadingNavigation member functions. The buttons' enabled state is then kept in step through
 * the navigation's changed signal.
 */
#include "app/HistoryControls.h"

#include "app/ReadingNavigation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace quillmoor {
namespace {

// The mouse's side buttons, over any widget of the main window. Seen from
// the application, as the widget under the pointer may be any of them.
class HistoryMouseButtons : public QObject {
 public:
  // Parented to the navigation, so it is deleted with it. The filter sits on qApp because a press
  // goes to whatever child widget is under the pointer.
  HistoryMouseButtons(QWidget* mainWindow, ReadingNavigation& navigation)
      : QObject(&navigation), mainWindow_(mainWindow), navigation_(navigation) {
    qApp->installEventFilter(this);
  }
  ~HistoryMouseButtons() override {
    // Guarded because qApp is null once the application object has been destroyed.
    if (qApp) qApp->removeEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only presses on widgets whose top-level window is the main window count. A destroyed main
    // window reads null through the QPointer and turns the filter off.
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType() || !mainWindow_) return false;
    if (static_cast<QWidget*>(watched)->window() != mainWindow_) return false;
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    if (button == Qt::BackButton) navigation_.back();
    else if (button == Qt::ForwardButton) navigation_.forward();
    else return false;
    // The side button is consumed, so the widget under the pointer does not also act on it; other
    // buttons pass on.
    return true;
  }

 private:
  QPointer<QWidget> mainWindow_;
  ReadingNavigation& navigation_;
};

void AddShortcut(QWidget* window, QKeySequence keys, ReadingNavigation& navigation, bool (ReadingNavigation::*walk)()) {
  auto* shortcut = new QShortcut(keys, window);
  // With WindowShortcut the keys act while any widget of this window has focus.
  shortcut->setContext(Qt::WindowShortcut);
  // The navigation is the context object, so the connection ends with it; the walk's bool result
  // is ignored.
  QObject::connect(shortcut, &QShortcut::activated, &navigation, [&navigation, walk] { (navigation.*walk)(); });
}

}  // namespace

void AttachHistoryControls(QWidget* mainWindow, ReadingNavigation& navigation, HistoryButtons buttons) {
  AddShortcut(mainWindow, QKeySequence(Qt::ALT | Qt::Key_Left), navigation, &ReadingNavigation::back);
  AddShortcut(mainWindow, QKeySequence(Qt::ALT | Qt::Key_Right), navigation, &ReadingNavigation::forward);
  new HistoryMouseButtons(mainWindow, navigation);
  const auto wire = [&navigation](QAbstractButton* button, bool (ReadingNavigation::*walk)()) {
    if (!button) return;
    QObject::connect(button, &QAbstractButton::clicked, &navigation, [&navigation, walk] { (navigation.*walk)(); });
  };
  wire(buttons.back, &ReadingNavigation::back);
  wire(buttons.forward, &ReadingNavigation::forward);
  // The QPointer copies let this slot skip a button that has been deleted.
  const auto enable = [&navigation, back = QPointer(buttons.back), forward = QPointer(buttons.forward)] {
    if (back) back->setEnabled(navigation.canGoBack());
    if (forward) forward->setEnabled(navigation.canGoForward());
  };
  QObject::connect(&navigation, &ReadingNavigation::changed, &navigation, enable);
  // Run once now so the buttons start in the right state before the first change.
  enable();
}

}  // namespace quillmoor
