/*
 * Writes the tree as text through a parent-first walk, one tab-separated line per item, indented
 * by 2 × (level − 1) spaces.
 */
#include "widgets/catalogue/CatalogueTreeText.h"

#include "widgets/catalogue/CatalogueTree.h"
#include "widgets/ui/UiTreeAdapter.h"

namespace quillmoor {
namespace {

std::string ItemLine(const UiTreeAdapter& adapter, int item) {
  const auto text = [&](const QString& column) { return adapter.itemText(item, column).toStdString(); };
  // Classified by IsCategoryItem, so an empty category still gets a C line.
  if (IsCategoryItem(adapter, item))
    return "C\t" + text(column::kCategoryName) + "\t" + text(column::kCategoryId);
  return "A\t" + text(column::kAtlasCode) + "\t" + text(column::kAtlasTitle) + "\t" +
         text(column::kAtlasFile) + "\t" + text(column::kAtlasId);
}

}  // namespace

std::string CatalogueTreeText(const UiTreeAdapter& adapter) {
  std::string lines;
  ForEachItem(adapter, [&](int item, int level) {
    // A level-3 item gets four spaces, a top item none.
    lines += std::string(static_cast<std::size_t>(2 * (level - 1)), ' ') + ItemLine(adapter, item) + "\n";
  });
  return lines;
}

}  // namespace quillmoor
