/*
 * Draws every run of kReferenceRuns at its place in one font and size, turning to a new page
 * whenever a run's page is ahead of the current one.
 */
#include "tools/sample-atlases/ReferenceFixtures.h"

#include "tools/sample-atlases/CairoPdf.h"

namespace quillmoor::samples {

bool WriteReferenceFixtures(const std::string& dir) {
  const std::string path = dir + "/references.pdf";
  cairo_surface_t* surface = NewPdfSurface(path, kReferencePageWidth, kReferencePageHeight, "图集引用");
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "Noto Sans CJK SC", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 18);
  int page = 1;
  for (const PlacedRun& run : kReferenceRuns) {
    // Runs must be ordered by page; a run whose page is already passed lands on the current page.
    for (; page < run.page; ++page) cairo_show_page(cr);
    cairo_move_to(cr, run.x, run.baseline);
    cairo_show_text(cr, run.text);
  }
  cairo_show_page(cr);
  cairo_destroy(cr);
  return FinishPdf(surface, path);
}

}  // namespace quillmoor::samples
