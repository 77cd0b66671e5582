#include "tools/sample-atlases/PdfFixtures.h"

#include "tools/sample-atlases/CairoPdf.h"
#include "tools/sample-atlases/DrawingSheet.h"
#include "tools/sample-atlases/HandWrittenPdf.h"
#include "tools/sample-atlases/ReferenceFixtures.h"
#include "tools/sample-atlases/SearchFixtures.h"

#include <iterator>
#include <utility>
#include <vector>

namespace quillmoor::samples {
namespace {

constexpr double kA4Width = 595.28, kA4Height = 841.89;
constexpr double kHugeSideMm = 5000;
constexpr double kTinySide = 72;

void Label(cairo_t* cr, const std::string& text, double x, double y, double size) {
  cairo_select_font_face(cr, "Noto Sans CJK SC", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// Pages that show `caption` and "第N页", framed.
bool WriteLabelledPages(const std::string& path, double width, double height, int pages, const std::string& caption,
                        double textSize) {
  cairo_surface_t* surface = NewPdfSurface(path, width, height, caption);
  cairo_t* cr = cairo_create(surface);
  for (int page = 1; page <= pages; ++page) {
    cairo_rectangle(cr, width * 0.05, height * 0.05, width * 0.9, height * 0.9);
    cairo_set_line_width(cr, textSize / 10);
    cairo_stroke(cr);
    Label(cr, caption + " 第" + std::to_string(page) + "页", width * 0.1, height * 0.5, textSize);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  return FinishPdf(surface, path);
}

// Items linked as one list under the outline root, each with its target.
std::vector<std::string> ListedItems(const HandWrittenPdf& pdf,
                                     const std::vector<std::pair<std::string, std::string>>& entries) {
  std::vector<std::string> items;
  const int count = static_cast<int>(entries.size());
  for (int i = 1; i <= count; ++i) {
    std::string item = "/Title (" + entries[i - 1].first + ") /Parent " + pdf.outlineRootRef();
    if (i > 1) item += " /Prev " + pdf.outlineItemRef(i - 1);
    if (i < count) item += " /Next " + pdf.outlineItemRef(i + 1);
    items.push_back(item + " " + entries[i - 1].second);
  }
  return items;
}

bool WriteBadOutline(const std::string& path) {
  HandWrittenPdf pdf(3);
  pdf.setOutlineItems(ListedItems(pdf, {
                                           {"Sheet 2", "/Dest [" + pdf.pageRef(2) + " /Fit]"},
                                           {"Page zero", "/Dest [-1 /Fit]"},
                                           {"Past the end", "/Dest [99 /Fit]"},
                                           {"No target", ""},
                                           {"Missing named destination", "/Dest (nowhere)"},
                                           {"Not a page", "/Dest [1 0 R /Fit]"},
                                           {"Sheet 3", "/A << /S /GoTo /D [" + pdf.pageRef(3) + " /XYZ 0 842 0] >>"},
                                       }));
  return pdf.write(path);
}

// "Loop A" has itself as its child; "Loop B" has "Loop A" as its next sibling.
bool WriteOutlineLoop(const std::string& path) {
  HandWrittenPdf pdf(2);
  const std::string a = pdf.outlineItemRef(1), b = pdf.outlineItemRef(2), root = pdf.outlineRootRef();
  pdf.setOutlineItems({
      "/Title (Loop A) /Parent " + root + " /First " + a + " /Last " + a + " /Count 1 /Next " + b + " /Dest [" +
          pdf.pageRef(1) + " /Fit]",
      "/Title (Loop B) /Parent " + root + " /Prev " + a + " /Next " + a + " /Dest [" + pdf.pageRef(2) + " /Fit]",
  });
  return pdf.write(path);
}

// An outline item of nested-outline.pdf: its title, page (0: no target) and
// the items around it (0: none; the parent 0 is the outline root).
struct NestedItem {
  const char* title;
  int page, parent, prev, next, first, last;
};

// Four levels, a page pointed to twice, pages no entry points to, an entry
// aimed back at an earlier page and one aimed nowhere.
bool WriteNestedOutline(const std::string& path) {
  HandWrittenPdf pdf(8);
  const std::vector<NestedItem> plan = {
      {"A", 1, 0, 0, 5, 2, 4},   {"A.1", 2, 1, 0, 4, 3, 3}, {"A.1.a", 2, 2, 0, 0, 0, 0},
      {"A.2", 5, 1, 2, 0, 0, 0}, {"B", 6, 0, 1, 9, 6, 6},   {"B.1", 3, 5, 0, 0, 7, 7},
      {"B.1.a", 7, 6, 0, 0, 8, 8}, {"B.1.a.i", 7, 7, 0, 0, 0, 0}, {"C", 0, 0, 5, 0, 0, 0},
  };
  const auto ref = [&pdf](int item) { return item == 0 ? pdf.outlineRootRef() : pdf.outlineItemRef(item); };
  std::vector<std::string> items;
  for (const NestedItem& item : plan) {
    std::string text = std::string("/Title (") + item.title + ") /Parent " + ref(item.parent);
    if (item.prev) text += " /Prev " + ref(item.prev);
    if (item.next) text += " /Next " + ref(item.next);
    if (item.first) text += " /First " + ref(item.first) + " /Last " + ref(item.last);
    if (item.page) text += " /Dest [" + pdf.pageRef(item.page) + " /Fit]";
    items.push_back(text);
  }
  pdf.setOutlineItems(items);
  return pdf.write(path);
}

// Lines of text at the left of an A4 page, top down.
void WriteLines(cairo_t* cr, const std::vector<std::string>& lines) {
  double y = 100;
  for (const std::string& line : lines) {
    Label(cr, line, 60, y, 18);
    y += 30;
  }
}

// What engineers type, inside longer words: grades, spacings, symbols, a
// phrase a line break splits, full-width letters. Page 3 has no text.
bool WriteFindWords(const std::string& path) {
  cairo_surface_t* surface = NewPdfSurface(path, kA4Width, kA4Height, "查找用词");
  cairo_t* cr = cairo_create(surface);
  WriteLines(cr, {"配筋 Φ10@100/200，混凝土 C30", "纵筋 HRB400，箍筋 HRB500，系数 0.35lab", "框架梁 KL1(2) 集中标注",
                  "纵向受力钢筋的锚", "固长度不应小于 ＨＰＢ３００"});
  cairo_show_page(cr);
  WriteLines(cr, {"KL2 C35 HRB335"});
  cairo_show_page(cr);
  cairo_rectangle(cr, 60, 100, 300, 200);
  cairo_stroke(cr);
  cairo_show_page(cr);
  WriteLines(cr, {"HRB400 Φ12@150"});
  cairo_show_page(cr);
  cairo_destroy(cr);
  return FinishPdf(surface, path);
}

// One A3 sheet: upright black lines of the widths engineers' sheets use for
// hatching and dimensions, and squares of a colour, a faint stroke grey and a
// paper grey.
bool WriteHairlines(const std::string& path) {
  cairo_surface_t* surface = NewPdfSurface(path, kHairlineSheetWidth, kHairlineSheetHeight, "细线");
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (std::size_t i = 0; i < std::size(kHairlineWidths); ++i) {
    cairo_set_line_width(cr, kHairlineWidths[i]);
    cairo_move_to(cr, HairlineX(i), kHairlineTop);
    cairo_line_to(cr, HairlineX(i), kHairlineBottom);
    cairo_stroke(cr);
  }
  for (const ColourPatch& patch : kColourPatches) {
    cairo_set_source_rgb(cr, patch.red, patch.green, patch.blue);
    cairo_rectangle(cr, patch.x, patch.y, kColourPatchSide, kColourPatchSide);
    cairo_fill(cr);
  }
  cairo_show_page(cr);
  cairo_destroy(cr);
  return FinishPdf(surface, path);
}

// Three pages, the second of which cannot be loaded.
bool WriteHollowPage(const std::string& path) {
  HandWrittenPdf pdf(3);
  pdf.setHollowPage(2);
  return pdf.write(path);
}

}  // namespace

bool WritePdfFixtures(const std::string& dir) {
  const double huge = kHugeSideMm * kPointsPerMm;
  bool ok = WriteLabelledPages(dir + "/no-outline.pdf", kA4Width, kA4Height, 3, "无书签", 24);
  ok = WriteBadOutline(dir + "/bad-outline.pdf") && ok;
  ok = WriteOutlineLoop(dir + "/outline-loop.pdf") && ok;
  ok = WriteNestedOutline(dir + "/nested-outline.pdf") && ok;
  ok = WriteHollowPage(dir + "/damaged-page.pdf") && ok;
  ok = WriteLabelledPages(dir + "/huge-page.pdf", huge, huge, 1, "超大页面", 600) && ok;
  ok = WriteLabelledPages(dir + "/many-pages.pdf", kTinySide, kTinySide, kManyPages, "", 8) && ok;
  ok = WriteLabelledPages(dir + "/thumbnail-pages.pdf", kA4Width, kA4Height, kThumbnailPages, "页面", 24) && ok;
  ok = WriteLabelledPages(dir + "/to-encrypt.pdf", kA4Width, kA4Height, 2, "加密文件", 24) && ok;
  ok = WriteFindWords(dir + "/find-words.pdf") && ok;
  ok = WriteHairlines(dir + "/hairlines.pdf") && ok;
  ok = WriteSearchFixtures(dir) && ok;
  ok = WriteReferenceFixtures(dir) && ok;
  return ok;
}

}  // namespace quillmoor::samples
