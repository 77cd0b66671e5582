/*
 * Builds the adapter's items from the catalogue and keeps two maps between catalogue entries and
 * adapter items. The constructor appends one item per entry in catalogue tree order. addItem
 * writes a category's id, or an atlas's id, title, marked code and file. showRecordedPath and
 * addAtlas change the catalogue first and then bring the affected items up to date. The
 * AtlasEditions cache is built on first request and dropped when an atlas is added. Free helpers
 * add the columns, walk the items parent-first and classify items.
 */
#include "widgets/catalogue/CatalogueTree.h"

#include "catalogue/AtlasCodeMark.h"
#include "catalogue/Catalogue.h"
#include "widgets/ui/UiTreeAdapter.h"

#include <string>
#include <utility>

namespace quillmoor {
namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

void AddCatalogueColumns(UiTreeAdapter& adapter) {
  // The columns are added in the order listed here.
  for (const QString& name : {column::kCategoryName, column::kCategoryId, column::kAtlasCode, column::kAtlasTitle,
                              column::kAtlasFile, column::kAtlasTotal, column::kAtlasId})
    adapter.addColumn(name);
}

// Tree order puts every entry after its category and after the entries
// before it under that category: each item goes last under its parent.
CatalogueTree::CatalogueTree(Catalogue& catalogue, UiTreeAdapter& adapter)
    : catalogue_(catalogue), adapter_(adapter) {
  // Every entry starts at kNoItem, so an entry whose item could not be made still answers kNoItem.
  itemOfEntry_.assign(static_cast<size_t>(catalogue_.entryCount()), UiTreeAdapter::kNoItem);
  // treeOrder lists a parent before its children, so itemOfEntry(parentEntry) is already set when
  // a child is added.
  for (int entry : catalogue_.treeOrder()) addItem(entry, UiTreeAdapter::kLast);
}

void CatalogueTree::addItem(int entry, int position) {
  const int parentEntry = catalogue_.parentOf(entry);
  const int parent = parentEntry == Catalogue::kNoEntry ? UiTreeAdapter::kRoot : itemOfEntry(parentEntry);
  const CatalogueCategory* category = catalogue_.category(entry);
  // A category's item text is its name; an atlas item gets an empty item text and fills its named
  // columns below.
  const int item = adapter_.insertItemText(category ? Text(category->name) : QString(), parent, position);
  // When the insert fails, no mapping is recorded and the entry keeps kNoItem.
  if (item == UiTreeAdapter::kNoItem) return;
  // addAtlas may have grown the catalogue since construction; the new slots start at kNoItem.
  itemOfEntry_.resize(static_cast<size_t>(catalogue_.entryCount()), UiTreeAdapter::kNoItem);
  itemOfEntry_[static_cast<size_t>(entry)] = item;
  // Grows the reverse map to cover this item id; the slots skipped over, such as the root's, hold
  // kNoEntry.
  if (static_cast<size_t>(item) >= entryOfItem_.size()) entryOfItem_.resize(static_cast<size_t>(item) + 1, Catalogue::kNoEntry);
  entryOfItem_[static_cast<size_t>(item)] = entry;
  if (category) {
    adapter_.setItemText(item, column::kCategoryId, Text(category->id));
    return;
  }
  // Any entry that is not a category is taken to be an atlas here.
  const CatalogueAtlas& atlas = *catalogue_.atlas(entry);
  adapter_.setItemText(item, column::kAtlasId, Text(atlas.id));
  adapter_.setItemText(item, column::kAtlasTitle, Text(atlas.title));
  // The code and file are written through showAtlasColumns, so showRecordedPath refreshes exactly
  // these two columns.
  showAtlasColumns(item, atlas);
}

void CatalogueTree::showAtlasColumns(int item, const CatalogueAtlas& atlas) {
  // The code is stored with its mark; AtlasCodeWithoutMark removes that mark again for filtering.
  adapter_.setItemText(item, column::kAtlasCode, Text(MarkedAtlasCode(atlas)));
  adapter_.setItemText(item, column::kAtlasFile, Text(atlas.file));
}

int CatalogueTree::itemOfEntry(int entry) const {
  if (entry < 0 || entry >= static_cast<int>(itemOfEntry_.size())) return UiTreeAdapter::kNoItem;
  return itemOfEntry_[static_cast<size_t>(entry)];
}

int CatalogueTree::entryOfItem(int item) const {
  if (item < 0 || item >= static_cast<int>(entryOfItem_.size())) return Catalogue::kNoEntry;
  return entryOfItem_[static_cast<size_t>(item)];
}

const CatalogueAtlas* CatalogueTree::atlasOfItem(int item) const { return catalogue_.atlas(entryOfItem(item)); }

const AtlasEditions& CatalogueTree::editions() const {
  // Built lazily through a mutable member, so a const accessor can fill the cache after addAtlas
  // has reset it.
  if (!editions_) editions_ = std::make_unique<AtlasEditions>(catalogue_);
  return *editions_;
}

std::string CatalogueTree::newerEditionOfItem(int item) const {
  const int entry = entryOfItem(item);
  // An unknown item returns before editions() runs, so it never triggers the build of the cache.
  return entry == Catalogue::kNoEntry ? std::string() : editions().newerEditionOf(entry);
}

void CatalogueTree::showRecordedPath(const std::string& atlasId, const std::string& path) {
  // recordFile returns the entries it changed; each one that has an item gets its code and file
  // columns refreshed.
  for (int entry : catalogue_.recordFile(atlasId, path)) {
    const int item = itemOfEntry(entry);
    if (item != UiTreeAdapter::kNoItem) showAtlasColumns(item, *catalogue_.atlas(entry));
  }
}

// Atlases come before the sub-categories, so the new one's row among its
// category's children is its place among the atlases.
int CatalogueTree::addAtlas(int categoryEntry, CatalogueAtlas atlas) {
  const int entry = catalogue_.addAtlas(categoryEntry, std::move(atlas));
  // If the catalogue refuses the atlas, both the tree and the edition cache are left as they were.
  if (entry == Catalogue::kNoEntry) return UiTreeAdapter::kNoItem;
  editions_.reset();  // the new atlas may be a newer edition, or one of a new series
  // The catalogue already holds the new atlas last, so size() - 1 is its row. A category that had
  // 3 atlases now has 4, which places the item at row 3, ahead of the first sub-category.
  addItem(entry, static_cast<int>(catalogue_.category(categoryEntry)->atlases.size()) - 1);
  return itemOfEntry(entry);
}

void ForEachItem(const UiTreeAdapter& adapter, const std::function<void(int item, int level)>& visit) {
  // A named std::function lets the lambda call itself; it captures walk by reference.
  const std::function<void(int, int)> walk = [&](int parent, int level) {
    const QModelIndex parentIndex = adapter.indexOf(parent);
    for (int row = 0; row < adapter.rowCount(parentIndex); ++row) {
      const int item = adapter.itemAt(adapter.index(row, 0, parentIndex));
      // visit runs before the recursion, so each item comes before its children.
      visit(item, level);
      walk(item, level + 1);
    }
  };
  // Children of the root are at level 1.
  walk(UiTreeAdapter::kRoot, 1);
}

bool IsAtlasItem(const UiTreeAdapter& adapter, int item) {
  // An item counts as an atlas here whenever it has no children, so an empty category passes this
  // test while IsCategoryItem still calls it a category.
  return adapter.firstChild(item) == UiTreeAdapter::kNoItem;
}

bool IsCategoryItem(const UiTreeAdapter& adapter, int item) {
  return !adapter.itemText(item, column::kCategoryName).isEmpty() ||
         !adapter.itemText(item, column::kCategoryId).isEmpty();
}

}  // namespace quillmoor
