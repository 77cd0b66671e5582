#pragma once
// Where a query occurs on one page: every occurrence of each of its words
// in the page's normalised text, traced back to the boxes of the
// characters on the page. A page matches only when all words occur on it;
// a word is found wherever it stands, inside longer words too, since
// engineers type the start of a grade or a code ("HRB" for "HRB400").

#include "document/PdfPageText.h"
#include "text/PageTextNormaliser.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <string>
#include <vector>

namespace quillmoor {

// One occurrence of a word: a box per line of the page it spans, as
// fractions of the page.
struct FindHit {
  QList<QRectF> areas;
};

// The words of a query, normalised (see NormalisedQueryWords); words of
// punctuation alone are left out, as the index has no terms for them.
using FindWords = std::vector<QString>;
FindWords FindWordsOf(const std::string& query);

// The occurrences in reading order; none when a word is missing or there
// are no words.
std::vector<FindHit> FindOnPage(const std::vector<PdfPlacedChar>& characters, const FindWords& words);
// The same over the page's text already folded from `characters`.
std::vector<FindHit> FindInTraced(const std::vector<PdfPlacedChar>& characters, const TracedText& traced,
                                  const FindWords& words);

// Whether every word stands in the folded `text`.
bool HasEveryWord(const QString& text, const FindWords& words);

}  // namespace quillmoor
