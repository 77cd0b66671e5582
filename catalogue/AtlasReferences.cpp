#include "catalogue/AtlasReferences.h"

#include "catalogue/AtlasSeries.h"
#include "text/TextFolding.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>

namespace quillmoor {
namespace {

// Dashes a PDF's text layer gives for the hyphen of a code; the full-width
// one folds to '-' already.
bool IsCodeDash(char32_t c) { return (c >= 0x2010 && c <= 0x2013) || c == 0x2212; }

// What a broken text layer may give in place of a character stays one
// character, matching nothing.
char32_t Searchable(char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
  return IsCodeDash(c) ? U'-' : FoldCharacter(c);
}

// The characters folded (full-width forms to ASCII, case to lower, dashes to
// '-'), with the UTF-16 unit each character starts at, so that a match maps
// back to characters. One character in, one character out.
struct SearchableText {
  QString text;
  std::vector<int> unitStart;  // by character, then the text's length

  explicit SearchableText(std::u32string_view characters) {
    text.reserve(static_cast<qsizetype>(characters.size()));
    unitStart.reserve(characters.size() + 1);
    for (char32_t c : characters) {
      unitStart.push_back(static_cast<int>(text.size()));
      text.append(QChar::fromUcs4(Searchable(c)));
    }
    unitStart.push_back(static_cast<int>(text.size()));
  }

  int characterAt(qsizetype unit) const {
    return static_cast<int>(std::lower_bound(unitStart.begin(), unitStart.end(), unit) - unitStart.begin());
  }
};

// A code: two digits, letters, a digit, then letters, digits and
// hyphenated parts, standing apart from other letters and digits. The page
// words may follow after spaces or one line break: "第25页", "第3~12页".
// Possessive parts keep "16G101-1X" from matching as "16G101".
const QRegularExpression& ReferencePattern() {
  static const QRegularExpression pattern(QStringLiteral(
      "(?<![0-9a-z.\\-])([0-9]{2}[a-z]++[0-9][a-z0-9]*+(?:-[a-z0-9]++)*+)(?![a-z0-9])"
      "(?:[ \\t]*+(?:\\n[ \\t]*+)?第[ \\t]*+([0-9]{1,6})(?:[ \\t]*+[-~—〜至到][ \\t]*+[0-9]{1,6})?[ \\t]*+页)?"));
  return pattern;
}

std::string Utf8Of(std::u32string_view characters) {
  return QString::fromUcs4(characters.data(), static_cast<qsizetype>(characters.size())).toStdString();
}

std::optional<int> PageOf(const QRegularExpressionMatch& match) {
  const int page = match.captured(2).toInt();  // 0 when not given
  return page > 0 ? std::optional<int>(page) : std::nullopt;
}

}  // namespace

std::vector<AtlasReference> FindAtlasReferences(std::u32string_view characters) {
  std::vector<AtlasReference> references;
  const SearchableText searchable(characters);
  QRegularExpressionMatchIterator matches = ReferencePattern().globalMatch(searchable.text);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    const QString code = match.captured(1).toUpper();
    if (!ParseAtlasSeries(code)) continue;
    AtlasReference reference;
    reference.begin = searchable.characterAt(match.capturedStart(1));
    reference.end = searchable.characterAt(match.capturedEnd(0));
    const int codeEnd = searchable.characterAt(match.capturedEnd(1));
    reference.code = Utf8Of(characters.substr(reference.begin, codeEnd - reference.begin));
    reference.lookupCode = code.toStdString();
    reference.page = PageOf(match);
    references.push_back(std::move(reference));
  }
  return references;
}

}  // namespace quillmoor
