/*
 * Installs a tagger on the tree's item delegate that returns the tag only for the code column of
 * an atlas with a newer edition, and an empty string everywhere else.
 */
#include "widgets/catalogue/OlderEditionTag.h"

#include "widgets/catalogue/CatalogueTree.h"
#include "widgets/ui/UiItemDelegate.h"

#include <QTreeView>

namespace quillmoor {

void TagOlderEditions(QTreeView* tree, const CatalogueTree& catalogue) {
  if (!tree) return;
  UiItemDelegate::of(tree)->setTagger([&catalogue](int item, const QString& column) {
    if (column != column::kAtlasCode || catalogue.newerEditionOfItem(item).empty()) return QString();
    return QString::fromUtf8(kOlderEditionTag);
  });
}

}  // namespace quillmoor
