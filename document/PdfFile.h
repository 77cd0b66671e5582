#pragma once
// Internal to the PDF engine layer: how every reader of the layer (an open
// document, the document thread, the page text reader) opens a PDF file and
// counts its pages. Only a regular file, as a named pipe would block the
// thread for ever, and only PDF: the layer does not guess at other formats
// from a file's name or contents.

extern "C" {
#include <mupdf/pdf.h>
}

#include <string>

namespace quillmoor {

// Null when the file is not a regular file or MuPDF cannot open it.
pdf_document* OpenPdfFile(fz_context* ctx, const std::string& path);
// Whether the document can be read with `password`; true when it needs none.
bool UnlockPdf(fz_context* ctx, pdf_document* doc, const std::string& password);
// -1 when the page tree cannot be read.
int CountPdfPages(fz_context* ctx, fz_document* doc);

}  // namespace quillmoor
