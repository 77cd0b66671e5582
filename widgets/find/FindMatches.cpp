/*
 * Finds where a query's words stand on one page: each word is searched in the page's normalised
 * text, and every occurrence is traced back through `traced.source` to the characters it came
 * from, then turned into one box per line. Occurrences of all words are gathered by their position
 * in the text, so the hits come out in reading order; one missing word empties the whole result.
 */
#include "widgets/find/FindMatches.h"


#include <algorithm>
#include <map>

namespace quillmoor {
namespace {

// A occurrence's characters, one box per line: the boxes of characters on
// the same line are joined.
FindHit HitOver(const std::vector<PdfPlacedChar>& characters, const TracedText& traced, qsizetype start,
                qsizetype length) {
  FindHit hit;
  int previous = -1;
  // Several consecutive text units can trace back to the same character; that character's box is
  // added only once.
  for (qsizetype unit = start; unit < start + length; ++unit) {
    const int index = traced.source[unit];
    if (index == previous) continue;
    // A '\n' among the characters from the previous one up to this one starts a new box. For
    // example, with characters 5 and 6 on one line, a '\n' at 7 and character 8 next, the result
    // is two areas.
    const bool lineBreakBetween =
        previous >= 0 && std::any_of(characters.begin() + previous, characters.begin() + index,
                                     [](const PdfPlacedChar& ch) { return ch.c == U'\n'; });
    const PdfPageBox& placed = characters[index].box;
    const QRectF box(placed.x, placed.y, placed.width, placed.height);
    // The first character, or the first one after a line break, opens a box; each later one on the
    // same line widens the last box.
    if (hit.areas.isEmpty() || lineBreakBetween)
      hit.areas.append(box);
    else
      hit.areas.last() = hit.areas.last().united(box);
    previous = index;
  }
  return hit;
}

}  // namespace

// The index keeps no punctuation, so a word of punctuation alone finds
// nothing there; here it is left out the same way.
FindWords FindWordsOf(const std::string& query) {
  FindWords words;
  for (const std::string& normalised : NormalisedQueryWords(query)) {
    const QString word = QString::fromStdString(normalised);
    // A word is kept only if it has at least one letter or digit, so "-" is dropped and "M-20" is
    // kept.
    if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetterOrNumber(); })) words.push_back(word);
  }
  return words;
}

std::vector<FindHit> FindOnPage(const std::vector<PdfPlacedChar>& characters, const FindWords& words) {
  if (words.empty()) return {};
  std::vector<char32_t> codes;
  codes.reserve(characters.size());
  for (const PdfPlacedChar& ch : characters) codes.push_back(ch.c);
  return FindInTraced(characters, NormaliseTraced(codes), words);
}

bool HasEveryWord(const QString& text, const FindWords& words) {
  return std::all_of(words.begin(), words.end(), [&text](const QString& word) { return text.contains(word); });
}

std::vector<FindHit> FindInTraced(const std::vector<PdfPlacedChar>& characters, const TracedText& traced,
                                  const FindWords& words) {
  if (words.empty()) return {};
  // try_emplace keeps the first hit at a position, so two words starting at the same place give
  // one hit.
  std::map<qsizetype, FindHit> byPosition;  // reading order, whatever the word order
  for (const QString& word : words) {
    qsizetype at = traced.text.indexOf(word);
    // A word absent from the page fails the whole page, even when the other words occur on it.
    if (at < 0) return {};
    // The next search starts past the end of this occurrence, so overlapping occurrences are not
    // reported: "aa" in "aaa" is found once, at 0.
    for (; at >= 0; at = traced.text.indexOf(word, at + word.size()))
      byPosition.try_emplace(at, HitOver(characters, traced, at, word.size()));
  }
  std::vector<FindHit> hits;
  hits.reserve(byPosition.size());
  for (auto& [position, hit] : byPosition) hits.push_back(std::move(hit));
  return hits;
}

}  // namespace quillmoor
