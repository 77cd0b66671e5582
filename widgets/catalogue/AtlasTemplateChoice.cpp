#include "widgets/catalogue/AtlasTemplateChoice.h"

#include "catalogue/Catalogue.h"
#include "widgets/catalogue/CatalogueTree.h"

namespace quillmoor {

UiItemDelegate::Chooser AtlasTemplateChooser(const CatalogueTree& catalogue,
                                             UiItemDelegate::TemplatePtr withFile,
                                             UiItemDelegate::TemplatePtr withoutFile) {
  return [&catalogue, withFile, withoutFile](int item) -> UiItemDelegate::TemplatePtr {
    // An empty category is a leaf too, but it keeps the category look: the
    // atlas templates would show it without its name.
    const CatalogueAtlas* atlas = catalogue.atlasOfItem(item);
    if (!atlas) return nullptr;
    return atlas->hasRecordedFile() || !withoutFile ? withFile : withoutFile;
  };
}

}  // namespace quillmoor
