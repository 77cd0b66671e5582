/*
 * Picks one tree row for an atlas among its catalogue entries, preferring a row that no filter
 * hides. It then makes that row current, with its ancestors unfolded and the row scrolled into
 * sight.
 */
#include "widgets/catalogue/AtlasInTree.h"

#include "catalogue/Catalogue.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "widgets/ui/UiTreeAdapter.h"

#include <QTreeView>

namespace quillmoor {
namespace {

// Whether no filter hides the row or a row above it.
bool IsShown(const QTreeView* tree, QModelIndex index) {
  // Every ancestor is checked: a row under a hidden category is out of sight even when its own row
  // is not hidden.
  for (; index.isValid(); index = index.parent())
    if (tree->isRowHidden(index.row(), index.parent())) return false;
  return true;
}

QModelIndex ItemToShow(const QTreeView* tree, const CatalogueTree& catalogue, const std::string& atlasId) {
  QModelIndex first;
  for (int entry : catalogue.catalogue().entriesOfAtlas(atlasId)) {
    const int item = catalogue.itemOfEntry(entry);
    // Entries with no item in the tree are skipped.
    if (item == UiTreeAdapter::kNoItem) continue;
    const QModelIndex index = catalogue.adapter().indexOf(item);
    if (IsShown(tree, index)) return index;
    if (!first.isValid()) first = index;
  }
  return first;
}

}  // namespace

bool ShowAtlasInTree(QTreeView* tree, const CatalogueTree& catalogue, const std::string& atlasId) {
  if (!tree) return false;
  const QModelIndex index = ItemToShow(tree, catalogue, atlasId);
  if (!index.isValid()) return false;
  // Parents are unfolded before the row is made current and scrolled to. When every item is
  // hidden, the first one is made current even though it stays hidden.
  for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) tree->expand(parent);
  tree->setCurrentIndex(index);
  tree->scrollTo(index);
  return true;
}

}  // namespace quillmoor
