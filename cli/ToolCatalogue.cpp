/*
 * Supports the command-line tool's catalogue commands: reading the data directory from the
 * arguments, loading the catalogue with its failures reported on stderr, and finding an atlas by
 * code along with the state of its PDF file. BuiltCatalogue loads everything in its constructor,
 * and status then turns the failure flags into an exit code.
 */
#include "cli/ToolCatalogue.h"

#include "BuildConfig.h"
#include "catalogue/AtlasLookup.h"
#include "catalogue/CatalogueLoader.h"
#include "catalogue/CatalogueSources.h"
#include "catalogue/Edition.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>

#include <cstdio>

namespace quillmoor::tool {

namespace {

// A catalogue that cannot be read is a failure, not an empty catalogue.
constexpr int kUnreadable = 1;

}  // namespace

// With no arguments, the data directory is the executable's own folder. Only the exact pair
// --data-dir and a path is accepted; anything else gives nullopt.
std::optional<QString> DataDirOf(const QStringList& args) {
  if (args.isEmpty()) return QCoreApplication::applicationDirPath();
  if (args.size() == 2 && args[0] == QLatin1String("--data-dir")) return QDir(args[1]).absolutePath();
  return std::nullopt;
}

BuiltCatalogue::BuiltCatalogue(const QString& dataDir) {
  // This turns on the quillmoor.diagnostic logging category for the tool's run.
  QLoggingCategory::setFilterRules(QStringLiteral("quillmoor.diagnostic=true"));
  CatalogueSources sources(BuildEditionLabel(), dataDir.toStdString(), build::kResourcePassword);
  catalogue = LoadCatalogue(sources);
  if (sources.DatabaseUnreadable())
    std::fprintf(stderr, "quillmoor-tool: cannot read the catalogue database %s/%s: %s\n", qPrintable(dataDir),
                 sources.Files().databaseFile.c_str(), sources.Database().ErrorText().c_str());
  if (catalogue.pathSheetUnreadable)
    std::fprintf(stderr, "quillmoor-tool: cannot read the path sheet %s/%s: %s; no atlas has a path from it\n",
                 qPrintable(dataDir), sources.Files().pathSheetFile.c_str(), catalogue.pathSheetReason.c_str());
}

int BuiltCatalogue::status() const {
  // An unusable path sheet fails the tool just as an unreadable database does.
  return catalogue.databaseUnreadable || catalogue.pathSheetUnreadable ? kUnreadable : 0;
}

// Returns the atlas only when it exists, has a recorded file and that file is present; otherwise
// it returns null with the reason for the first check that failed. The pointer refers into
// `catalogue` and is valid only while the catalogue lives.
AtlasWithFile FindAtlasWithFile(const Catalogue& catalogue, const QString& code) {
  const int entry = FindAtlasByCode(catalogue, code);
  if (entry == Catalogue::kNoEntry) return {nullptr, "图集目录中没有 " + code.trimmed().toStdString()};
  const CatalogueAtlas& atlas = *catalogue.atlas(entry);
  if (!atlas.hasRecordedFile()) return {nullptr, atlas.code + ": no PDF file is recorded for it"};
  if (!atlas.isFilePresent()) return {nullptr, atlas.code + ": its PDF file is missing: " + atlas.file};
  return {&atlas, {}};
}

}  // namespace quillmoor::tool
