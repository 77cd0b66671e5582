#include "search/SearchTerms.h"

#include <map>

namespace quillmoor {

Xapian::TermGenerator MakeTermGenerator() {
  Xapian::TermGenerator generator;
  generator.set_flags(Xapian::TermGenerator::FLAG_CJK_NGRAM);
  generator.set_stemming_strategy(Xapian::TermGenerator::STEM_NONE);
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
