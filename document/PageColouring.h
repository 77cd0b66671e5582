#pragma once
// Internal to the PDF engine layer: a drawn page's pixels recoloured for the
// eye (see PageColours). Export and print never pass through here.

#include "document/render/PdfRenderRequest.h"

extern "C" {
#include <mupdf/fitz.h>
}

namespace quillmoor {

// Recolours `pixmap` (RGB, no alpha) in place; Normal leaves it as it is.
// Throws MuPDF's errors.
void RecolourPixmap(fz_context* ctx, fz_pixmap* pixmap, PageColours colours);

}  // namespace quillmoor
