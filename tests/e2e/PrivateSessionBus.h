#pragma once
// A session bus of the test's own (dbus-daemon --session), so that programs
// started by a test find each other on it and nothing of the machine's
// desktop session.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace quillmoor::e2e {

class PrivateSessionBus {
 public:
  PrivateSessionBus();
  ~PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  bool isRunning() const { return !address_.isEmpty(); }
  QString error() const { return error_; }
  // What DBUS_SESSION_BUS_ADDRESS must say to reach it.
  QString address() const { return address_; }
  // The test's environment with this bus as the session bus.
  QProcessEnvironment environment() const;

 private:
  QProcess daemon_;
  QString address_;
  QString error_;
};

// An address where no bus answers: a program given it runs without one.
QString UnreachableBusAddress();
// The test's environment with that address: programs started in it never
// meet one another, nor a window of the machine's own session.
QProcessEnvironment EnvironmentWithoutBus();

}  // namespace quillmoor::e2e
