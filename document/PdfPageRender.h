#pragma once
// Drawing one page of a loaded document into a QImage for the engine layer
// (internal to document/).

#include "document/render/PdfRenderRequest.h"

#include <QImage>
#include <QRect>

struct fz_context;
struct fz_document;

namespace quillmoor {

// Page `index` (0-based) at `dpi`, drawn by MuPDF straight into the image's
// rows on white. A null image when the page cannot be loaded or drawn, or
// would be larger than `maxPixels`. Drawn as the file has it unless another
// `look` is asked for.
QImage RenderPdfPage(fz_context* ctx, fz_document* doc, int index, double dpi, long long maxPixels,
                     const PageLook& look = {});

// The part `pixels` of page `index` (0-based) at `dpi`, in device pixels
// from the page's top-left corner, drawn straight from the page. A null image
// when the page cannot be loaded or drawn, or the part would be larger than
// `maxPixels`.
QImage RenderPdfArea(fz_context* ctx, fz_document* doc, int index, const QRect& pixels, double dpi,
                     long long maxPixels);

}  // namespace quillmoor
