/*
 * Writes the whole catalogue as tab-separated text, one line per entry in tree order, indented by
 * tree depth.
 */
#include "catalogue/CatalogueTreeText.h"

#include "catalogue/AtlasCodeMark.h"
#include "catalogue/Catalogue.h"

namespace quillmoor {
namespace {

std::string EntryLine(const Catalogue& catalogue, int entry) {
  if (const CatalogueAtlas* atlas = catalogue.atlas(entry))
    return "A\t" + MarkedAtlasCode(*atlas) + "\t" + atlas->title + "\t" + atlas->file + "\t" + atlas->id;
  // Any entry that is not an atlas is taken to be a category.
  const CatalogueCategory& category = *catalogue.category(entry);
  return "C\t" + category.name + "\t" + category.id;
}

}  // namespace

std::string CatalogueTreeText(const Catalogue& catalogue) {
  std::string lines;
  for (int entry : catalogue.treeOrder()) {
    // Depth 1 gets no indent; depth 3, for example, gets 4 spaces.
    const auto indent = static_cast<std::size_t>(2 * (catalogue.depthOf(entry) - 1));
    lines += std::string(indent, ' ') + EntryLine(catalogue, entry) + "\n";
  }
  return lines;
}

}  // namespace quillmoor
