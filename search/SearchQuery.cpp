#include "search/SearchQuery.h"

#include "search/PageDocument.h"
#include "search/SearchTerms.h"
#include "text/ChineseCharacters.h"
#include "text/PageTextNormaliser.h"

#include <algorithm>
#include <cctype>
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

// The word's terms, the last one also as the beginning of longer terms.
Xapian::Query BeginningWordQuery(const std::vector<std::string>& terms) {
  std::vector<Xapian::Query> parts(terms.begin(), terms.end() - 1);
  parts.emplace_back(Xapian::Query::OP_WILDCARD, terms.back());
  return Xapian::Query(Xapian::Query::OP_AND, parts.begin(), parts.end());
}

Xapian::Query AllOf(const std::vector<Xapian::Query>& queries) {
  return Xapian::Query(Xapian::Query::OP_AND, queries.begin(), queries.end());
}

// MSet::snippet reads the stored text with Xapian's own word splitting, in
// which "HRB400" is one word: the words of the query split that way, each
// as the beginning of a word, let it mark such matches too. Weighted
// nothing, they change neither which pages match nor their order.
Xapian::Query WithSnippetHints(const Xapian::Query& query, const std::vector<std::string>& words) {
  std::vector<Xapian::Query> hints;
  for (const std::string& word : words) {
    for (const std::string& term : UnsplitTerms(word))
      if (!IsChineseCharacter(*Xapian::Utf8Iterator(term)))
        hints.emplace_back(Xapian::Query::OP_WILDCARD, term);
  }
  if (hints.empty()) return query;
  const Xapian::Query unweighted(Xapian::Query::OP_SCALE_WEIGHT,
                                 Xapian::Query(Xapian::Query::OP_OR, hints.begin(), hints.end()), 0.0);
  return Xapian::Query(Xapian::Query::OP_AND_MAYBE, query, unweighted);
}

// The positions of every term of the document that `matches` accepts,
// looked for from `first` on in term order.
template <typename Accept>
std::set<Xapian::termpos> PositionsOfTerms(const Xapian::Document& document, const std::string& first,
                                           Accept matches) {
  std::set<Xapian::termpos> positions;
  Xapian::TermIterator term = document.termlist_begin();
  for (term.skip_to(first); term != document.termlist_end() && matches(*term); ++term) {
    for (auto position = term.positionlist_begin(); position != term.positionlist_end(); ++position)
      positions.insert(*position);
  }
  return positions;
}

std::set<Xapian::termpos> PositionsOf(const Xapian::Document& document, const std::string& term,
                                      bool orBeginningOfOne) {
  if (orBeginningOfOne) {
    return PositionsOfTerms(document, term,
                            [&](const std::string& found) { return found.compare(0, term.size(), term) == 0; });
  }
  return PositionsOfTerms(document, term, [&](const std::string& found) { return found == term; });
}

// Whether the terms stand one after another somewhere in the document, the
// last one perhaps only the beginning of a longer term.
bool StandsTogether(const Xapian::Document& positioned, const std::vector<std::string>& terms, bool lastMayBegin) {
  std::vector<std::set<Xapian::termpos>> positions;
  positions.reserve(terms.size());
  for (size_t i = 0; i < terms.size(); ++i)
    positions.push_back(PositionsOf(positioned, terms[i], lastMayBegin && i + 1 == terms.size()));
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

// Whether the word's last term may also begin a longer one: it is Latin
// letters or digits, not Chinese, whose n-grams are matched as they are.
bool LastTermMayBegin(const std::vector<std::string>& terms) {
  return !IsChineseCharacter(*Xapian::Utf8Iterator(terms.back()));
}

// Characters that always end a term, whatever stands around them: the
// generator joins neither across them nor through them (as it does with
// "." in "2.5" or "," in "1,000").
bool IsHardBreak(char c) {
  static constexpr std::string_view kBreaks = " \t\n\r()[]{}<>:;!?\"";
  return kBreaks.find(c) != std::string_view::npos;
}

unsigned CharacterAt(std::string_view text, size_t at) {
  return *Xapian::Utf8Iterator(text.data() + at, text.size() - at);
}

unsigned CharacterBefore(std::string_view text, size_t at) {
  size_t start = at - 1;
  while (start > 0 && at - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  return CharacterAt(text.substr(0, at), start);
}

// Whether a term of the page begins or ends at byte `at` (0 < at < size),
// for the characters on either side alone.
bool SplitsAt(std::string_view text, size_t at) {
  return IsHardBreak(text[at - 1]) || IsHardBreak(text[at]) || (at >= 3 && IsCommonIdeographAt(text, at - 3)) ||
         IsCommonIdeographAt(text, at) || SplitsBetween(CharacterBefore(text, at), CharacterAt(text, at));
}

// The word written out on the page with a break before it and, unless its
// last term may begin a longer one, after it: the page's terms there are
// the word's own.
bool WrittenOut(const std::string& text, const std::string& word, bool lastMayBegin) {
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const size_t end = at + word.size();
    if ((at == 0 || SplitsAt(text, at)) && (lastMayBegin || end == text.size() || SplitsAt(text, end))) return true;
  }
  return false;
}

}  // namespace

PageQuery::PageQuery(const std::string& text) {
  for (const std::string& word : NormalisedQueryWords(text)) {
    std::vector<std::string> terms = PositionalTerms(word);
    if (terms.empty()) continue;
    const bool mayBegin = LastTermMayBegin(terms);
    words_.push_back(
        Word{word, std::move(terms), TermCharacters(word), IdeographsOnly(word), HasOwnEnds(word), mayBegin});
  }
  if (words_.empty()) {
    exactQuery_ = Xapian::Query::MatchNothing;
    return;
  }
  std::vector<Xapian::Query> exactWords, beginningWords;
  std::vector<std::string> texts;
  for (const Word& word : words_) {
    exactWords.push_back(WordQuery(word.terms));
    beginningWords.push_back(word.mayBegin ? BeginningWordQuery(word.terms) : WordQuery(word.terms));
    texts.push_back(word.text);
  }
  exactQuery_ = WithSnippetHints(AllOf(exactWords), texts);
  const bool anyMayBegin = std::any_of(words_.begin(), words_.end(), [](const Word& word) { return word.mayBegin; });
  if (anyMayBegin) beginningsQuery_ = WithSnippetHints(AllOf(beginningWords), texts);
}

std::optional<PageQuery::Match> PageQuery::beginnings() const {
  if (beginningsQuery_.empty()) return std::nullopt;
  return Match{beginningsQuery_, &beginningsCheck_};
}

// Most pages are settled from their text alone: a word written out on the
// page is there, and one whose characters do not follow each other even
// with the spaces and marks between them left out is not. Only the rest
// have their terms placed again, which costs a hundred times more.
bool PageQuery::WordsStandTogether::operator()(const Xapian::Document& document) const {
  const auto isPhrase = [](const Word& word) { return word.terms.size() > 1; };
  if (std::none_of(words_.begin(), words_.end(), isPhrase)) return true;  // the query alone settles it
  const std::string data = document.get_data();
  std::optional<std::string> termCharacters;
  std::vector<const Word*> unsettled;
  for (const Word& word : words_) {
    if (!isPhrase(word)) continue;
    const bool found = word.ideographsOnly ? data.find(word.text) != std::string::npos
                                           : word.ownEnds && WrittenOut(data, word.text, lastTermMayBegin(word));
    if (found) continue;
    if (!termCharacters) termCharacters = TermCharacters(data);
    if (termCharacters->find(word.termCharacters) == std::string::npos) return false;
    unsettled.push_back(&word);
  }
  if (unsettled.empty()) return true;
  const Xapian::Document positioned = PageTermPositions(document, data);
  return std::all_of(unsettled.begin(), unsettled.end(), [&](const Word* word) {
    return StandsTogether(positioned, word->terms, lastTermMayBegin(*word));
  });
}

}  // namespace quillmoor
