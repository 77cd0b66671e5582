#include "catalogue/AtlasLookup.h"

#include "catalogue/Catalogue.h"
#include "text/TextFolding.h"

#include <QFileInfo>

#include <functional>

namespace quillmoor {
namespace {

int FirstAtlasWhere(const Catalogue& catalogue, const std::function<bool(const CatalogueAtlas&)>& wanted) {
  for (int entry : catalogue.treeOrder()) {
    if (const CatalogueAtlas* atlas = catalogue.atlas(entry); atlas && wanted(*atlas)) return entry;
  }
  return Catalogue::kNoEntry;
}

}  // namespace

int FindAtlasByCode(const Catalogue& catalogue, const QString& code) {
  const std::u32string wanted = FoldText(code.trimmed());
  if (wanted.empty()) return Catalogue::kNoEntry;
  return FirstAtlasWhere(catalogue, [&wanted](const CatalogueAtlas& atlas) {
    return FoldText(QString::fromStdString(atlas.code)) == wanted;
  });
}

int FindAtlasByFile(const Catalogue& catalogue, const QString& path) {
  const QString wanted = QFileInfo(path).canonicalFilePath();
  if (wanted.isEmpty()) return Catalogue::kNoEntry;  // no such file
  return FirstAtlasWhere(catalogue, [&wanted](const CatalogueAtlas& atlas) {
    return atlas.hasRecordedFile() && QFileInfo(QString::fromStdString(atlas.file)).canonicalFilePath() == wanted;
  });
}

}  // namespace quillmoor
