#include "tests/e2e/ReferencePage.h"

#include "tests/common/TestSupport.h"

#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace quillmoor::e2e {
namespace {

// Small enough that renderers' differences at edges average out, large
// enough that a page's own lines and labels still tell it from its neighbours.
constexpr QSize kComparedSize(160, 110);

// The smallest rectangle holding every pixel that differs from the corner's:
// the page on the view's background.
QRect PagePart(const QImage& area) {
  const QRgb background = area.pixel(0, 0);
  QRect page;
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x)
      if (area.pixel(x, y) != background) page |= QRect(x, y, 1, 1);
  return page;
}

QImage Comparable(const QImage& picture) {
  return picture.convertToFormat(QImage::Format_Grayscale8)
      .scaled(kComparedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

QImage ReferencePage(const QString& pdf, int page, int longSide) {
  QTemporaryDir dir;
  if (!dir.isValid()) return {};
  const QString root = dir.filePath(QStringLiteral("page"));
  const QString number = QString::number(page);
  const test::ProcessResult drawn = test::runProcess(
      QStringLiteral("pdftoppm"), {QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                                   QStringLiteral("-singlefile"), QStringLiteral("-png"), QStringLiteral("-scale-to"),
                                   QString::number(longSide), pdf, root});
  if (!drawn.finished || drawn.exitCode != 0) return {};
  return QImage(root + QStringLiteral(".png"));
}

double DistanceToPage(const QImage& area, const QImage& reference) {
  const QRect page = PagePart(area);
  if (page.isEmpty() || reference.isNull()) return std::numeric_limits<double>::infinity();
  const QImage shown = Comparable(area.copy(page));
  const QImage expected = Comparable(reference);
  double sum = 0;
  for (int y = 0; y < shown.height(); ++y) {
    const uchar* a = shown.constScanLine(y);
    const uchar* b = expected.constScanLine(y);
    for (int x = 0; x < shown.width(); ++x) sum += std::abs(int(a[x]) - int(b[x]));
  }
  return sum / (shown.width() * shown.height());
}

}  // namespace quillmoor::e2e
