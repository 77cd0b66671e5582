#include "document/PictureDpiLimit.h"

#include <algorithm>
#include <cmath>

namespace quillmoor {
namespace {

constexpr double kPointsPerInch = 72.0;

// The most pixels a side of `points` takes at `dpi`: its extent rounded up,
// and one more for a box that does not start on a whole pixel.
double SidePixels(double points, int dpi) { return std::ceil(points * dpi / kPointsPerInch) + 1.0; }

bool Fits(QSizeF points, int dpi, long long maxPixels, int maxSide) {
  const double width = SidePixels(points.width(), dpi);
  const double height = SidePixels(points.height(), dpi);
  return width <= maxSide && height <= maxSide && width * height <= static_cast<double>(maxPixels);
}

}  // namespace

int LargestPictureDpi(QSizeF points, long long maxPixels, int maxSide) {
  if (!(points.width() > 0.0 && points.height() > 0.0)) return 0;
  // Neither the pixel budget nor the largest side allows more than this; the
  // pixels to spare for rounding may take a little off.
  const double budget = kPointsPerInch * std::sqrt(static_cast<double>(maxPixels) / (points.width() * points.height()));
  const double side = kPointsPerInch * maxSide / std::max(points.width(), points.height());
  int fits = kMinPictureDpi - 1;
  int tooLarge = static_cast<int>(std::min({budget, side, 1e9})) + 1;
  // Fits() holds up to some dpi and never above it.
  while (tooLarge - fits > 1) {
    const int middle = fits + (tooLarge - fits) / 2;
    (Fits(points, middle, maxPixels, maxSide) ? fits : tooLarge) = middle;
  }
  return std::max(fits, 0);
}

}  // namespace quillmoor
