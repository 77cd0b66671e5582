#pragma once
// A part of a page as a picture that leaves the viewer: drawn at 300 dpi
// (less for a part so large that the picture would pass 40 megapixels), for
// the clipboard or a PNG or JPEG file that records its resolution. Drawing
// opens the file anew, so it can run on any thread while the viewer keeps
// its own document.

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <string>

namespace quillmoor {

inline constexpr double kAreaPictureDpi = 300.0;
inline constexpr long long kMaxAreaPicturePixels = 40'000'000;

// Which part of which page: `area` as fractions of page `page` (1-based).
struct AreaPictureSource {
  std::string path;
  std::string password;
  int page = 0;
  QRectF area;
};

struct AreaPicture {
  QImage image;      // null when nothing could be drawn
  double dpi = 0.0;  // what it was drawn at
  QString why;       // the reason, when nothing was drawn
};

// The part of the page, in device pixels from its top-left corner, that
// `area` (fractions) covers on a page of `points` drawn at `dpi`.
QRect AreaPixels(QSizeF points, const QRectF& area, double dpi);
// `dpi`, or the highest below it at which the part holds at most `maxPixels`.
double AreaPictureDpi(QSizeF points, const QRectF& area, double dpi = kAreaPictureDpi,
                      long long maxPixels = kMaxAreaPicturePixels);
// Draws the part on the calling thread, with a document of its own.
AreaPicture DrawAreaPicture(const AreaPictureSource& source);
// Writes `picture` as PNG (a name ending in .png) or else JPEG, its
// resolution recorded in the file, aside and moved into place. False, with
// the reason in `why` and no file left, when it cannot be written.
bool WriteAreaPicture(const AreaPicture& picture, const QString& path, QString* why = nullptr);

}  // namespace quillmoor
