#pragma once
// The running window's side of the session bus: it takes the name, so that a
// later start or a script hands its request here instead of opening another
// window. Without a session bus nothing is registered and every start is a
// window of its own.

#include "app/CommandLine.h"

#include <QObject>
#include <QString>

namespace quillmoor {

class WindowRequests;

class RunningWindowService : public QObject {
  Q_OBJECT
  // The same name as window_bus::kInterface; moc needs it written out.
  Q_CLASSINFO("D-Bus Interface", "org.quillmoor.Quillmoor")

 public:
  explicit RunningWindowService(WindowRequests& requests, QObject* parent = nullptr);
  ~RunningWindowService() override;

  // Takes the name on the session bus; false when there is no bus or another
  // window took it first.
  bool registerOnSessionBus();

 public slots:
  Q_SCRIPTABLE bool OpenAtlas(const QString& code, int page);
  Q_SCRIPTABLE bool OpenFile(const QString& path, int page);
  Q_SCRIPTABLE void Search(const QString& text);
  Q_SCRIPTABLE void Raise();

 private:
  WindowRequests& requests_;
  bool registered_ = false;
};

}  // namespace quillmoor
