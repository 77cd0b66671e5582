#include "text/PageTextNormaliser.h"

#include "text/ChineseCharacters.h"

#include <QChar>
#include <QList>
#include <QStringList>

namespace quillmoor {
namespace {

// Appends folded characters, keeping at most one space between words and
// none between two CJK characters.
class TracedWriter {
 public:
  void add(char32_t c, int source) {
    if (QChar::isSpace(c)) {
      pendingSpace_ = previous_ != 0;
      return;
    }
    if (pendingSpace_ && !(IsChineseCharacter(previous_) && IsChineseCharacter(c))) append(QStringLiteral(" "), source);
    pendingSpace_ = false;
    append(QString::fromUcs4(&c, 1), source);
    previous_ = c;
  }
  TracedText take() { return std::move(traced_); }

 private:
  void append(const QString& units, int source) {
    traced_.text += units;
    traced_.source.insert(traced_.source.end(), units.size(), source);
  }

  TracedText traced_;
  char32_t previous_ = 0;  // the last character kept, 0 at the start
  bool pendingSpace_ = false;
};

}  // namespace

TracedText NormaliseTraced(const std::vector<char32_t>& characters) {
  TracedWriter writer;
  for (size_t i = 0; i < characters.size(); ++i) {
    const char32_t c = characters[i];
    const int source = static_cast<int>(i);
    // Most of a page: ASCII and the unified ideographs, which fold to
    // themselves (ASCII to lower case) without Qt's normalisation.
    if (c < 0x80) {
      writer.add(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c, source);
      continue;
    }
    if (IsCommonIdeograph(c)) {
      writer.add(c, source);
      continue;
    }
    const QString folded = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KC).toCaseFolded();
    for (const uint unit : folded.toUcs4()) writer.add(unit, source);
  }
  return writer.take();
}

std::string NormalisePageText(const std::string& utf8) {
  const QList<uint> characters = QString::fromStdString(utf8).toUcs4();
  return NormaliseTraced(std::vector<char32_t>(characters.begin(), characters.end())).text.toStdString();
}

std::vector<std::string> NormalisedQueryWords(const std::string& query) {
  std::vector<std::string> words;
  const QStringList pieces = QString::fromStdString(query).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (const QString& piece : pieces) {
    std::string word = NormalisePageText(piece.toStdString());
    if (!word.empty()) words.push_back(std::move(word));
  }
  return words;
}

}  // namespace quillmoor
