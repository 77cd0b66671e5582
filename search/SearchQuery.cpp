#include "search/SearchQuery.h"

#include "search/PageDocument.h"
#include "search/PageTermText.h"
#include "search/SearchTerms.h"
#include "text/ChineseCharacters.h"
#include "text/PageTextNormaliser.h"

#include <algorithm>
#include <set>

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

bool IdeographsOnly(const std::string& word) {
  for (size_t i = 0; i < word.size(); i += 3)
    if (!IsCommonIdeographAt(word, i)) return false;
  return !word.empty();
}

// Whether the word's last term may also begin a longer one: it is Latin
// letters or digits, not Chinese, whose n-grams are matched as they are.
bool LastTermMayBegin(const std::vector<std::string>& terms) {
  return !IsChineseCharacter(*Xapian::Utf8Iterator(terms.back()));
}

}  // namespace

PageQuery::PageQuery(const std::string& text) {
  for (const std::string& word : NormalisedQueryWords(text)) {
    std::vector<std::string> terms = PositionalTerms(word);
    if (terms.empty()) continue;
    const bool mayBegin = LastTermMayBegin(terms);
    words_.push_back(
        Word{word, std::move(terms), TermSketch(word), IdeographsOnly(word), EndsInWordCharacters(word), mayBegin});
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
// page as whole terms is there, and one whose sketch the page's sketch
// lacks is not. Only the rest have their terms placed again, which costs a
// hundred times more.
bool PageQuery::WordsStandTogether::operator()(const Xapian::Document& document) const {
  const auto isPhrase = [](const Word& word) { return word.terms.size() > 1; };
  if (std::none_of(words_.begin(), words_.end(), isPhrase)) return true;  // the query alone settles it
  const std::string data = document.get_data();
  std::optional<std::string> sketch;
  std::vector<const Word*> unsettled;
  for (const Word& word : words_) {
    if (!isPhrase(word)) continue;
    const bool mayBegin = lastTermMayBegin(word);
    const bool found = word.ideographsOnly ? data.find(word.text) != std::string::npos
                                           : word.wordEnds && WrittenOutAsTerms(data, word.text, mayBegin);
    if (found) continue;
    if (!sketch) sketch = "|" + TermSketch(data) + "|";
    if (sketch->find("|" + word.sketch + (mayBegin ? "" : "|")) == std::string::npos) return false;
    unsettled.push_back(&word);
  }
  if (unsettled.empty()) return true;
  const Xapian::Document positioned = PageTermPositions(document, data);
  return std::all_of(unsettled.begin(), unsettled.end(), [&](const Word* word) {
    return StandsTogether(positioned, word->terms, lastTermMayBegin(*word));
  });
}

}  // namespace quillmoor
