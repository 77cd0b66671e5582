#include "document/PdfPageRender.h"

#include "document/PdfDisplayList.h"

namespace quillmoor {
namespace {

constexpr double kPointsPerInch = 72.0;

}  // namespace

// Recorded and replayed the way the page view's renderer does it, so an
// exported or printed page and the one on screen come from the same drawing.
QImage RenderPdfPage(fz_context* ctx, fz_document* doc, int index, double dpi, long long maxPixels,
                     const PageLook& look) {
  fz_display_list* list = RecordPage(ctx, doc, index);
  if (!list) return {};
  PdfRenderRequest request;
  request.scale = dpi / kPointsPerInch;
  request.look = look;
  QImage image = ReplayPage(ctx, list, request, maxPixels, nullptr);
  fz_drop_display_list(ctx, list);
  return image;
}

// A part of a page is drawn once: recording the page first would only add
// to the drawing's time.
QImage RenderPdfArea(fz_context* ctx, fz_document* doc, int index, const QRect& pixels, double dpi,
                     long long maxPixels) {
  if (pixels.isEmpty() || static_cast<long long>(pixels.width()) * pixels.height() > maxPixels) return {};
  fz_page* page = LoadPage(ctx, doc, index);
  if (!page) return {};
  PdfRenderRequest request;
  request.scale = dpi / kPointsPerInch;
  request.area = pixels;
  QImage image = DrawLoadedPageAsDrawn(ctx, page, request, maxPixels);
  fz_drop_page(ctx, page);
  return image;
}

}  // namespace quillmoor
