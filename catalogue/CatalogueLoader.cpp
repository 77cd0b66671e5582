#include "catalogue/CatalogueLoader.h"

#include "catalogue/CatalogueSources.h"

#include <string>

namespace quillmoor {
namespace {

void AddAtlases(CatalogueSources& sources, Catalogue& catalogue, int category, const std::string& categoryId) {
  const int rows = sources.LoadAtlases(categoryId);
  const TextGrid& grid = sources.AtlasGrid();
  for (int row = 2; row <= rows; ++row) {
    const std::string& id = grid[row][1];
    catalogue.addAtlas(category, {id, grid[row][3], grid[row][2], sources.AtlasPath(id)});
  }
}

// Adds the categories of `level`'s grid under `parent`, each followed by its
// atlases and (above the last level) its own sub-categories. Each level has a
// grid of its own, so a level's grid is refilled only once the one above has
// moved on to its next category.
void AddCategories(CatalogueSources& sources, Catalogue& catalogue, int parent, int level) {
  const TextGrid& grid = sources.CategoryGrid(level);
  for (int row = 2; row <= grid.RowCount(); ++row) {
    const std::string& id = grid[row][1];
    const int category = catalogue.addCategory(parent, id, grid[row][2]);
    AddAtlases(sources, catalogue, category, id);
    if (level == CatalogueSources::kLevels) continue;
    sources.LoadSubCategories(level + 1, id);
    AddCategories(sources, catalogue, category, level + 1);
  }
}

}  // namespace

Catalogue LoadCatalogue(CatalogueSources& sources) {
  Catalogue catalogue;
  sources.OpenCatalogueDatabase();
  sources.LoadTopCategories();
  sources.OpenPathSheet();
  sources.LoadRecordedPaths();
  AddCategories(sources, catalogue, Catalogue::kNoEntry, 1);
  catalogue.databaseUnreadable = sources.DatabaseUnreadable();
  catalogue.pathSheetUnreadable = sources.PathSheetUnreadable();
  catalogue.pathSheetReason = sources.PathSheetProblemText();
  return catalogue;
}

}  // namespace quillmoor
