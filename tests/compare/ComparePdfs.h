#pragma once
// One-page PDFs written for the comparison's tests: filled black rectangles
// and lines of text at known places, so what only one edition draws lies
// where a test can look for it. Written with Qt's own PDF writer, one point
// per unit.

#include "text/TextDifferences.h"

#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <ostream>
#include <string>
#include <vector>

namespace quillmoor {

// For the tests' messages.
inline std::ostream& operator<<(std::ostream& out, const TextDifference& difference) {
  return out << (difference.kind == TextDifference::Kind::Added ? "added " : "removed ") << '"' << difference.line
             << '"';
}
inline void PrintTo(const TextDifference& difference, std::ostream* out) { *out << difference; }

}  // namespace quillmoor

namespace quillmoor::test {

struct ComparePage {
  QSizeF size;                 // in points
  std::vector<QRectF> boxes;   // filled black, in points from the top-left corner
  QStringList lines;           // one under the other from the top-left corner
};

// False when the file could not be written.
bool WriteComparePdf(const std::string& path, const ComparePage& page);

// `relative` to the program's directory, e.g. "16G101-1.pdf".
std::string SampleAtlasPath(const char* relative);
// A PDF the build writes under fixtures/pdf/, e.g. "hairlines.pdf".
std::string PdfFixturePath(const char* name);

}  // namespace quillmoor::test
