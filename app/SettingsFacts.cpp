/*
 * Collects the settings window's facts from what start-up built. File paths are joined from the
 * data directory and the file names the edition gives, and then checked for existence. The already
 * open catalogue connection gets one probe query, and atlases are counted in the loaded catalogue.
 * Each part is skipped when its source is null, leaving the defaults.
 */
#include "app/SettingsFacts.h"

#include "app/AppState.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueSources.h"
#include "catalogue/FileTest.h"
#include "widgets/viewer/DocumentSession.h"

namespace quillmoor {
namespace {

// A query every SQLite database answers, whatever its tables: it fails only
// when the file cannot be read with the key.
constexpr char kAnyReadQuery[] = "select count(*) from sqlite_master";

DataFileFacts DataFile(const std::string& dataDir, const std::string& name) {
  // No path is formed, so the fact stays empty and not found.
  if (name.empty()) return {};
  // For example, dataDir "/opt/q" and name "c.db" give "/opt/q/c.db".
  DataFileFacts facts{dataDir + "/" + name};
  facts.found = IsRegularFile(facts.path);
  return facts;
}

void CountAtlases(const Catalogue& catalogue, SettingsFacts& facts) {
  for (int entry : catalogue.treeOrder()) {
    const CatalogueAtlas* atlas = catalogue.atlas(entry);
    // Entries with no atlas or with an empty id are not counted at all.
    if (!atlas || atlas->id.empty()) continue;
    ++facts.atlasCount;
    if (atlas->isFilePresent()) ++facts.atlasFilesPresent;
  }
}

}  // namespace

SettingsFacts GatherSettingsFacts(AppState& state) {
  SettingsFacts facts;
  facts.dataDir = state.dataDir.toStdString();
  facts.editionLabel = state.editionLabel;
  facts.versionText = state.versionText;
  if (state.catalogue) {
    const EditionFiles& files = state.catalogue->Files();
    facts.catalogueDatabase = DataFile(facts.dataDir, files.databaseFile);
    facts.pathSheet = DataFile(facts.dataDir, files.pathSheetFile);
    // The probe runs only when the file was found; a failing query reads as unreadable.
    facts.catalogueReadable = facts.catalogueDatabase.found && state.catalogue->Database().Exec(kAnyReadQuery);
  }
  if (state.catalogueModel) {
    CountAtlases(*state.catalogueModel, facts);
    facts.pathSheetProblem = state.catalogueModel->pathSheetReason;
  }
  // The default atlas is checked even when no catalogue was built.
  facts.defaultAtlas = DataFile(facts.dataDir, kDefaultAtlasName);
  return facts;
}

}  // namespace quillmoor
