/*
 * Maps a fractional page area to device pixels at a resolution, lowers the resolution until the
 * pixel count fits the limit, and draws the area with a document reused across calls for the same
 * file opening. Writing goes through QSaveFile, so the file only appears once it is complete, with
 * the dpi recorded as dots per meter.
 */
#include "widgets/output/AreaPicture.h"

#include "document/PdfDocument.h"
#include "document/PdfOpenStatus.h"

#include <QImageWriter>
#include <QSaveFile>

#include <cmath>

namespace quillmoor {
namespace {

constexpr double kPointsPerInch = 72.0;
// About 39.37 inches per meter: 300 dpi becomes 11811 dots per meter.
constexpr double kInchesPerMeter = 1.0 / 0.0254;
constexpr int kJpegQuality = 90;
// Each step down to fit the pixel limit; the limit is met within a few.
constexpr double kDpiStepDown = 0.995;

// The count is computed in long long, so large areas do not overflow int.
long long PixelCount(const QRect& r) { return static_cast<long long>(r.width()) * r.height(); }

}  // namespace

QRect AreaPixels(QSizeF points, const QRectF& area, double dpi) {
  const double scale = dpi / kPointsPerInch;
  // The area is normalised and clipped to the page, so any part outside the page adds no pixels.
  const QRectF part = area.normalized().intersected(QRectF(0, 0, 1, 1));
  const QRectF pixels(part.x() * points.width() * scale, part.y() * points.height() * scale,
                      part.width() * points.width() * scale, part.height() * points.height() * scale);
  // An A4 page of 595 × 842 points, taken whole at 300 dpi, gives 2479.17 × 3508.33, which rounds
  // out to 2480 × 3509 pixels.
  return pixels.toAlignedRect();
}

double AreaPictureDpi(QSizeF points, const QRectF& area, double dpi, long long maxPixels) {
  const long long pixels = PixelCount(AreaPixels(points, area, dpi));
  // Within the limit, or for an empty area, the requested dpi is kept.
  if (pixels <= maxPixels || pixels <= 0) return dpi;
  // Pixels grow with the square of the resolution; rounding the part out to
  // whole pixels may still pass the limit, so step down until it holds.
  double fitted = dpi * std::sqrt(static_cast<double>(maxPixels) / static_cast<double>(pixels));
  while (fitted > 1.0 && PixelCount(AreaPixels(points, area, fitted)) > maxPixels) fitted *= kDpiStepDown;
  // For example, 80,000,000 pixels at 300 dpi against a limit of 40,000,000 gives 300 × √0.5 ≈
  // 212.1, then steps down by 0.5% until the rounded-out count fits, or until the dpi reaches 1.
  return fitted;
}

AreaPictureDrawer::AreaPictureDrawer() = default;

AreaPictureDrawer::~AreaPictureDrawer() = default;

AreaPicture AreaPictureDrawer::draw(const AreaPictureSource& source) {
  // The open document is reused only when path, password and generation all match; otherwise it is
  // opened again.
  const bool same = document_ && source.path == path_ && source.password == password_ &&
                    source.generation == generation_;
  if (!same) {
    document_ = PdfDocument::Open(source.path, source.password).document;
    path_ = source.path;
    password_ = source.password;
    generation_ = source.generation;
  }
  // A failed open leaves document_ null, so `same` is false and the next draw tries to open the
  // file again.
  if (!document_) return {{}, 0.0, QStringLiteral("图集文件无法打开")};
  const QSizeF points = document_->pageSize(source.page);
  // An empty page size or an empty area returns a reason with dpi 0.
  if (points.isEmpty() || source.area.isEmpty()) return {{}, 0.0, QStringLiteral("选区不在页面上")};
  AreaPicture picture;
  picture.dpi = AreaPictureDpi(points, source.area);
  picture.image = document_->renderArea(source.page, AreaPixels(points, source.area, picture.dpi), picture.dpi);
  // A drawing that fails keeps its dpi and gets a reason.
  if (picture.image.isNull()) picture.why = QStringLiteral("选区无法绘制");
  return picture;
}

// Uses a throwaway drawer, so the document is opened again on every call.
AreaPicture DrawAreaPicture(const AreaPictureSource& source) { return AreaPictureDrawer().draw(source); }

bool WriteAreaPicture(const AreaPicture& picture, const QString& path, QString* why) {
  const auto fail = [why](const QString& reason) {
    if (why) *why = reason;
    return false;
  };
  // For a null image, the picture's own reason is used, or else a generic one.
  if (picture.image.isNull()) return fail(picture.why.isEmpty() ? QStringLiteral("没有图片") : picture.why);
  QImage image = picture.image;
  const int dotsPerMeter = static_cast<int>(std::lround(picture.dpi * kInchesPerMeter));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  // Only a .png suffix, in any case, gives PNG; every other name is written as JPEG at quality 90.
  const bool png = path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return fail(QStringLiteral("无法写入 %1：%2").arg(path, file.errorString()));
  QImageWriter writer(&file, png ? "png" : "jpeg");
  if (!png) writer.setQuality(kJpegQuality);
  if (!writer.write(image)) {
    // cancelWriting throws away the partial file; only commit moves the finished file into place.
    file.cancelWriting();
    return fail(QStringLiteral("无法写入 %1：%2").arg(path, writer.errorString()));
  }
  if (!file.commit()) return fail(QStringLiteral("无法写入 %1：%2").arg(path, file.errorString()));
  return true;
}

}  // namespace quillmoor
