/*
 * Folds a text once for the catalogue filter and keeps each folded character's pinyin readings,
 * storing them only when at least one character has any. Utf16Range turns a range of code points
 * back into UTF-16 units of the Qt string, for highlighting.
 */
#include "util/FilterText.h"

#include "util/PinyinTable.h"
#include "util/TextFolding.h"

namespace quillmoor {

FilterText::FilterText(const QString& text) : folded_(FoldText(text)) {
  bool any = false;
  std::vector<std::span<const std::uint16_t>> readings(folded_.size());
  for (size_t i = 0; i < folded_.size(); ++i) {
    if (folded_[i] < 0x80) continue;  // ASCII never has a reading
    readings[i] = PinyinReadingsOf(folded_[i]);
    any = any || !readings[i].empty();
  }
  // Left empty when no character has a reading, so readingsAt then answers every position with no
  // readings.
  if (any) readings_ = std::move(readings);
}

std::span<const std::uint16_t> FilterText::readingsAt(int position) const {
  if (readings_.empty() || position < 0 || position >= size()) return {};
  return readings_[static_cast<size_t>(position)];
}

MatchRange Utf16Range(const QString& text, MatchRange codePoints) {
  MatchRange units;
  int point = 0;
  // Low surrogates are skipped so that a pair counts as one point, and the loop runs to size() so
  // that a range ending at the text's end is found. In "a😀b", the points {2, 1} give the units {3,
  // 1}.
  for (int unit = 0; unit <= text.size(); ++unit) {
    if (unit < text.size() && text[unit].isLowSurrogate()) continue;
    if (point == codePoints.start) units.start = unit;
    if (point == codePoints.start + codePoints.length) {
      units.length = unit - units.start;
      break;
    }
    ++point;
  }
  return units;
}

}  // namespace quillmoor
