#include "document/PdfDisplayList.h"

#include "document/GlyphCullingDevice.h"
#include "document/PageColouring.h"
#include "document/MupdfCall.h"
#include "document/PdfFile.h"

#include <algorithm>
#include <utility>

extern "C" {
#include <mupdf/pdf.h>
}

// MuPDF reports failures with setjmp/longjmp: the blocks below hold only plain
// C values, so a jump skips no C++ destructor.

namespace quillmoor {
namespace {

// What a picture is drawn from: the page's recorded list, or the page itself
// when it has not been recorded yet.
struct DrawSource {
  fz_display_list* list = nullptr;
  fz_page* page = nullptr;
};

fz_rect BoundsOf(fz_context* ctx, const DrawSource& source) {
  return source.list ? fz_bound_display_list(ctx, source.list) : fz_bound_page(ctx, source.page);
}

// The page's pixels at the request's scale, cut to the requested area; the
// origin is the page's top-left pixel.
bool PixelBox(fz_context* ctx, const DrawSource& source, const PdfRenderRequest& request, fz_irect* box) {
  const fz_matrix ctm = fz_scale(static_cast<float>(request.scale), static_cast<float>(request.scale));
  const bool bounded = MupdfCall(ctx, false, [&] {
    *box = fz_round_rect(fz_transform_rect(BoundsOf(ctx, source), ctm));
    return true;
  });
  if (!bounded || request.area.isEmpty()) return bounded;
  const QRect& a = request.area;
  const fz_irect wanted{box->x0 + a.left(), box->y0 + a.top(), box->x0 + a.right() + 1, box->y0 + a.bottom() + 1};
  *box = fz_intersect_irect(*box, wanted);
  return true;
}

// The rows a picture is drawn into: three bytes a pixel in RGB order, or
// four in BGR order with opaque alpha, which is Qt's RGB32 in memory.
struct PixelRows {
  unsigned char* samples = nullptr;
  int stride = 0;
  bool qtRgb32 = false;
};

// Draws the source on white into caller-owned rows that hold `box`, in the
// look asked for. A part of a page (a tile) is drawn through a device that
// drops the glyphs outside it.
bool Draw(fz_context* ctx, const DrawSource& source, float scale, fz_irect box, bool part, const PageLook& look,
          PixelRows rows, fz_cookie* cookie) {
  fz_pixmap* pixmap = nullptr;
  fz_device* drawing = nullptr;
  fz_device* device = nullptr;
  bool ok = true;
  fz_var(pixmap);
  fz_var(drawing);
  fz_var(device);
  fz_try(ctx) {
    fz_colorspace* colours = rows.qtRgb32 ? fz_device_bgr(ctx) : fz_device_rgb(ctx);
    pixmap = fz_new_pixmap_with_data(ctx, colours, fz_irect_width(box), fz_irect_height(box), nullptr,
                                     rows.qtRgb32 ? 1 : 0, rows.stride, rows.samples);
    // The rows stand where `box` lies on the page, as in MuPDF's own drawing
    // of a rectangle: a part comes out pixel for pixel as the whole page
    // would, where shifting the page onto the rows moved edges by rounding.
    pixmap->x = box.x0;
    pixmap->y = box.y0;
    fz_clear_pixmap_with_value(ctx, pixmap, 0xff);
    // A setting of this thread's context, in device pixels: set for every
    // drawing, since the context draws for export as well as for the view.
    fz_set_graphics_min_line_width(ctx, look.thickHairlines ? 1.0f : 0.0f);
    drawing = fz_new_draw_device(ctx, fz_scale(scale, scale), pixmap);
    // The page's points over the pixels drawn: the draw device maps points to
    // pixels itself, so what is run through it is in points.
    const fz_rect points{box.x0 / scale - 1, box.y0 / scale - 1, box.x1 / scale + 1, box.y1 / scale + 1};
    device = part ? NewGlyphCullingDevice(ctx, drawing, points) : fz_keep_device(ctx, drawing);
    if (source.list) {
      // Only what lies over the pixels drawn is run: a tile of a zoomed page
      // skips the rest of the page's drawing.
      fz_run_display_list(ctx, source.list, device, fz_identity, points, cookie);
    } else {
      fz_run_page(ctx, source.page, device, fz_identity, cookie);
    }
    fz_close_device(ctx, device);
    RecolourPixmap(ctx, pixmap, look.colours);
  }
  fz_always(ctx) {
    fz_drop_device(ctx, device);
    fz_drop_device(ctx, drawing);
    fz_drop_pixmap(ctx, pixmap);
  }
  fz_catch(ctx) { ok = false; }
  return ok;
}

// A tile is painted again on every scroll, so it is drawn in the format Qt
// paints fastest. Converting a drawn RGB888 tile cost the rasterisers more
// than drawing it: on a text page most of a tile is paper, and the copy
// and its second buffer were most of the tile's work.
constexpr bool kDrawsQtRgb32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;

// `forScreen`: a part leaves as RGB32 for painting; otherwise as MuPDF drew
// it.
QImage DrawArea(fz_context* ctx, const DrawSource& source, const PdfRenderRequest& request, long long maxPixels,
                fz_cookie* cookie, bool forScreen = true) {
  fz_irect box;
  if (!PixelBox(ctx, source, request, &box)) return {};
  const long long width = fz_irect_width(box);
  const long long height = fz_irect_height(box);
  if (width <= 0 || height <= 0 || width * height > maxPixels) return {};
  const bool part = !request.area.isEmpty();
  const bool screenTile = part && forScreen;
  // A whole page stays in MuPDF's rgb without alpha, three bytes a pixel
  // (Qt's RGB888): it is drawn once and scaled for the screen anyway.
  const bool qtRgb32 = screenTile && kDrawsQtRgb32;
  QImage image(static_cast<int>(width), static_cast<int>(height),
               qtRgb32 ? QImage::Format_RGB32 : QImage::Format_RGB888);
  if (image.isNull()) return {};
  const PixelRows rows{image.bits(), static_cast<int>(image.bytesPerLine()), qtRgb32};
  if (!Draw(ctx, source, static_cast<float>(request.scale), box, part, request.look, rows, cookie)) return {};
  return screenTile && !qtRgb32 ? image.convertToFormat(QImage::Format_RGB32) : image;
}

}  // namespace

fz_document* OpenPdfForRendering(fz_context* ctx, const std::string& path, const std::string& password) {
  pdf_document* doc = OpenPdfFile(ctx, path);
  if (doc && UnlockPdf(ctx, doc, password)) return &doc->super;
  if (doc) pdf_drop_document(ctx, doc);
  return nullptr;
}

fz_page* LoadPage(fz_context* ctx, fz_document* doc, int index) {
  return doc ? MupdfCall<fz_page*>(ctx, nullptr, [&] { return fz_load_page(ctx, doc, index); }) : nullptr;
}

int ReadPageTreeAhead(fz_context* ctx, fz_document* doc, int from, int end, std::chrono::microseconds budget) {
  // Finding a page reads the entries before it in each branch on its way, so
  // one page in a run is enough. Every page would walk a flat tree of 3,000
  // pages in 160 ms; every sixteenth, in 21 ms.
  constexpr int kPagesApart = 16;
  pdf_document* pdf = doc ? pdf_specifics(ctx, doc) : nullptr;
  if (!pdf) return end;
  const auto until = std::chrono::steady_clock::now() + budget;
  int next = from;
  while (next < end && std::chrono::steady_clock::now() < until) {
    const int index = std::min(next + kPagesApart, end) - 1;
    const bool read = MupdfCall(ctx, false, [&] { return pdf_lookup_page_obj(ctx, pdf, index) != nullptr; });
    next = read ? index + 1 : end;
  }
  return next;
}

// As MuPDF's fz_new_display_list_from_page, with a cookie. Throws MuPDF's
// errors; a stopped recording gives null.
fz_display_list* RecordLoadedPage(fz_context* ctx, fz_page* page, fz_cookie* cookie) {
  fz_display_list* list = fz_new_display_list(ctx, fz_bound_page(ctx, page));
  fz_device* device = nullptr;
  fz_var(device);
  fz_try(ctx) {
    device = fz_new_list_device(ctx, list);
    fz_run_page(ctx, page, device, fz_identity, cookie);
    fz_close_device(ctx, device);
  }
  fz_always(ctx) { fz_drop_device(ctx, device); }
  fz_catch(ctx) {
    fz_drop_display_list(ctx, list);
    fz_rethrow(ctx);
  }
  // Set from another thread while MuPDF reads it: read as an atomic.
  if (!cookie || !__atomic_load_n(&cookie->abort, __ATOMIC_RELAXED)) return list;
  fz_drop_display_list(ctx, list);  // part of a page: never to be replayed
  return nullptr;
}

fz_display_list* RecordPage(fz_context* ctx, fz_document* doc, int index, fz_cookie* cookie) {
  fz_page* page = LoadPage(ctx, doc, index);
  if (!page) return nullptr;
  fz_display_list* list =
      MupdfCall<fz_display_list*>(ctx, nullptr, [&] { return RecordLoadedPage(ctx, page, cookie); });
  fz_drop_page(ctx, page);
  return list;
}

QImage ReplayPage(fz_context* ctx, fz_display_list* list, const PdfRenderRequest& request, long long maxPixels,
                  fz_cookie* cookie) {
  return DrawArea(ctx, DrawSource{.list = list}, request, maxPixels, cookie);
}

QImage DrawLoadedPage(fz_context* ctx, fz_page* page, const PdfRenderRequest& request, long long maxPixels,
                      fz_cookie* cookie) {
  return DrawArea(ctx, DrawSource{.page = page}, request, maxPixels, cookie);
}

QImage DrawLoadedPageAsDrawn(fz_context* ctx, fz_page* page, const PdfRenderRequest& request, long long maxPixels) {
  return DrawArea(ctx, DrawSource{.page = page}, request, maxPixels, nullptr, /*forScreen=*/false);
}

}  // namespace quillmoor
