/*
 * Puts the window's requests on the session bus. The object's scriptable slots are exported at a
 * fixed path, and then the service name is claimed. Each slot only forwards to WindowRequests and
 * returns its answer to the bus caller. registered_ is true only when both steps succeeded, and
 * only then does the destructor release the name and the object.
 */
#include "app/RunningWindowService.h"

#include "app/WindowRequests.h"
#include "system/RunningWindowBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>


namespace quillmoor {

RunningWindowService::RunningWindowService(WindowRequests& requests, QObject* parent)
    : QObject(parent), requests_(requests) {}

RunningWindowService::~RunningWindowService() {
  // A failed or skipped registration leaves nothing to release.
  if (!registered_) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterService(QString::fromLatin1(window_bus::kService));
  bus.unregisterObject(QString::fromLatin1(window_bus::kObjectPath));
}

bool RunningWindowService::registerOnSessionBus() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  // The object is exported first; if that fails, the name is never claimed.
  if (!bus.registerObject(QString::fromLatin1(window_bus::kObjectPath), this,
                          QDBusConnection::ExportScriptableSlots))
    return false;
  // Not queued: a window that starts beside this one stays a window of its own
  // rather than waiting for the name.
  const auto reply = bus.interface()->registerService(QString::fromLatin1(window_bus::kService),
                                                      QDBusConnectionInterface::DontQueueService,
                                                      QDBusConnectionInterface::DontAllowReplacement);
  // An invalid reply (a bus error) and any result other than ServiceRegistered, such as the name
  // already existing, both count as failure.
  registered_ = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
  // The export is undone, so a failed claim leaves no object on the bus.
  if (!registered_) bus.unregisterObject(QString::fromLatin1(window_bus::kObjectPath));
  return registered_;
}

bool RunningWindowService::OpenAtlas(const QString& code, int page) { return requests_.openAtlas(code, page); }

bool RunningWindowService::OpenFile(const QString& path, int page) { return requests_.openFile(path, page); }

void RunningWindowService::Search(const QString& text) { requests_.search(text); }

void RunningWindowService::Raise() { requests_.raiseWindow(); }

}  // namespace quillmoor
