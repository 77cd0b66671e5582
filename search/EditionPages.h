#pragma once
// What page matching needs of one edition of an atlas: its outline and the
// text of each page, read from its PDF and from the texts the library index
// stores for it. Reading may take a while: run it off the UI thread.

#include "document/PdfOutline.h"

#include <string>
#include <vector>

namespace quillmoor {

struct EditionPages {
  std::vector<PdfOutlineEntry> outline;  // depth first, as ReadPdfOutline gives it
  std::vector<std::string> pageTexts;    // page n at n - 1; empty for a page without text
};

// The stored page texts of the atlas `atlasId` in the index in
// `indexDirectory`, one per page up to its last indexed page, without the
// outline titles stored with them. Empty, with `error` set when the index
// could not be read; empty with no error when the index holds no page of it.
std::vector<std::string> ReadStoredPageTexts(const std::string& indexDirectory, const std::string& atlasId,
                                             std::string& error);

// The outline of the PDF `pdfPath` with the page texts the index stores for
// `atlasId`; when the index holds none (not indexed yet, or no index), the
// texts read from the PDF itself. Empty, with `error` set, when the PDF
// cannot be opened.
EditionPages ReadEditionPages(const std::string& pdfPath, const std::string& indexDirectory,
                              const std::string& atlasId, std::string& error);

}  // namespace quillmoor
