/*
 * Builds the index document for one atlas page and reads it back. MakePageDocument generates terms
 * from the outline titles and then the page text, without positions. It stores the titles, each
 * ended by a newline, ahead of the page text as the document data, and keeps the title count in a
 * value slot. PartStoredPage uses that count to split the data again. PageTermPositions runs the
 * parts through the same AddPageTerms with positions, so the terms land where a positional
 * indexing would have put them.
 */
#include "search/PageDocument.h"

#include "search/SearchTerms.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace quillmoor {
namespace {

// Leaves room after each outline title, so that no phrase runs from one
// title into the next or into the first line of the page.
constexpr Xapian::termcount kTitleGap = 100;

// Each title apart, then the page text.
template <typename Titles>
void AddPageTerms(Xapian::TermGenerator& generator, const Titles& titles, std::string_view pageText,
                  bool withPositions) {
  for (const auto& title : titles) {
    IndexText(generator, title, withPositions);
    // The gap only matters when positions are kept; without them, term positions are not stored.
    if (withPositions) generator.increase_termpos(kTitleGap);
  }
  IndexText(generator, pageText, withPositions);
}

}  // namespace

std::string AtlasTerm(const std::string& atlasId) { return "Q" + atlasId; }

Xapian::Document MakePageDocument(const IndexedAtlas& atlas, int page, const std::vector<std::string>& outlineTitles,
                                  const std::string& pageText) {
  Xapian::Document document;
  Xapian::TermGenerator generator = MakeTermGenerator();
  generator.set_document(document);
  AddPageTerms(generator, outlineTitles, pageText, false);
  std::string shownText;
  // The newline after every title is what PartStoredPage splits on, and kTitleCountSlot says how
  // many to take.
  for (const std::string& title : outlineTitles) shownText += title + "\n";
  document.add_boolean_term(AtlasTerm(atlas.id));
  document.add_value(kAtlasIdSlot, atlas.id);
  document.add_value(kAtlasCodeSlot, atlas.code);
  document.add_value(kAtlasTitleSlot, atlas.title);
  document.add_value(kPageSlot, std::to_string(page));
  document.add_value(kTitleCountSlot, std::to_string(outlineTitles.size()));
  document.set_data(shownText + pageText);
  return document;
}

StoredPage PartStoredPage(const Xapian::Document& stored, const std::string& data) {
  // An empty or non-numeric slot gives 0, so the whole data is read as page text.
  const size_t titleCount = std::strtoul(stored.get_value(kTitleCountSlot).c_str(), nullptr, 10);
  StoredPage parted;
  size_t textStart = 0;
  while (parted.outlineTitles.size() < titleCount) {
    const size_t end = data.find('\n', textStart);
    // With fewer newlines than the count, the titles found so far are kept and the rest is page
    // text.
    if (end == std::string::npos) break;
    parted.outlineTitles.emplace_back(data.data() + textStart, end - textStart);
    textStart = end + 1;
  }
  // Example: data "A\nB\ntext" with count 2 gives the titles "A" and "B" and the text "text". All
  // views point into `data`, which must outlive the result.
  parted.pageText = std::string_view(data).substr(std::min(textStart, data.size()));
  return parted;
}

Xapian::Document PageTermPositions(const Xapian::Document& stored, const std::string& data) {
  const StoredPage parted = PartStoredPage(stored, data);
  Xapian::Document positioned;
  Xapian::TermGenerator generator = MakeTermGenerator();
  generator.set_document(positioned);
  AddPageTerms(generator, parted.outlineTitles, parted.pageText, true);
  return positioned;
}

}  // namespace quillmoor
