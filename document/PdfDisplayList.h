#pragma once
// Internal to the PDF engine layer: the MuPDF steps of the render pipeline.
// The document thread opens documents and records pages as display lists;
// rasterisers replay a list into image memory. Each call takes the context
// of the thread that makes it; failures come back as null results.

#include "document/render/PdfRenderRequest.h"

extern "C" {
#include <mupdf/fitz.h>
}

#include <chrono>
#include <string>

namespace quillmoor {

// A PDF document opened and unlocked with `password`; null when it cannot be.
fz_document* OpenPdfForRendering(fz_context* ctx, const std::string& path, const std::string& password);

// Page `index` (0-based) loaded; null when it cannot be (or `doc` is null).
fz_page* LoadPage(fz_context* ctx, fz_document* doc, int index);

// Reads the page tree's entries from page `from` (0-based) on, as loading the
// pages would, without loading them, for about `budget` and at most up to
// `end` (page `end` - 1 always among those read): a page far into the
// document, and the pages its links point to, are then found without a walk
// through the file. Gives where to go on; `end`
// also when an entry cannot be read (the tree is damaged there) or `doc` is
// no PDF.
int ReadPageTreeAhead(fz_context* ctx, fz_document* doc, int from, int end, std::chrono::microseconds budget);
// One go of reading ahead: a request or an event that comes meanwhile
// hardly waits. (An entry far into a flat tree of thousands of pages takes
// tens of microseconds; one near its start, one.)
inline constexpr std::chrono::microseconds kPageTreeReadingAtOnce{250};

// Page `index` (0-based) recorded as a display list; null when the page
// cannot be loaded or read, or the recording is stopped through `cookie`
// (a heavy sheet no longer wanted then holds its thread no longer).
fz_display_list* RecordPage(fz_context* ctx, fz_document* doc, int index, fz_cookie* cookie = nullptr);

// The request's area of the recorded page drawn on white; null when the
// drawing fails, is stopped through `cookie`, or exceeds `maxPixels`.
QImage ReplayPage(fz_context* ctx, fz_display_list* list, const PdfRenderRequest& request, long long maxPixels,
                  fz_cookie* cookie);

// As ReplayPage, drawn straight from a loaded page: a page's first picture
// need not wait for its recording.
QImage DrawLoadedPage(fz_context* ctx, fz_page* page, const PdfRenderRequest& request, long long maxPixels,
                      fz_cookie* cookie);

// As DrawLoadedPage, a part kept in the RGB888 MuPDF drew it in: a picture
// that leaves the viewer (the clipboard, a file) is not painted on every
// scroll, and converting it would add to its time.
QImage DrawLoadedPageAsDrawn(fz_context* ctx, fz_page* page, const PdfRenderRequest& request, long long maxPixels);

}  // namespace quillmoor
