#pragma once
// Where a run of a page's characters lies: the boxes of its characters
// joined line by line, as a link or a highlight over them is drawn.

#include "document/PdfPageText.h"

#include <string>
#include <vector>

namespace quillmoor {

// The characters alone, in reading order: the text whose indices name the
// runs below (as FindAtlasReferences gives them).
std::u32string CharactersOf(const std::vector<PdfPlacedChar>& characters);

// One box per line the characters [begin, end) of `characters` (from
// PdfPageText::pageCharacters) cover, in reading order. Indices outside the
// characters are cut to them; an empty run has no box.
std::vector<PdfPageBox> LineBoxesOf(const std::vector<PdfPlacedChar>& characters, int begin, int end);

}  // namespace quillmoor
