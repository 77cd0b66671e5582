#include "search/SearchQuery.h"

#include "search/PageDocument.h"
#include "search/SearchTerms.h"
#include "text/ChineseCharacters.h"
#include "text/PageTextNormaliser.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string_view>

namespace quillmoor {
namespace {

// The word's terms as a phrase. Without positions in the index Xapian
// matches it as all of them; snippets still mark the word whole.
Xapian::Query WordQuery(const std::vector<std::string>& terms) {
  if (terms.size() == 1) return Xapian::Query(terms.front());
  return Xapian::Query(Xapian::Query::OP_PHRASE, terms.begin(), terms.end(),
                       static_cast<Xapian::termcount>(terms.size()));
}

std::set<Xapian::termpos> PositionsOf(const Xapian::Document& document, const std::string& term) {
  std::set<Xapian::termpos> positions;
  Xapian::TermIterator found = document.termlist_begin();
  found.skip_to(term);
  if (found == document.termlist_end() || *found != term) return positions;
  for (auto position = found.positionlist_begin(); position != found.positionlist_end(); ++position)
    positions.insert(*position);
  return positions;
}

// Whether the terms stand one after another somewhere in the document.
bool StandsTogether(const Xapian::Document& positioned, const std::vector<std::string>& terms) {
  std::vector<std::set<Xapian::termpos>> positions;
  positions.reserve(terms.size());
  for (const std::string& term : terms) positions.push_back(PositionsOf(positioned, term));
  for (const Xapian::termpos start : positions.front()) {
    bool together = true;
    for (size_t i = 1; together && i < terms.size(); ++i) together = positions[i].count(start + i) > 0;
    if (together) return true;
  }
  return false;
}

size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return lead >= 0xC0 ? 2 : 1;
}

bool IdeographsOnly(const std::string& word) {
  for (size_t i = 0; i < word.size(); i += 3)
    if (!IsCommonIdeographAt(word, i)) return false;
  return !word.empty();
}

bool IsAsciiAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The characters that are always terms of their own or parts of one: the
// ideographs and ASCII letters and digits. Every other character is left
// out, so two terms that stand together on the page stand together here.
std::string TermCharacters(const std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = std::min(Utf8Length(lead), text.size() - i);
    if (IsCommonIdeographAt(text, i) || IsAsciiAlnum(text[i])) kept.append(text, i, length);
    i += length;
  }
  return kept;
}

bool HasOwnEnds(const std::string& word) {
  if (word.empty()) return false;
  const bool startsWell = IsAsciiAlnum(word.front()) || IsCommonIdeographAt(word, 0);
  const bool endsWell = IsAsciiAlnum(word.back()) || (word.size() >= 3 && IsCommonIdeographAt(word, word.size() - 3));
  return startsWell && endsWell;
}

// Characters that always end a term, whatever stands around them: the
// generator joins neither across them nor through them (as it does with
// "." in "2.5", "+" in "c++" or "'" in "don't").
bool IsHardBreak(char c) {
  static constexpr std::string_view kBreaks = " \t\n\r()[]{}<>:;!?\"";
  return kBreaks.find(c) != std::string_view::npos;
}

bool BreaksBefore(const std::string& text, size_t at) {
  return at == 0 || IsHardBreak(text[at - 1]) || (at >= 3 && IsCommonIdeographAt(text, at - 3));
}

bool BreaksAfter(const std::string& text, size_t at) {
  return at == text.size() || IsHardBreak(text[at]) || IsCommonIdeographAt(text, at);
}

// The word written out on the page, with a break on either side, so that
// the page's terms there are the word's own.
bool WrittenOut(const std::string& text, const std::string& word) {
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    if (BreaksBefore(text, at) && BreaksAfter(text, at + word.size())) return true;
  return false;
}

}  // namespace

PageQuery::PageQuery(const std::string& text) {
  std::vector<Xapian::Query> wordQueries;
  for (const std::string& word : NormalisedQueryWords(text)) {
    std::vector<std::string> terms = PositionalTerms(word);
    if (terms.empty()) continue;
    wordQueries.push_back(WordQuery(terms));
    check_.words.push_back(Word{word, std::move(terms), TermCharacters(word), IdeographsOnly(word), HasOwnEnds(word)});
  }
  query_ = wordQueries.empty() ? Xapian::Query::MatchNothing
                               : Xapian::Query(Xapian::Query::OP_AND, wordQueries.begin(), wordQueries.end());
}

// Most pages are settled from their text alone: a word written out on the
// page is there, and one whose characters do not follow each other even
// with the spaces and marks between them left out is not. Only the rest
// have their terms placed again, which costs a hundred times more.
bool PageQuery::WordsStandTogether::operator()(const Xapian::Document& document) const {
  const auto isPhrase = [](const Word& word) { return word.terms.size() > 1; };
  if (std::none_of(words.begin(), words.end(), isPhrase)) return true;  // the query alone settles it
  const std::string data = document.get_data();
  std::optional<std::string> termCharacters;
  std::vector<const Word*> unsettled;
  for (const Word& word : words) {
    if (!isPhrase(word)) continue;
    if (word.ideographsOnly ? data.find(word.text) != std::string::npos : word.ownEnds && WrittenOut(data, word.text))
      continue;
    if (!termCharacters) termCharacters = TermCharacters(data);
    if (termCharacters->find(word.termCharacters) == std::string::npos) return false;
    unsettled.push_back(&word);
  }
  if (unsettled.empty()) return true;
  const Xapian::Document positioned = PageTermPositions(document, data);
  return std::all_of(unsettled.begin(), unsettled.end(),
                     [&](const Word* word) { return StandsTogether(positioned, word->terms); });
}

}  // namespace quillmoor
