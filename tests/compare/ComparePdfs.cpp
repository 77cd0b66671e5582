/*
 * Writes one-page PDFs for the comparison tests and resolves paths to sample atlases and built
 * fixtures. Setting the writer's resolution to 72 makes one painter unit one point, so boxes and
 * text positions given in points land at those coordinates on the page.
 */
#include "tests/compare/ComparePdfs.h"

#include "tests/common/TestSupport.h"

#include <QDir>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace quillmoor::test {
namespace {

constexpr int kPointsPerInch = 72;
constexpr double kLineHeight = 14;
constexpr int kTextSize = 10;

}  // namespace

bool WriteComparePdf(const std::string& path, const ComparePage& page) {
  QPdfWriter writer(QString::fromStdString(path));
  writer.setResolution(kPointsPerInch);
  writer.setPageLayout(QPageLayout(QPageSize(page.size, QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  // begin fails when the writer cannot start the file; the function then returns false without
  // drawing.
  if (!painter.begin(&writer)) return false;
  for (const QRectF& box : page.boxes) painter.fillRect(box, Qt::black);
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setPixelSize(kTextSize);
  painter.setFont(font);
  // The first baseline sits 14 pt below the top, and each later line sits 14 pt lower. Text starts
  // 4 pt in from the left edge.
  double baseline = kLineHeight;
  for (const QString& line : page.lines) {
    painter.drawText(QPointF(4, baseline), line);
    baseline += kLineHeight;
  }
  // The result of end() tells whether the file was finished.
  return painter.end();
}

std::string SampleAtlasPath(const char* relative) {
  return QDir(programDir()).filePath(QString::fromUtf8(relative)).toStdString();
}

std::string PdfFixturePath(const char* name) {
  return QDir(fixtureDir()).filePath(QStringLiteral("pdf/") + QString::fromUtf8(name)).toStdString();
}

}  // namespace quillmoor::test
