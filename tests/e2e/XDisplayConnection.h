#pragma once
// A client connection to the test's X server, for what xdotool does not do
// as a desktop would: reading a window's picture and asking a window to close
// the way a window manager's close button does.

#include "tests/e2e/XdoTool.h"

#include <QImage>
#include <QRect>
#include <QString>

struct _XDisplay;

namespace quillmoor::e2e {

class XDisplayConnection {
 public:
  explicit XDisplayConnection(const QString& display);
  ~XDisplayConnection();
  XDisplayConnection(const XDisplayConnection&) = delete;
  XDisplayConnection& operator=(const XDisplayConnection&) = delete;

  bool isOpen() const { return display_ != nullptr; }
  // The picture of `region` of the window (all of it for an empty region);
  // null when the window is gone or not viewable.
  QImage grab(WindowId window, QRect region = {}) const;
  // The window's place on the screen; empty when it is gone.
  QRect geometry(WindowId window) const;
  // Sends WM_DELETE_WINDOW, the request a window manager sends when the
  // user closes a window.
  bool requestClose(WindowId window) const;
  // A plain window of this connection over `area`, mapped on top of the
  // others, as another program's window would lie over the one under test;
  // 0 when it cannot be made.
  WindowId coverWith(QRect area) const;
  // Whether `upper` lies above `lower` in the stacking order of the screen's
  // top-level windows.
  bool isAbove(WindowId upper, WindowId lower) const;

 private:
  _XDisplay* display_ = nullptr;
};

}  // namespace quillmoor::e2e
