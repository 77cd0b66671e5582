#include "app/WindowTitle.h"

#include "catalogue/Catalogue.h"

#include <QFileInfo>
#include <QStringList>
#include <QWidget>

namespace quillmoor {

QString AtlasWindowTitle(const CatalogueAtlas* atlas, const std::string& path) {
  QStringList names;
  if (atlas) {
    for (const std::string& part : {atlas->code, atlas->title})
      if (!part.empty()) names << QString::fromStdString(part);
  }
  if (names.isEmpty()) names << QFileInfo(QString::fromStdString(path)).fileName();
  return names.join(QLatin1Char(' ')) + QStringLiteral(" \u2013 Quillmoor");
}

// Plain comparisons in one pass: start-up meets tens of thousands of atlases,
// and folding each code or asking the file system about each file would
// show in its time. The default atlas's name is the code as the database
// writes it.
const CatalogueAtlas* DefaultAtlasEntry(const Catalogue& catalogue, const std::string& path) {
  const std::string code = QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
  const CatalogueAtlas* byFile = nullptr;
  for (int entry : catalogue.treeOrder()) {
    const CatalogueAtlas* atlas = catalogue.atlas(entry);
    if (!atlas) continue;
    if (atlas->code == code) return atlas;
    if (!byFile && atlas->file == path) byFile = atlas;
  }
  return byFile;
}

void ShowAtlasInTitle(QWidget* window, const CatalogueAtlas* atlas, const std::string& path) {
  if (window) window->setWindowTitle(AtlasWindowTitle(atlas, path));
}

}  // namespace quillmoor
