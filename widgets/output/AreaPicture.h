#pragma once
// A part of a page as a picture that leaves the viewer: drawn at 300 dpi
// (less for a part so large that the picture would pass 40 megapixels), for
// the clipboard or a PNG or JPEG file that records its resolution. Drawing
// uses a document of its own, so it can run on any thread while the viewer
// keeps its own document.

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

namespace quillmoor {

inline constexpr double kAreaPictureDpi = 300.0;
inline constexpr long long kMaxAreaPicturePixels = 40'000'000;

// Which part of which page: `area` as fractions of page `page` (1-based)
// of the file the viewer opened as `generation` (see PdfDocument).
struct AreaPictureSource {
  std::string path;
  std::string password;
  int page = 0;
  QRectF area;
  std::uint64_t generation = 0;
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
class PdfDocument;

// Draws parts of pages with a document of its own, kept open from one
// picture to the next of the same opening of a file, so a second copy finds
// the page's fonts and images already read. Used by one thread at a time.
class AreaPictureDrawer {
 public:
  AreaPictureDrawer();
  ~AreaPictureDrawer();
  AreaPictureDrawer(const AreaPictureDrawer&) = delete;
  AreaPictureDrawer& operator=(const AreaPictureDrawer&) = delete;

  AreaPicture draw(const AreaPictureSource& source);

 private:
  std::unique_ptr<PdfDocument> document_;
  std::string path_;
  std::string password_;
  std::uint64_t generation_ = 0;
};

// Draws the part on the calling thread, with a document opened for it.
AreaPicture DrawAreaPicture(const AreaPictureSource& source);
// Writes `picture` as PNG (a name ending in .png) or else JPEG, its
// resolution recorded in the file, aside and moved into place. False, with
// the reason in `why` and no file left, when it cannot be written.
bool WriteAreaPicture(const AreaPicture& picture, const QString& path, QString* why = nullptr);

}  // namespace quillmoor
