/*
 * Turns normalised text into Xapian terms the same way for pages and for queries.
 * MakeTermGenerator uses CJK n-grams without stemming, and a stopper drops the pairs it generates,
 * so single characters remain. IndexText first puts a space wherever SplitsBetween says, so
 * "HRB400" becomes the terms of "HRB" and "400". PositionalTerms runs a query word through that
 * same path and reads its terms back in position order. UnsplitTerms skips the splitting and gives
 * Xapian's own word division.
 */
#include "search/SearchTerms.h"

#include "text/ChineseCharacters.h"

#include <map>

namespace quillmoor {
namespace {

// Queries match Chinese as a phrase of single characters (positions say
// they are contiguous), so the bigrams the generator adds beside them
// would only make the index larger.
class DropCjkBigrams : public Xapian::Stopper {
 public:
  // Any term accepted here is left out of the document, because MakeTermGenerator sets STOP_ALL.
  bool operator()(const std::string& term) const override { return IsChinesePair(term); }
};

enum class CharacterKind { Space, Letter, Other };

CharacterKind KindOf(unsigned c) {
  if (c < 0x80) {
    // OR-ing 0x20 folds ASCII upper case onto lower, so one range test covers both: 'A' (0x41)
    // becomes 'a' (0x61). Digits and punctuation fall to Other.
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return CharacterKind::Letter;
    return c <= ' ' ? CharacterKind::Space : CharacterKind::Other;
  }
  if (Xapian::Unicode::is_whitespace(c)) return CharacterKind::Space;
  // Non-letter categories, decimal digits included, are Other, so a digit next to a letter is
  // split from it.
  switch (Xapian::Unicode::get_category(c)) {
    case Xapian::Unicode::UPPERCASE_LETTER:
    case Xapian::Unicode::LOWERCASE_LETTER:
    case Xapian::Unicode::TITLECASE_LETTER:
    case Xapian::Unicode::MODIFIER_LETTER:
    case Xapian::Unicode::OTHER_LETTER:
    case Xapian::Unicode::NON_SPACING_MARK:  // accents stay with their letter
    case Xapian::Unicode::ENCLOSING_MARK:
    case Xapian::Unicode::COMBINING_SPACING_MARK:
      return CharacterKind::Letter;
    default:
      return CharacterKind::Other;
  }
}

// The text with a space wherever SplitsBetween says.
std::string SplitText(std::string_view text) {
  std::string split;
  split.reserve(text.size() + text.size() / 8);
  // Starting from a space means no space is put before the first character.
  unsigned before = ' ';
  size_t start = 0;
  for (Xapian::Utf8Iterator it(text.data(), text.size()); it != Xapian::Utf8Iterator();) {
    const unsigned c = *it;
    ++it;
    // The end is worked out from the bytes left, so a multi-byte character is copied whole.
    const size_t end = text.size() - it.left();
    if (SplitsBetween(before, c)) split += ' ';
    split.append(text, start, end - start);
    before = c;
    start = end;
  }
  return split;
}

// The positional terms of a document, in the order they stand.
std::vector<std::string> TermsInOrder(const Xapian::Document& document) {
  std::map<Xapian::termpos, std::string> byPosition;
  for (auto term = document.termlist_begin(); term != document.termlist_end(); ++term) {
    for (auto position = term.positionlist_begin(); position != term.positionlist_end(); ++position)
      byPosition[*position] = *term;
  }
  std::vector<std::string> terms;
  terms.reserve(byPosition.size());
  for (auto& [position, term] : byPosition) terms.push_back(std::move(term));
  return terms;
}

}  // namespace

Xapian::TermGenerator MakeTermGenerator() {
  // Static, so the stopper outlives every generator that keeps a pointer to it.
  static const DropCjkBigrams dropBigrams;
  Xapian::TermGenerator generator;
  generator.set_flags(Xapian::TermGenerator::FLAG_CJK_NGRAM);
  generator.set_stemming_strategy(Xapian::TermGenerator::STEM_NONE);
  generator.set_stopper(&dropBigrams);
  generator.set_stopper_strategy(Xapian::TermGenerator::STOP_ALL);
  return generator;
}

bool SplitsBetween(unsigned before, unsigned after) {
  const CharacterKind a = KindOf(before);
  const CharacterKind b = KindOf(after);
  // A split happens only between two non-space characters where exactly one is a letter. "B4"
  // splits, while "4." and "ab" do not.
  return a != CharacterKind::Space && b != CharacterKind::Space &&
         (a == CharacterKind::Letter) != (b == CharacterKind::Letter);
}

void IndexText(Xapian::TermGenerator& generator, std::string_view normalisedText, bool withPositions) {
  const std::string split = SplitText(normalisedText);
  // Pages are stored without positions; positions are kept for query words and for
  // PageTermPositions.
  if (withPositions)
    generator.index_text(split);
  else
    generator.index_text_without_positions(split);
}

std::vector<std::string> PositionalTerms(const std::string& normalisedText) {
  Xapian::Document scratch;
  Xapian::TermGenerator generator = MakeTermGenerator();
  generator.set_document(scratch);
  // Positions are needed here because TermsInOrder reads the order from them.
  IndexText(generator, normalisedText, true);
  return TermsInOrder(scratch);
}

std::vector<std::string> UnsplitTerms(const std::string& normalisedText) {
  Xapian::Document scratch;
  Xapian::TermGenerator generator = MakeTermGenerator();
  generator.set_document(scratch);
  // No SplitText here, so "HRB400" stays one term, as in the word splitting MSet::snippet applies.
  generator.index_text(normalisedText);
  return TermsInOrder(scratch);
}

}  // namespace quillmoor
