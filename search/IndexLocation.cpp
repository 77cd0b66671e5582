#include "search/IndexLocation.h"

#include <QStandardPaths>
#include <QString>

namespace quillmoor {

std::string DefaultIndexDirectory() {
  // The viewer's own cache location (its application name is "Quillmoor"),
  // spelled out so the tool, under another name, finds the same index.
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  return (cache + QStringLiteral("/Quillmoor/fulltext")).toStdString();
}

}  // namespace quillmoor
