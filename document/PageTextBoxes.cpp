/*
 * Turns a run of placed characters into highlight boxes: LineBoxesOf walks the run, starts a new
 * box after each newline character and grows the current box by union with each later character's
 * box, while CharactersOf gives the plain text whose indices the run is measured in.
 */
#include "document/PageTextBoxes.h"

#include <algorithm>

namespace quillmoor {
namespace {

// Empty only when both sides are zero or less, so a zero-width character with height still widens
// its line.
bool IsEmpty(const PdfPageBox& box) { return box.width <= 0 && box.height <= 0; }

PdfPageBox United(const PdfPageBox& a, const PdfPageBox& b) {
  const double left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const double right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

}  // namespace

std::u32string CharactersOf(const std::vector<PdfPlacedChar>& characters) {
  std::u32string text;
  text.reserve(characters.size());
  for (const PdfPlacedChar& placed : characters) text += placed.c;
  return text;
}

std::vector<PdfPageBox> LineBoxesOf(const std::vector<PdfPlacedChar>& characters, int begin, int end) {
  const int size = static_cast<int>(characters.size());
  begin = std::clamp(begin, 0, size);
  // A reversed run such as begin 5, end 2 clamps end up to 5 and gives no box.
  end = std::clamp(end, begin, size);
  std::vector<PdfPageBox> boxes;
  bool newLine = true;
  for (int i = begin; i < end; ++i) {
    const PdfPlacedChar& placed = characters[static_cast<size_t>(i)];
    if (placed.c == U'\n') {
      newLine = true;
      continue;
    }
    if (IsEmpty(placed.box)) continue;
    if (newLine) boxes.push_back(placed.box);
    else boxes.back() = United(boxes.back(), placed.box);
    newLine = false;
  }
  return boxes;
}

}  // namespace quillmoor
