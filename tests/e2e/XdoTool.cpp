/*
 * Each public call builds xdotool arguments and passes them to run. run starts xdotool with
 * DISPLAY set to this object's display, waits until the deadline, and counts as success only a
 * normal exit with code 0. Mouse actions begin with the MoveTo arguments and append further
 * commands, so a single xdotool run places the pointer and then clicks, scrolls or presses keys.
 * waitForWindow takes the window id from the first line of the search output.
 */
#include "tests/e2e/XdoTool.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace quillmoor::e2e {
namespace {

QStringList MoveTo(WindowId window, QPoint point) {
  // mousemove with --window takes the point relative to that window's origin.
  return {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window), QString::number(point.x()),
          QString::number(point.y())};
}

}  // namespace

XdoTool::Result XdoTool::run(const QStringList& args, QDeadlineTimer deadline) const {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // DISPLAY is the only variable that differs from the test process's own environment.
  environment.insert(QStringLiteral("DISPLAY"), display_);
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral("xdotool"), args);
  Result result;
  // If the start fails or the deadline passes, the result stays not ok with empty output. On a
  // time-out the process is killed and waited on for up to 5 seconds before the QProcess goes out
  // of scope.
  if (!process.waitForFinished(deadline.remainingTime())) {
    process.kill();
    process.waitForFinished(5000);
    return result;
  }
  result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  result.out = QString::fromUtf8(process.readAllStandardOutput());
  return result;
}

std::optional<WindowId> XdoTool::waitForWindow(qint64 pid, const QString& title, QDeadlineTimer deadline) const {
  const Result found =
      run({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
           QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), title},
          deadline);
  bool number = false;
  // search prints one id per line and section 0 keeps the first. For example, "4194307\n6291459\n"
  // gives 4194307.
  const WindowId window = found.out.section(QLatin1Char('\n'), 0, 0).toULong(&number);
  // Both the exit status and the parse must succeed; empty output fails the parse.
  if (!found.ok || !number) return std::nullopt;
  return window;
}

bool XdoTool::placeWindow(WindowId window, QPoint position, QSize size) const {
  const QString id = QString::number(window);
  return run({QStringLiteral("windowmove"), id, QString::number(position.x()), QString::number(position.y()),
              QStringLiteral("windowsize"), id, QString::number(size.width()), QString::number(size.height())})
      .ok;
}

bool XdoTool::click(WindowId window, QPoint point) const {
  // Button 1 is the left button.
  return run(MoveTo(window, point) << QStringLiteral("click") << QStringLiteral("1")).ok;
}

// X reports the wheel as buttons 4 (away from the user) and 5.
bool XdoTool::ctrlWheelUp(WindowId window, QPoint point, int notches) const {
  // Ctrl goes down before the repeated button-4 clicks and comes up after them, so it is held for
  // every notch.
  return run(MoveTo(window, point) << QStringLiteral("keydown") << QStringLiteral("ctrl") << QStringLiteral("click")
                                   << QStringLiteral("--repeat") << QString::number(notches) << QStringLiteral("4")
                                   << QStringLiteral("keyup") << QStringLiteral("ctrl"))
      .ok;
}

// Two presses well inside the toolkit's double-click interval.
bool XdoTool::doubleClick(WindowId window, QPoint point) const {
  // The two left clicks are 80 ms apart.
  return run(MoveTo(window, point) << QStringLiteral("click") << QStringLiteral("--repeat") << QStringLiteral("2")
                                   << QStringLiteral("--delay") << QStringLiteral("80") << QStringLiteral("1"))
      .ok;
}

bool XdoTool::keys(const QStringList& names) const { return run(QStringList{QStringLiteral("key")} + names).ok; }

bool XdoTool::type(const QString& text) const { return run({QStringLiteral("type"), text}).ok; }

bool XdoTool::focus(WindowId window) const {
  // --sync makes xdotool wait until the window has the focus, bounded by run's default deadline of
  // 10 seconds.
  return run({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}).ok;
}

}  // namespace quillmoor::e2e
