/*
 * Renders an AtlasPlan as a multi-page PDF. WriteAtlasPdf opens a sheet-sized surface and passes
 * the chapters in order to AtlasWriter. AtlasWriter walks sections and sheets, adds a chapter,
 * section and sheet outline entry that links to the page where each starts, draws the sheet and
 * ends the page. Its nextPage counter is the page number used by the outline links, the sheet text
 * and the details lookup, where page n reads details[n - 1].
 */
#include "tools/sample-atlases/AtlasPdf.h"

#include "tools/sample-atlases/CairoPdf.h"
#include "tools/sample-atlases/DrawingSheet.h"

#include <cairo-pdf.h>

namespace quillmoor::samples {
namespace {

struct AtlasWriter {
  const AtlasPlan& plan;
  cairo_surface_t* surface;
  cairo_t* cr;
  int nextPage = 1;
  // Initialised after plan, which is declared before it, from the same plan the pages are walked
  // from, so it holds one entry per page.
  const std::vector<int> details = PageDetails(plan);

  int addOutline(int parent, const std::string& title, int page, bool open) {
    const std::string link = "page=" + std::to_string(page);
    return cairo_pdf_surface_add_outline(surface, parent, title.c_str(), link.c_str(),
                                         open ? CAIRO_PDF_OUTLINE_FLAG_OPEN : cairo_pdf_outline_flags_t{});
  }

  void writeSheet(int sectionId, const SectionPlan& section, int sheetInSection, int chapterNumber, int sheetInChapter) {
    // The sheet code is chapter-sheet, e.g. 2-5 for the fifth sheet of chapter 2. Sheets count
    // from 1, so a revisedSheet of 0 marks no sheet as revised.
    const SheetText text{plan.code,
                         plan.title,
                         SheetTitle(section, sheetInSection, nextPage),
                         std::to_string(chapterNumber) + "-" + std::to_string(sheetInChapter),
                         nextPage,
                         details[static_cast<size_t>(nextPage - 1)],
                         sheetInSection == section.revisedSheet,
                         section.note};
    addOutline(sectionId, text.sheetTitle, nextPage, false);
    DrawSheet(cr, text);
    cairo_show_page(cr);
    ++nextPage;
  }

  void writeChapter(const ChapterPlan& chapter, int chapterNumber) {
    const int chapterId = addOutline(CAIRO_PDF_OUTLINE_ROOT, chapter.name, nextPage, true);
    int sheetInChapter = 1;
    for (const SectionPlan& section : chapter.sections) {
      const int sectionId = addOutline(chapterId, section.name, nextPage, false);
      for (int sheet = 1; sheet <= section.sheets; ++sheet)
        writeSheet(sectionId, section, sheet, chapterNumber, sheetInChapter++);
    }
  }
};

}  // namespace

bool WriteAtlasPdf(const AtlasPlan& plan, const std::string& path) {
  cairo_surface_t* surface =
      NewPdfSurface(path, kSheetWidthMm * kPointsPerMm, kSheetHeightMm * kPointsPerMm, plan.code + " " + plan.title);
  cairo_t* cr = cairo_create(surface);
  AtlasWriter writer{plan, surface, cr};
  for (size_t i = 0; i < plan.chapters.size(); ++i) writer.writeChapter(plan.chapters[i], static_cast<int>(i + 1));
  cairo_destroy(cr);
  return FinishPdf(surface, path);
}

}  // namespace quillmoor::samples
