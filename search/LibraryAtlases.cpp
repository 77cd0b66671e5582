#include "search/LibraryAtlases.h"

#include "BuildConfig.h"
#include "catalogue/CatalogueSources.h"
#include "catalogue/Edition.h"

namespace quillmoor {

std::optional<std::vector<IndexedAtlas>> ListLibraryAtlases(CatalogueSources& catalogue, std::string& error) {
  SqliteStatement statement;
  TextGrid grid;
  int rowCount = 0;
  const bool read = statement.BindDatabase(catalogue.Database()) &&
                    statement.QueryToGrid("select id,title,code from " + catalogue.Files().atlasTable +
                                              " order by code2",
                                          grid, &rowCount);
  if (!read) {
    error = "cannot read the catalogue's atlases: " + catalogue.Database().ErrorText();
    return std::nullopt;
  }
  std::vector<IndexedAtlas> atlases;
  for (int row = 2; row <= rowCount; ++row) {
    const std::string& id = grid[row][1];
    atlases.push_back({id, grid[row][3], grid[row][2], catalogue.AtlasPath(id)});
  }
  return atlases;
}

std::optional<std::vector<IndexedAtlas>> ListLibraryAtlases(const std::string& dataDirectory, std::string& error) {
  CatalogueSources catalogue(BuildEditionLabel(), dataDirectory, build::kResourcePassword);
  catalogue.OpenCatalogueDatabase();
  catalogue.OpenPathSheet();
  std::optional<std::vector<IndexedAtlas>> atlases = ListLibraryAtlases(catalogue, error);
  if (!atlases) error += " (" + dataDirectory + ")";
  return atlases;
}

}  // namespace quillmoor
