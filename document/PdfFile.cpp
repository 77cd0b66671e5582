/*
 * Opens a PDF, unlocks it and counts its pages, each MuPDF call run through MupdfCall so that an
 * engine error comes back as the fallback value.
 */
#include "document/PdfFile.h"

#include "document/MupdfCall.h"

#include <filesystem>
#include <system_error>

namespace quillmoor {

pdf_document* OpenPdfFile(fz_context* ctx, const std::string& path) {
  std::error_code ignored;
  // The error_code overload makes a missing or unreadable path give false instead of throwing.
  if (!ctx || !std::filesystem::is_regular_file(path, ignored)) return nullptr;
  return MupdfCall<pdf_document*>(ctx, nullptr, [&] { return pdf_open_document(ctx, path.c_str()); });
}

bool UnlockPdf(fz_context* ctx, pdf_document* doc, const std::string& password) {
  return MupdfCall(ctx, false, [&] {
    return !fz_needs_password(ctx, &doc->super) || fz_authenticate_password(ctx, &doc->super, password.c_str()) != 0;
  });
}

int CountPdfPages(fz_context* ctx, fz_document* doc) {
  // The -1 fallback keeps a failed read apart from a document with no pages.
  return MupdfCall(ctx, -1, [&] { return fz_count_pages(ctx, doc); });
}

}  // namespace quillmoor
