/*
 * Watches key events for the whole application and passes navigation keys to a handler as a code
 * and a down or up state. It acts only while the main window is active and only at the event's
 * first receiver. Focus widgets that keep navigation keys, and the Alt+Left/Right history keys,
 * are skipped. The filter returns false, so keys still reach their widgets. installKeyHook finds
 * an existing filter by object name, keeping one per window.
 */
#include "widgets/viewer/PageKeyFilter.h"

#include "widgets/viewer/PageView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace quillmoor {

PageKeyFilter::PageKeyFilter(QWidget* mainWindow, Handler handler)
    : QObject(mainWindow), mainWindow_(mainWindow), handler_(std::move(handler)) {
  // installKeyHook looks the filter up by this name, so the two must match.
  setObjectName(QStringLiteral("quillmoor-page-keys"));
  // Filtering on the application object sees keys bound for every widget; the window as parent
  // deletes the filter with it.
  qApp->installEventFilter(this);
}

PageKeyFilter::~PageKeyFilter() {
  // qApp is null once the application object is gone, so removal is skipped then.
  if (qApp) qApp->removeEventFilter(this);
}

int PageKeyFilter::NavigationKeyCode(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Return: case Qt::Key_Enter: return kKeyEnter;
    case Qt::Key_PageUp: return kKeyPageUp;
    case Qt::Key_PageDown: return kKeyPageDown;
    case Qt::Key_End: return kKeyEnd;
    case Qt::Key_Home: return kKeyHome;
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Down: return kKeyDown;
    default: return 0;
  }
}

bool PageKeyFilter::IsHistoryKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  return (qtKey == Qt::Key_Left || qtKey == Qt::Key_Right) && (modifiers & Qt::AltModifier);
}

bool PageKeyFilter::KeepsNavigationKeys(const QWidget* focus) {
  if (!focus) return false;
  if (focus->property(kKeepsNavigationKeysProperty).toBool()) return true;
  if (qobject_cast<const QAbstractItemView*>(focus)) return true;
  // A line edit keeps the keys unless it carries the turnsPages property; item views keep them
  // always.
  return qobject_cast<const QLineEdit*>(focus) && !focus->property(kTurnsPagesProperty).toBool();
}

// A key event travels from the window to the focus widget and on up through
// its parents while they ignore it; it must act once, at its first widget.
bool PageKeyFilter::isFirstReceiver(QObject* watched) const {
  // Events delivered to non-widget objects are ignored.
  if (!watched->isWidgetType()) return false;
  QWidget* focus = QApplication::focusWidget();
  if (KeepsNavigationKeys(focus)) return false;
  // With no focus widget, Qt delivers keys to the window itself, so the main window then counts as
  // the first receiver.
  return focus ? watched == focus : watched == mainWindow_;
}

bool PageKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  if (QApplication::activeWindow() != mainWindow_ || !isFirstReceiver(watched)) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (IsHistoryKey(key->key(), key->modifiers())) return false;
  const int code = NavigationKeyCode(key->key());
  // Presses and releases are both reported, so the handler can tell a held key from a tap.
  if (code != 0) handler_(code, type == QEvent::KeyPress ? KeyState::Down : KeyState::Up);
  return false;  // never swallowed
}

PageKeyFilter* installKeyHook(QWidget* mainWindow, PageKeyFilter::Handler handler) {
  // Only a filter parented directly to this window counts as already installed.
  if (auto* existing = mainWindow->findChild<PageKeyFilter*>(QStringLiteral("quillmoor-page-keys"),
                                                            Qt::FindDirectChildrenOnly))
    return existing;
  return new PageKeyFilter(mainWindow, std::move(handler));
}

}  // namespace quillmoor
