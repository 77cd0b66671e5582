#include "search/SearchQuery.h"

#include "search/SearchTerms.h"
#include "util/PageTextNormaliser.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace quillmoor {
namespace {

// The user's words: split before normalising, which would join words of
// Chinese separated by a space.
std::vector<std::string> QueryWords(const std::string& text) {
  std::vector<std::string> words;
  const QStringList pieces = QString::fromStdString(text).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (const QString& piece : pieces) words.push_back(NormalisePageText(piece.toStdString()));
  return words;
}

// The word's terms next to each other and in order.
Xapian::Query WordQuery(const std::vector<std::string>& terms) {
  if (terms.size() == 1) return Xapian::Query(terms.front());
  return Xapian::Query(Xapian::Query::OP_PHRASE, terms.begin(), terms.end(),
                       static_cast<Xapian::termcount>(terms.size()));
}

}  // namespace

Xapian::Query BuildSearchQuery(const std::string& text) {
  std::vector<Xapian::Query> wordQueries;
  for (const std::string& word : QueryWords(text)) {
    const std::vector<std::string> terms = PositionalTerms(word);
    if (!terms.empty()) wordQueries.push_back(WordQuery(terms));
  }
  if (wordQueries.empty()) return Xapian::Query::MatchNothing;
  return Xapian::Query(Xapian::Query::OP_AND, wordQueries.begin(), wordQueries.end());
}

}  // namespace quillmoor
