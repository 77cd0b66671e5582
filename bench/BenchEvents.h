#pragma once
// Running the event loop of a benchmark's window until something holds.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace quillmoor::bench {

inline constexpr int kLongestEventWaitMs = 120'000;

// Runs the event loop until `done` holds; false after kLongestEventWaitMs.
// The loop sleeps until an event comes, as the program's does, and a 1 ms
// tick wakes it to look again: waiting by polling would take a core from the
// renderer's threads, which run below the UI thread, and time them slower
// than they are.
template <typename Done>
bool RunEventsUntil(Done&& done) {
  QTimer lookAgain;
  lookAgain.setTimerType(Qt::PreciseTimer);
  lookAgain.start(1);
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > kLongestEventWaitMs) return false;
    QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

}  // namespace quillmoor::bench
