#pragma once
// The catalogue tree: the catalogue's categories and atlases shown as items
// of a tree adapter, each category with its atlases first and its
// sub-categories after. Items carry their data in named adapter columns that
// the item templates show; the handlers ask the catalogue through the item.

#include <QString>

#include "catalogue/AtlasEditions.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillmoor {

class Catalogue;
struct CatalogueAtlas;
class UiTreeAdapter;

namespace column {
inline const QString kCategoryName = QStringLiteral("cate1");  // an item's text
inline const QString kCategoryId = QStringLiteral("cateid");
inline const QString kAtlasCode = QStringLiteral("bookcode");  // with its mark at levels 3 and 4
inline const QString kAtlasTitle = QStringLiteral("bookname");
inline const QString kAtlasFile = QStringLiteral("bookfile");
inline const QString kAtlasTotal = QStringLiteral("booktotal");
inline const QString kAtlasId = QStringLiteral("bookid");
}  // namespace column

// Adds the catalogue columns to an empty adapter, in their order.
void AddCatalogueColumns(UiTreeAdapter& adapter);

class CatalogueTree {
 public:
  // Fills `adapter`, whose columns are added and which has no items yet,
  // with an item for every entry of `catalogue`. Both outlive the tree.
  CatalogueTree(Catalogue& catalogue, UiTreeAdapter& adapter);

  const Catalogue& catalogue() const { return catalogue_; }
  UiTreeAdapter& adapter() const { return adapter_; }

  // UiTreeAdapter::kNoItem for an entry without an item.
  int itemOfEntry(int entry) const;
  // Catalogue::kNoEntry for the root and for items the tree did not make.
  int entryOfItem(int item) const;
  // The atlas an item shows; null for a category or an unknown item.
  const CatalogueAtlas* atlasOfItem(int item) const;

  // Which atlases have a newer edition in the catalogue, made when first asked.
  const AtlasEditions& editions() const;
  // The code of the newest edition of an atlas item's series when the item
  // is an older edition; empty otherwise.
  std::string newerEditionOfItem(int item) const;

  // A path was recorded for an atlas: the catalogue keeps it and every item
  // of that atlas shows it at once (its file column and, where the level
  // shows one, its mark).
  void showRecordedPath(const std::string& atlasId, const std::string& path);
  // Adds an atlas to a category of the catalogue and its item after the
  // category's other atlases; the new item, or UiTreeAdapter::kNoItem.
  int addAtlas(int categoryEntry, CatalogueAtlas atlas);

 private:
  void addItem(int entry, int position);
  void showAtlasColumns(int item, const CatalogueAtlas& atlas);

  Catalogue& catalogue_;
  UiTreeAdapter& adapter_;
  std::vector<int> itemOfEntry_;
  std::vector<int> entryOfItem_;
  // Made on first use (the tree's first paint), not while the window starts;
  // dropped when an atlas is added.
  mutable std::unique_ptr<AtlasEditions> editions_;
};

// The handlers take an item without children for an atlas, an empty
// category included.
bool IsAtlasItem(const UiTreeAdapter& adapter, int item);

// Whether the build made the item as a category (it has a name or an id),
// whether or not it has children.
bool IsCategoryItem(const UiTreeAdapter& adapter, int item);

// Calls `visit` for every item in tree order (each item before its
// children), with its level: 1 for a top item.
void ForEachItem(const UiTreeAdapter& adapter, const std::function<void(int item, int level)>& visit);

}  // namespace quillmoor
