/*
 * Lists the atlases to index from the catalogue, either from one already loaded or from one loaded
 * here from a data directory.
 */
#include "search/LibraryAtlases.h"

#include "BuildConfig.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueLoader.h"
#include "catalogue/CatalogueSources.h"
#include "catalogue/Edition.h"

namespace quillmoor {

std::vector<IndexedAtlas> ListLibraryAtlases(const Catalogue& catalogue) {
  std::vector<IndexedAtlas> atlases;
  atlases.reserve(static_cast<size_t>(catalogue.atlasCount()));
  // Follows the catalogue's tree order and keeps only entries for which atlas() gives an atlas, so
  // the list comes out in that order.
  for (int entry : catalogue.treeOrder())
    if (const CatalogueAtlas* atlas = catalogue.atlas(entry))
      atlases.push_back({atlas->id, atlas->code, atlas->title, atlas->file});
  return atlases;
}

std::optional<std::vector<IndexedAtlas>> ListLibraryAtlases(const std::string& dataDirectory, std::string& error) {
  CatalogueSources sources(BuildEditionLabel(), dataDirectory, build::kResourcePassword);
  const Catalogue catalogue = LoadCatalogue(sources);
  // A catalogue read from an unreadable database is merely empty.
  if (catalogue.databaseUnreadable) {
    // Reporting an error here, instead of returning an empty list, keeps a caller from taking an
    // unreadable catalogue for one without atlases.
    error = "cannot read the catalogue database: " + sources.Database().ErrorText() + " (" + dataDirectory + ")";
    return std::nullopt;
  }
  return ListLibraryAtlases(catalogue);
}

}  // namespace quillmoor
