#pragma once
// The catalogue as the tool's data-directory commands read it: from the
// directory given with --data-dir, or beside the tool, where the program
// keeps its data.

#include "catalogue/Catalogue.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

namespace quillmoor::tool {

inline constexpr char kDataDirUsage[] = "[--data-dir DIR]";

// The data directory of "[--data-dir DIR]"; the tool's own directory, where
// the program keeps its data, by default. Nothing for other arguments.
std::optional<QString> DataDirOf(const QStringList& args);

// The catalogue as the program reads it at start-up, with what could not be
// read said on standard error. A database that cannot be read leaves nothing
// to print; a path sheet that cannot be used leaves the catalogue without the
// sheet's paths, printed all the same.
struct BuiltCatalogue {
  Catalogue catalogue;
  explicit BuiltCatalogue(const QString& dataDir);
  bool printable() const { return !catalogue.databaseUnreadable; }
  // A catalogue read only in part fails, so that scripts notice, printed or not.
  int status() const;
};

// The atlas `code` names (as FindAtlasByCode reads it) with its PDF recorded
// and present; otherwise null, with the reason as the tool says it.
struct AtlasWithFile {
  const CatalogueAtlas* atlas = nullptr;
  std::string problem;
};
AtlasWithFile FindAtlasWithFile(const Catalogue& catalogue, const QString& code);

}  // namespace quillmoor::tool
