#pragma once
// One page of an atlas as an index document: the outline titles that point
// to it and its text, both searchable; the page text kept for snippets; the
// atlas's code, title and id and the page number as values.

#include "search/IndexedAtlas.h"

#include <xapian.h>

#include <string>
#include <string_view>
#include <vector>

namespace quillmoor {

// Value slots of a page document.
inline constexpr Xapian::valueno kAtlasIdSlot = 0;
inline constexpr Xapian::valueno kAtlasCodeSlot = 1;
inline constexpr Xapian::valueno kAtlasTitleSlot = 2;
inline constexpr Xapian::valueno kPageSlot = 3;
// How many lines at the head of the document data are outline titles.
inline constexpr Xapian::valueno kTitleCountSlot = 4;

// The boolean term every page of an atlas carries, to replace them together.
std::string AtlasTerm(const std::string& atlasId);

// `outlineTitles` and `pageText` are normalised already (see
// NormalisePageText). Its terms carry no positions: they would make most of
// the index, and PageTermPositions gives them back for the pages a search
// finds.
Xapian::Document MakePageDocument(const IndexedAtlas& atlas, int page, const std::vector<std::string>& outlineTitles,
                                  const std::string& pageText);

// A stored page document's data (`storedData`, read once by the caller)
// parted into the outline titles at its head and the page text after them.
struct StoredPage {
  std::vector<std::string_view> outlineTitles;
  std::string_view pageText;
};
StoredPage PartStoredPage(const Xapian::Document& stored, const std::string& storedData);

// The terms of a stored page document with their positions, generated again
// from its data (`storedData`, read once by the caller) as MakePageDocument
// would have placed them.
Xapian::Document PageTermPositions(const Xapian::Document& stored, const std::string& storedData);

}  // namespace quillmoor
