#pragma once
// Internal to the PDF engine layer: the MuPDF steps of the render pipeline.
// The document thread opens documents and records pages as display lists;
// rasterisers replay a list into image memory. Each call takes the context
// of the thread that makes it; failures come back as null results.

#include "platform/pdf/PdfRenderRequest.h"

extern "C" {
#include <mupdf/fitz.h>
}

#include <string>

namespace quillmoor {

// A PDF document opened and unlocked with `password`; null when it cannot be.
fz_document* OpenPdfForRendering(fz_context* ctx, const std::string& path, const std::string& password);

// Page `index` (0-based) loaded; null when it cannot be (or `doc` is null).
fz_page* LoadPage(fz_context* ctx, fz_document* doc, int index);

// Reads the page tree's entry of page `index` (0-based), as loading the page
// would, without loading it; false when the entry cannot be read (or `doc`
// is no PDF): the tree is damaged there.
bool ReadPageTreeEntry(fz_context* ctx, fz_document* doc, int index);

// Page `index` (0-based) recorded as a display list; null when the page
// cannot be loaded or read.
fz_display_list* RecordPage(fz_context* ctx, fz_document* doc, int index);

// The request's area of the recorded page drawn on white; null when the
// drawing fails, is stopped through `cookie`, or exceeds `maxPixels`.
QImage ReplayPage(fz_context* ctx, fz_display_list* list, const PdfRenderRequest& request, long long maxPixels,
                  fz_cookie* cookie);

// As ReplayPage, drawn straight from a loaded page: a page's first picture
// need not wait for its recording. A `memory` image of the picture's size
// and format (RGB888) is drawn into, and taken, instead of new memory.
QImage DrawLoadedPage(fz_context* ctx, fz_page* page, const PdfRenderRequest& request, long long maxPixels,
                      fz_cookie* cookie, QImage* memory = nullptr);

}  // namespace quillmoor
