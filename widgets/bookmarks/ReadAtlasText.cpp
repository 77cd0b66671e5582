/*
 * Names a read atlas by its code and title, else its file name, else its title, and treats it as
 * missing unless its last path names a file.
 */
#include "widgets/bookmarks/ReadAtlasText.h"

#include <QFileInfo>

namespace quillmoor {

QString ReadAtlasLabel(const ReadAtlas& atlas) {
  const QString code = QString::fromStdString(atlas.code);
  const QString title = QString::fromStdString(atlas.title);
  if (!code.isEmpty()) return title.isEmpty() ? code : code + QLatin1Char(' ') + title;
  if (!atlas.path.empty()) return QFileInfo(QString::fromStdString(atlas.path)).fileName();
  return title;
}

bool AtlasFileIsMissing(const ReadAtlas& atlas) {
  // An empty path counts as missing, and so does a directory at the path.
  return atlas.path.empty() || !QFileInfo(QString::fromStdString(atlas.path)).isFile();
}

}  // namespace quillmoor
