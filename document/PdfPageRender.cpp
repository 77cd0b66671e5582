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

}  // namespace quillmoor
