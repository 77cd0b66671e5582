#include "search/LibraryAtlases.h"

#include "BuildConfig.h"
#include "widgets/catalogue/CatalogueFilterIndex.h"
#include "catalogue/CatalogueSources.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "catalogue/Edition.h"
#include "widgets/ui/UiTreeAdapter.h"

namespace quillmoor {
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
  // A tree built from an unreadable catalogue is merely empty.
  if (catalogue.DatabaseUnreadable()) {
    error = "cannot read the catalogue database: " + catalogue.Database().ErrorText() + " (" + dataDirectory + ")";
    return std::nullopt;
  }
  return ListLibraryAtlases(tree);
}

}  // namespace quillmoor
