#include "catalogue/AtlasSeries.h"

#include "text/TextFolding.h"

#include <QRegularExpression>

namespace quillmoor {
namespace {

constexpr int kFirstYearOfLastCentury = 50;

// Folded, without spaces, with ASCII letters in capitals, as series are
// written; other letters stay as they are and name no series.
QString CanonicalCode(const QString& code) {
  std::u32string canonical;
  for (char32_t c : FoldText(code)) {
    if (IsQuerySpace(c)) continue;
    canonical += c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
  }
  return QString::fromStdU32String(canonical);
}

int FourDigitYear(int twoDigits) { return twoDigits >= kFirstYearOfLastCentury ? 1900 + twoDigits : 2000 + twoDigits; }

}  // namespace

std::optional<AtlasSeriesCode> ParseAtlasSeries(const QString& code) {
  // ASCII classes only: a digit of another script is no year.
  static const QRegularExpression kPattern(QStringLiteral("^([0-9]{2})([A-Z]+[0-9][A-Z0-9]*(?:-[A-Z0-9]+)*)$"));
  const QRegularExpressionMatch match = kPattern.match(CanonicalCode(code));
  if (!match.hasMatch()) return std::nullopt;
  return AtlasSeriesCode{FourDigitYear(match.captured(1).toInt()), match.captured(2).toStdString()};
}

}  // namespace quillmoor
