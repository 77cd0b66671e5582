/*
 * Runs a dbus-daemon child for the object's lifetime. The constructor starts it and takes the bus
 * address from its first printed line; on failure it leaves the address empty and sets error_. The
 * destructor stops the daemon. environment() copies the test's environment with that address, and
 * the free functions give a path under the temporary folder instead.
 */
#include "tests/e2e/PrivateSessionBus.h"

#include <QDir>

namespace quillmoor::e2e {

PrivateSessionBus::PrivateSessionBus() {
  daemon_.setProcessChannelMode(QProcess::SeparateChannels);
  daemon_.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
  if (!daemon_.waitForStarted(10000)) {
    error_ = QStringLiteral("dbus-daemon did not start: ") + daemon_.errorString();
    return;
  }
  // The address is its first line.
  while (!daemon_.canReadLine() && daemon_.waitForReadyRead(10000)) {
  }
  // Takes the line waited for above, or nothing when the waits timed out or the daemon ended,
  // which leaves the address empty.
  address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  if (address_.isEmpty())
    error_ = QStringLiteral("dbus-daemon printed no address: ") + QString::fromUtf8(daemon_.readAllStandardError());
}

PrivateSessionBus::~PrivateSessionBus() {
  if (daemon_.state() == QProcess::NotRunning) return;
  daemon_.terminate();
  // Terminate asks it to end; a daemon still running after five seconds is killed.
  if (!daemon_.waitForFinished(5000)) {
    daemon_.kill();
    daemon_.waitForFinished(5000);
  }
}

QProcessEnvironment PrivateSessionBus::environment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
  return environment;
}

QString UnreachableBusAddress() {
  return QStringLiteral("unix:path=") + QDir::temp().filePath(QStringLiteral("quillmoor-test-no-bus/none"));
}

QProcessEnvironment EnvironmentWithoutBus() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), UnreachableBusAddress());
  return environment;
}

}  // namespace quillmoor::e2e
