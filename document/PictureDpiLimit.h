#pragma once
// How fine a page can be drawn as one picture: the resolutions between a
// whole dpi of 1 and the largest whose picture stays within a pixel budget
// and a largest side.

#include <QSizeF>

namespace quillmoor {

// Below this a page is a handful of pixels, and far below it none at all.
inline constexpr int kMinPictureDpi = 1;
// The JPEG format's largest side (libjpeg's JPEG_MAX_DIMENSION); the writer
// refuses a larger picture.
inline constexpr int kMaxJpegSide = 65500;

// The largest whole dpi at which a page of `points` (PDF points) makes a
// picture of at most `maxPixels` pixels and `maxSide` pixels a side, with a
// pixel to spare each way for the rounding of the page's box to pixels. 0
// when the size is empty or not even kMinPictureDpi fits.
int LargestPictureDpi(QSizeF points, long long maxPixels, int maxSide);

}  // namespace quillmoor
