#include "util/PageTextNormaliser.h"

#include <QChar>
#include <QList>
#include <QString>

namespace quillmoor {
namespace {

// Characters written without spaces between them: Han ideographs, kana and
// the CJK punctuation that survives compatibility folding (、。「」…).
bool IsCjk(char32_t c) {
  const QChar::Script script = QChar::script(c);
  return script == QChar::Script_Han || script == QChar::Script_Hiragana || script == QChar::Script_Katakana ||
         (c >= 0x3000 && c <= 0x303F);
}

}  // namespace

std::string NormalisePageText(const std::string& utf8) {
  const QString folded =
      QString::fromStdString(utf8).normalized(QString::NormalizationForm_KC).toCaseFolded();
  const QList<uint> characters = folded.toUcs4();
  QString result;
  result.reserve(folded.size());
  char32_t previous = 0;  // the last character kept, 0 at the start
  bool pendingSpace = false;
  for (const uint code : characters) {
    const char32_t c = code;
    if (QChar::isSpace(c)) {
      pendingSpace = previous != 0;
      continue;
    }
    if (pendingSpace && !(IsCjk(previous) && IsCjk(c))) result += QLatin1Char(' ');
    pendingSpace = false;
    result += QChar::fromUcs4(c);
    previous = c;
  }
  return result.toStdString();
}

}  // namespace quillmoor
