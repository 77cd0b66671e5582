/*
 * Opens a private Xlib connection to the given display in the constructor and closes it in the
 * destructor; every query returns an empty value, 0 or false while that connection is not open.
 * grab reads a window's pixels with XGetImage and copies them into a QImage. geometry reads the
 * window's attributes. coverWith creates and maps a plain window as a child of the root. isAbove
 * compares places among the root's children. requestClose sends the WM_DELETE_WINDOW client
 * message.
 */
#include "tests/e2e/XDisplayConnection.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace quillmoor::e2e {
namespace {

// Xlib's default error handler ends the process; a window that has gone away
// must only make the request fail.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

XDisplayConnection::XDisplayConnection(const QString& display) {
  // XSetErrorHandler applies to the whole process, so it covers every Xlib connection. It is set
  // before the display opens so that errors on later requests are ignored.
  XSetErrorHandler(IgnoreError);
  // XOpenDisplay returns null when the server cannot be reached; display_ then stays null and
  // isOpen reports false.
  display_ = XOpenDisplay(display.toLocal8Bit().constData());
}

XDisplayConnection::~XDisplayConnection() {
  if (display_) XCloseDisplay(display_);
}

QImage XDisplayConnection::grab(WindowId window, QRect region) const {
  XWindowAttributes attributes;
  // A window that is unmapped, or that has an unmapped ancestor, is not IsViewable, and reading
  // its pixels would fail.
  if (!display_ || !XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable)
    return {};
  const QRect whole(0, 0, attributes.width, attributes.height);
  // The region is clipped to the window. For example, an 800x600 window with region
  // (700,500,200,200) gives (700,500,100,100).
  const QRect part = region.isEmpty() ? whole : region.intersected(whole);
  if (part.isEmpty()) return {};
  XImage* image = XGetImage(display_, window, part.x(), part.y(), part.width(), part.height(), AllPlanes, ZPixmap);
  if (!image) return {};
  QImage picture;
  // Only 32-bit pixels match the Format_RGB32 layout; any other depth yields a null picture.
  // copy() is needed because the QImage only wraps image->data, which XDestroyImage frees below.
  if (image->bits_per_pixel == 32)
    picture = QImage(reinterpret_cast<const uchar*>(image->data), image->width, image->height, image->bytes_per_line,
                     QImage::Format_RGB32)
                  .copy();
  XDestroyImage(image);
  return picture;
}

QRect XDisplayConnection::geometry(WindowId window) const {
  XWindowAttributes attributes;
  if (!display_ || !XGetWindowAttributes(display_, window, &attributes)) return {};
  // x and y are as XGetWindowAttributes reports them, relative to the window's parent.
  return QRect(attributes.x, attributes.y, attributes.width, attributes.height);
}

WindowId XDisplayConnection::coverWith(QRect area) const {
  if (!display_) return 0;
  const int screen = DefaultScreen(display_);
  // The border width is 0 and the background is white. Being a child of the root makes it a
  // top-level window.
  const Window cover = XCreateSimpleWindow(display_, RootWindow(display_, screen), area.x(), area.y(), area.width(),
                                           area.height(), 0, BlackPixel(display_, screen), WhitePixel(display_, screen));
  XMapRaised(display_, cover);
  // XSync waits until the server has handled the create and map requests before the id is
  // returned.
  XSync(display_, False);
  return cover;
}

bool XDisplayConnection::isAbove(WindowId upper, WindowId lower) const {
  if (!display_) return false;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // Only direct children of the root are listed, so a window held by another parent is not found
  // and the result is false.
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return false;
  // Bottom first: the later a window comes, the higher it lies.
  int upperAt = -1;
  int lowerAt = -1;
  for (unsigned int i = 0; i < count; ++i) {
    if (children[i] == upper) upperAt = static_cast<int>(i);
    if (children[i] == lower) lowerAt = static_cast<int>(i);
  }
  if (children) XFree(children);
  // With children [a, lower, b, upper], upperAt 3 is greater than lowerAt 1, so the result is
  // true; a missing window gives false.
  return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
}

bool XDisplayConnection::requestClose(WindowId window) const {
  if (!display_) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // A nonzero return only means the event was queued, not that the window acted on it. XSync
  // pushes the event to the server before returning.
  const bool sent = XSendEvent(display_, window, False, NoEventMask, &event) != 0;
  XSync(display_, False);
  return sent;
}

}  // namespace quillmoor::e2e
