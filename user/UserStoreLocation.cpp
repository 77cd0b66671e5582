#include "user/UserStoreLocation.h"

#include <QStandardPaths>
#include <QString>

namespace quillmoor {

std::string DefaultUserStorePath() {
  // Spelled out rather than the application's own data location, so the
  // viewer and the tool (another application name) share one store.
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return (data + QStringLiteral("/quillmoor/reading.sqlite")).toStdString();
}

}  // namespace quillmoor
