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
  bool operator()(const std::string& term) const override { return IsChinesePair(term); }
};

}  // namespace

Xapian::TermGenerator MakeTermGenerator() {
  static const DropCjkBigrams dropBigrams;
  Xapian::TermGenerator generator;
  generator.set_flags(Xapian::TermGenerator::FLAG_CJK_NGRAM);
  generator.set_stemming_strategy(Xapian::TermGenerator::STEM_NONE);
  generator.set_stopper(&dropBigrams);
  generator.set_stopper_strategy(Xapian::TermGenerator::STOP_ALL);
  return generator;
}

std::vector<std::string> PositionalTerms(const std::string& normalisedText) {
  Xapian::Document scratch;
  Xapian::TermGenerator generator = MakeTermGenerator();
  generator.set_document(scratch);
  generator.index_text(normalisedText);
  std::map<Xapian::termpos, std::string> byPosition;
  for (auto term = scratch.termlist_begin(); term != scratch.termlist_end(); ++term) {
    for (auto position = term.positionlist_begin(); position != term.positionlist_end(); ++position)
      byPosition[*position] = *term;
  }
  std::vector<std::string> terms;
  terms.reserve(byPosition.size());
  for (auto& [position, term] : byPosition) terms.push_back(std::move(term));
  return terms;
}

}  // namespace quillmoor
