#include "document/PageColouring.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quillmoor {
namespace {

// High contrast: a faint scan's paper (lighter than the white point) turns
// white, its grey strokes (darker than the black point) black, and what lies
// between is stretched and darkened.
constexpr double kBlackPoint = 0.45;
constexpr double kWhitePoint = 0.85;
constexpr double kMidtoneGamma = 1.5;

using Levels = std::array<unsigned char, 256>;

Levels HighContrastLevels() {
  Levels levels{};
  for (int value = 0; value < 256; ++value) {
    const double stretched = std::clamp((value / 255.0 - kBlackPoint) / (kWhitePoint - kBlackPoint), 0.0, 1.0);
    levels[value] = static_cast<unsigned char>(std::lround(255.0 * std::pow(stretched, kMidtoneGamma)));
  }
  return levels;
}

// Grey from the pixel's luminance (ITU-R BT.601 weights, integer), then the
// levels: colour would only blur what a faint drawing says. A tile for the
// screen comes in BGR order, a whole page in RGB order.
void ApplyHighContrast(fz_context* ctx, fz_pixmap* pixmap) {
  static const Levels levels = HighContrastLevels();
  const bool bgr = fz_colorspace_type(ctx, fz_pixmap_colorspace(ctx, pixmap)) == FZ_COLORSPACE_BGR;
  const int firstWeight = bgr ? 29 : 77, lastWeight = bgr ? 77 : 29;
  unsigned char* row = pixmap->samples;
  for (int y = 0; y < pixmap->h; ++y, row += pixmap->stride) {
    unsigned char* pixel = row;
    for (int x = 0; x < pixmap->w; ++x, pixel += pixmap->n) {
      const int luminance = (pixel[0] * firstWeight + pixel[1] * 150 + pixel[2] * lastWeight) >> 8;
      pixel[0] = pixel[1] = pixel[2] = levels[luminance];
    }
  }
}

}  // namespace

void RecolourPixmap(fz_context* ctx, fz_pixmap* pixmap, PageColours colours) {
  switch (colours) {
    case PageColours::Normal:
      return;
    case PageColours::Dark:
      return fz_invert_pixmap_luminance(ctx, pixmap);
    case PageColours::HighContrast:
      return ApplyHighContrast(ctx, pixmap);
  }
}

}  // namespace quillmoor
