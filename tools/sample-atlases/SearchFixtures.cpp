/*
 * Writes two search fixtures, continuing past a failure: search-words.pdf draws one text line per
 * page, and scanned.pdf paints each page as a raster image made by ScannedPage. The image is drawn
 * at kScanScale pixels per point and scaled back down on the PDF page, so it covers the page
 * exactly and carries no text.
 */
#include "tools/sample-atlases/SearchFixtures.h"

#include "tools/sample-atlases/CairoPdf.h"

#include <vector>

namespace quillmoor::samples {
namespace {

constexpr double kA4Width = 595.28, kA4Height = 841.89;
constexpr double kTextSize = 18;
// The scan's resolution, in pixels per point.
constexpr int kScanScale = 2;

void ShowLine(cairo_t* cr, const std::string& text, double x, double y) {
  cairo_select_font_face(cr, "Noto Sans CJK SC", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kTextSize);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

bool WriteWords(const std::string& path) {
  const std::vector<std::string> pages = {
      "Colour histograms: histograms by sheet, histograms by atlas",
      "The histo table lists the sheets of this set, their titles and notes",
      "锚固长度 ≥0.35lab，见注 2hb",
      "KL1(2) 300×600 Φ10@100/200 复合箍",
      "Bezier curves, C30 concrete in 3 layers",
  };
  cairo_surface_t* surface = NewPdfSurface(path, kA4Width, kA4Height, "search words");
  cairo_t* cr = cairo_create(surface);
  for (const std::string& line : pages) {
    // The y value is the baseline, 30% of the way down the page.
    ShowLine(cr, line, kA4Width * 0.08, kA4Height * 0.3);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  return FinishPdf(surface, path);
}

// A page of text and a frame as a scanner gives it: pixels only.
cairo_surface_t* ScannedPage(int page) {
  // The casts truncate before scaling: 595.28 by 841.89 points become 1190 by 1682 pixels.
  cairo_surface_t* image =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kA4Width) * kScanScale,
                                 static_cast<int>(kA4Height) * kScanScale);
  cairo_t* cr = cairo_create(image);
  // Scaling lets the drawing below work in points while filling the larger pixel grid.
  cairo_scale(cr, kScanScale, kScanScale);
  // Cairo clears a new image surface to zero, which in RGB24 is black, so it is painted white
  // first.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_rectangle(cr, kA4Width * 0.05, kA4Height * 0.05, kA4Width * 0.9, kA4Height * 0.9);
  cairo_stroke(cr);
  ShowLine(cr, "扫描版图集 HRB400 锚固长度 第" + std::to_string(page) + "页", kA4Width * 0.1, kA4Height * 0.5);
  cairo_destroy(cr);
  return image;
}

bool WriteScanned(const std::string& path) {
  cairo_surface_t* surface = NewPdfSurface(path, kA4Width, kA4Height, "scanned");
  cairo_t* cr = cairo_create(surface);
  for (int page = 1; page <= 2; ++page) {
    cairo_surface_t* image = ScannedPage(page);
    cairo_save(cr);
    // The inverse scale maps 2 pixels to 1 point, so 1190 pixels span 595 points.
    cairo_scale(cr, 1.0 / kScanScale, 1.0 / kScanScale);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  return FinishPdf(surface, path);
}

}  // namespace

bool WriteSearchFixtures(const std::string& dir) {
  bool ok = WriteWords(dir + "/search-words.pdf");
  // With ok on the right of &&, the second file is written even if the first failed.
  ok = WriteScanned(dir + "/scanned.pdf") && ok;
  return ok;
}

}  // namespace quillmoor::samples
