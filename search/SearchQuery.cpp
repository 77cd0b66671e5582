#include "search/SearchQuery.h"

#include "search/SearchTerms.h"
#include "util/PageTextNormaliser.h"

#include <vector>

namespace quillmoor {
namespace {

// The word's terms next to each other and in order.
Xapian::Query WordQuery(const std::vector<std::string>& terms) {
  if (terms.size() == 1) return Xapian::Query(terms.front());
  return Xapian::Query(Xapian::Query::OP_PHRASE, terms.begin(), terms.end(),
                       static_cast<Xapian::termcount>(terms.size()));
}

}  // namespace

Xapian::Query BuildSearchQuery(const std::string& text) {
  std::vector<Xapian::Query> wordQueries;
  for (const std::string& word : NormalisedQueryWords(text)) {
    const std::vector<std::string> terms = PositionalTerms(word);
    if (!terms.empty()) wordQueries.push_back(WordQuery(terms));
  }
  if (wordQueries.empty()) return Xapian::Query::MatchNothing;
  return Xapian::Query(Xapian::Query::OP_AND, wordQueries.begin(), wordQueries.end());
}

}  // namespace quillmoor
