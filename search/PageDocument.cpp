#include "search/PageDocument.h"

#include "search/SearchTerms.h"

namespace quillmoor {
namespace {

// Leaves room after each outline title, so that no phrase runs from one
// title into the next or into the first line of the page.
constexpr Xapian::termcount kTitleGap = 100;

}  // namespace

std::string AtlasTerm(const std::string& atlasId) { return "Q" + atlasId; }

Xapian::Document MakePageDocument(const IndexedAtlas& atlas, int page, const std::vector<std::string>& outlineTitles,
                                  const std::string& pageText) {
  Xapian::Document document;
  Xapian::TermGenerator generator = MakeTermGenerator();
  generator.set_document(document);
  std::string shownText;
  for (const std::string& title : outlineTitles) {
    generator.index_text(title);
    generator.increase_termpos(kTitleGap);
    shownText += title + "\n";
  }
  generator.index_text(pageText);
  document.add_boolean_term(AtlasTerm(atlas.id));
  document.add_value(kAtlasIdSlot, atlas.id);
  document.add_value(kAtlasCodeSlot, atlas.code);
  document.add_value(kAtlasTitleSlot, atlas.title);
  document.add_value(kPageSlot, std::to_string(page));
  document.set_data(shownText + pageText);
  return document;
}

}  // namespace quillmoor
