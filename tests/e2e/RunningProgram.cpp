/*
 * Drives the program under test on its own virtual X server: start brings up the server, opens
 * xdotool and a display connection on its display, launches the program there, waits for its main
 * window by process id, then places and focuses it. Later calls grab that window through the
 * display connection. stillPicture polls until a region repeats, and changedPicture builds on it
 * by waiting for a settled region that differs from an earlier picture.
 */
#include "tests/e2e/RunningProgram.h"

#include "tests/e2e/WindowSpots.h"

#include <QThread>

namespace quillmoor::e2e {
namespace {

// The X server tells nobody when a client has finished painting, so a
// picture counts as still when a few grabs in a row are alike.
constexpr int kPollMs = 60;
constexpr int kAlikeGrabs = 3;

}  // namespace

RunningProgram::RunningProgram(const QString& caseName) : screenshots_(caseName) {}

RunningProgram::~RunningProgram() = default;

bool RunningProgram::start(const QString& program, const QStringList& arguments,
                           const QProcessEnvironment& environment) {
  // One 30-second deadline covers the server, the window's appearance and its placement together,
  // so a slow server start leaves less time for the rest.
  const QDeadlineTimer deadline(30000);
  if (!server_.start(deadline)) {
    error_ = server_.error();
    return false;
  }
  input_ = std::make_unique<XdoTool>(server_.display());
  connection_ = std::make_unique<XDisplayConnection>(server_.display());
  if (!connection_->isOpen() || !process_.start(program, server_.display(), arguments, environment)) {
    error_ = QStringLiteral("cannot start %1 on %2").arg(program, server_.display());
    return false;
  }
  const std::optional<WindowId> window = input_->waitForWindow(process_.pid(), QStringLiteral("Quillmoor"), deadline);
  if (!window) {
    const QString said = process_.errorOutput();
    error_ = QStringLiteral("no main window appeared (%1); the program said:\n").arg(process_.state()) + said;
    return false;
  }
  window_ = *window;
  return placeWindow(deadline);
}

bool RunningProgram::placeWindow(QDeadlineTimer deadline) {
  const QRect wanted(QPoint(0, 0), spot::kWindowSize);
  if (!input_->placeWindow(window_, wanted.topLeft(), wanted.size())) {
    error_ = QStringLiteral("xdotool could not place the main window");
    return false;
  }
  // The resize is asynchronous, so this polls until the X server reports exactly the wanted
  // geometry; a window that settles at any other size fails at the deadline.
  while (connection_->geometry(window_) != wanted) {
    if (deadline.hasExpired()) {
      error_ = QStringLiteral("the main window did not take its place and size");
      return false;
    }
    QThread::msleep(kPollMs);
  }
  // Keys go to the window that has the input focus; there is no window
  // manager to give it.
  if (!input_->focus(window_)) {
    error_ = QStringLiteral("the main window did not take the input focus");
    return false;
  }
  return true;
}

QImage RunningProgram::picture() const { return connection_->grab(window_); }

QImage RunningProgram::stillPicture(QRect region, QDeadlineTimer deadline) const {
  QImage last = connection_->grab(window_, region);
  // The first grab counts as one, so with kAlikeGrabs 3 two further identical grabs, 60 ms apart,
  // are needed: at least 120 ms.
  int alike = 1;
  while (!deadline.hasExpired()) {
    QThread::msleep(kPollMs);
    QImage next = connection_->grab(window_, region);
    // A null grab resets the count, so failing grabs never count as still.
    alike = !next.isNull() && next == last ? alike + 1 : 1;
    // Returns the whole window, not only the region, so callers can check other parts of it.
    if (alike >= kAlikeGrabs) return picture();
    last = std::move(next);
  }
  return {};
}

QImage RunningProgram::changedPicture(const QImage& before, QRect region, QDeadlineTimer deadline) const {
  const QImage old = before.copy(region);
  while (!deadline.hasExpired()) {
    // A still region that still equals `old` just loops to wait again until the deadline.
    QImage still = stillPicture(region, deadline);
    if (!still.isNull() && still.copy(region) != old) return still;
  }
  return {};
}

std::optional<int> RunningProgram::closeAndWait(QDeadlineTimer deadline) {
  if (!connection_->requestClose(window_)) return std::nullopt;
  return process_.waitForExit(deadline);
}

}  // namespace quillmoor::e2e
