#pragma once
// The reference for the page benchmarks: MuPDF rendering a page straight to
// a pixmap, with nothing of Quillmoor around it, and for the export one Qt's
// JPEG writer encoding that pixmap's own pixels.

#include <QRect>

#include <memory>
#include <optional>
#include <string>

namespace quillmoor::bench {

class RawMupdfRenderer {
 public:
  explicit RawMupdfRenderer(const std::string& path);
  ~RawMupdfRenderer();
  RawMupdfRenderer(const RawMupdfRenderer&) = delete;
  RawMupdfRenderer& operator=(const RawMupdfRenderer&) = delete;

  bool loaded() const;
  // Renders page `page` (1-based) at `dpi`; false when MuPDF fails.
  bool render(int page, double dpi);
  // Renders the part `area` (device pixels of the page at `scale` pixels per
  // point) of page `page`, as one pixmap; false when MuPDF fails.
  bool renderArea(int page, double scale, const QRect& area);

  struct JpegTimes {
    double renderMs = 0;
    double encodeMs = 0;  // encoding and writing the file
  };
  // Renders page `page` at `dpi` and writes those pixels to `path` as a JPEG
  // file of `quality`, timing the two apart; nothing when either fails.
  std::optional<JpegTimes> renderAsJpeg(int page, double dpi, int quality, const std::string& path);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quillmoor::bench
