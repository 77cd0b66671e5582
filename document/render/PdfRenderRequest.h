#pragma once
// A request for a picture of one page and the picture that answers it: the
// whole vocabulary between the viewer and the renderer (see PdfRenderer).

#include <QImage>
#include <QRect>

#include <cstdint>

namespace quillmoor {

// How soon a picture is wanted, most wanted first. Every renderer of the
// process draws its pictures of one class only when none of a class above
// is ready anywhere; a thumbnail is not even started while any page in sight
// or ahead waits (see RenderService).
enum class RenderPriority {
  InSight,    // a page the reader waits for
  Ahead,      // a neighbour of the page shown, drawn ahead of need
  Thumbnail,  // a small picture of the side panel, drawn when idle
};

// How the page view draws a page for the eye. Export and print draw pages as
// the file has them.
enum class PageColours {
  Normal,
  Dark,          // lightness inverted, hues kept: a dark page with light lines
  HighContrast,  // greys pushed to black, a light background to white: faint scans
};

struct PageLook {
  // Every stroke at least one device pixel wide: an A3 sheet's hairlines,
  // fitted into a window, would otherwise fade into the white.
  bool thickHairlines = false;
  PageColours colours = PageColours::Normal;

  bool operator==(const PageLook& other) const = default;
};

// How the viewer draws pages until the reader chooses otherwise.
inline constexpr PageLook kStartingLook{.thickHairlines = true};

struct PdfRenderRequest {
  // The document the request is for (PdfDocument::generation()); a picture of
  // any other document never answers it.
  std::uint64_t generation = 0;
  int page = 0;        // 1-based
  double scale = 1.0;  // device pixels per PDF point
  // The part of the page wanted, in device pixels of the page at `scale`;
  // an empty rectangle asks for the whole page.
  QRect area;
  // Not part of what is asked for: the same picture asked for again, in
  // sight or ahead, is the same request.
  RenderPriority priority = RenderPriority::InSight;
  PageLook look{};

  bool operator==(const PdfRenderRequest& other) const {
    return generation == other.generation && page == other.page && scale == other.scale && area == other.area &&
           look == other.look;
  }
};

struct PdfRenderResult {
  PdfRenderRequest request;
  // RGB on white, `area` (or the whole page) at `scale`; null when the page
  // cannot be rendered. A part of a page comes as RGB32, which Qt paints
  // fastest; a whole page as RGB888.
  QImage image;
};

}  // namespace quillmoor
