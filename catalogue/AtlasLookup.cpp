/*
 * Finds atlas entries by scanning the catalogue in tree order and returning the first atlas a
 * predicate accepts. Code lookup compares folded text. File lookup first compares recorded paths
 * as text with the given path, then falls back to resolving each recorded path on the disk.
 */
#include "catalogue/AtlasLookup.h"

#include "catalogue/Catalogue.h"
#include "text/TextFolding.h"

#include <QDir>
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
  // Without this check, a query of only spaces would fold to empty and match an atlas whose code
  // is empty.
  if (wanted.empty()) return Catalogue::kNoEntry;
  return FirstAtlasWhere(catalogue, [&wanted](const CatalogueAtlas& atlas) {
    return FoldText(QString::fromStdString(atlas.code)) == wanted;
  });
}

// The path as recorded is compared first, without touching the disk; only
// when no atlas records it so are links resolved, one file at a time.
int FindAtlasByFile(const Catalogue& catalogue, const QString& path) {
  const QString wanted = QFileInfo(path).canonicalFilePath();
  if (wanted.isEmpty()) return Catalogue::kNoEntry;  // no such file
  // Kept alongside the canonical form so that a record spelling a link or an unresolved absolute
  // path still matches in the first pass.
  const QString asGiven = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  const int recordedSo = FirstAtlasWhere(catalogue, [&](const CatalogueAtlas& atlas) {
    if (!atlas.hasRecordedFile()) return false;
    const QString recorded = QDir::cleanPath(QString::fromStdString(atlas.file));
    return recorded == asGiven || recorded == wanted;
  });
  if (recordedSo != Catalogue::kNoEntry) return recordedSo;
  // Resolves each recorded path in turn, one file-system query per atlas that has a file.
  return FirstAtlasWhere(catalogue, [&wanted](const CatalogueAtlas& atlas) {
    return atlas.hasRecordedFile() && QFileInfo(QString::fromStdString(atlas.file)).canonicalFilePath() == wanted;
  });
}

}  // namespace quillmoor
