#include "search/LibraryAtlases.h"

#include "BuildConfig.h"
#include "catalogue/CatalogueSources.h"
#include "catalogue/Edition.h"

namespace quillmoor {

std::optional<std::vector<IndexedAtlas>> ListLibraryAtlases(const std::string& dataDirectory, std::string& error) {
  CatalogueSources sources(BuildEditionLabel(), dataDirectory, build::kResourcePassword);
  sources.OpenCatalogueDatabase();
  SqliteStatement statement;
  TextGrid grid;
  int rowCount = 0;
  const bool read = statement.BindDatabase(sources.Database()) &&
                    statement.QueryToGrid("select id,title,code from " + sources.Files().atlasTable + " order by code2",
                                          grid, &rowCount);
  if (!read) {
    error = "cannot read the catalogue in " + dataDirectory + ": " + sources.Database().ErrorText();
    return std::nullopt;
  }
  sources.OpenPathSheet();
  std::vector<IndexedAtlas> atlases;
  for (int row = 2; row <= rowCount; ++row) {
    const std::string& id = grid[row][1];
    atlases.push_back({id, grid[row][3], grid[row][2], sources.AtlasPath(id)});
  }
  return atlases;
}

}  // namespace quillmoor
