#include "search/LibraryAtlases.h"

#include "BuildConfig.h"
#include "catalogue/CatalogueFilterIndex.h"
#include "catalogue/CatalogueSources.h"
#include "catalogue/CatalogueTree.h"
#include "catalogue/Edition.h"
#include "data/SqliteStatement.h"
#include "platform/UiTreeAdapter.h"

namespace quillmoor {
namespace {

// Whether the atlas table of an opened catalogue can be read at all: a tree
// built from an unreadable one is merely empty.
bool AtlasTableReadable(CatalogueSources& catalogue, std::string& error) {
  SqliteStatement statement;
  TextGrid grid;
  int rowCount = 0;
  if (statement.BindDatabase(catalogue.Database()) &&
      statement.QueryToGrid("select count(*) from " + catalogue.Files().atlasTable, grid, &rowCount))
    return true;
  error = "cannot read the catalogue's atlases: " + catalogue.Database().ErrorText();
  return false;
}

}  // namespace

std::vector<IndexedAtlas> ListLibraryAtlases(const UiTreeAdapter& catalogueTree) {
  std::vector<IndexedAtlas> atlases;
  ForEachItem(catalogueTree, [&](int item, int) {
    if (IsCategoryItem(catalogueTree, item)) return;
    atlases.push_back({catalogueTree.itemText(item, column::kAtlasId).toStdString(),
                       AtlasCodeWithoutMark(catalogueTree.itemText(item, column::kAtlasCode)).toStdString(),
                       catalogueTree.itemText(item, column::kAtlasTitle).toStdString(),
                       catalogueTree.itemText(item, column::kAtlasFile).toStdString()});
  });
  return atlases;
}

std::optional<std::vector<IndexedAtlas>> ListLibraryAtlases(const std::string& dataDirectory, std::string& error) {
  CatalogueSources catalogue(BuildEditionLabel(), dataDirectory, build::kResourcePassword);
  UiTreeAdapter tree;
  AddCatalogueColumns(tree);
  BuildCatalogueTree(catalogue, tree);
  if (!AtlasTableReadable(catalogue, error)) {
    error += " (" + dataDirectory + ")";
    return std::nullopt;
  }
  return ListLibraryAtlases(tree);
}

}  // namespace quillmoor
