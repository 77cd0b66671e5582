/*
 * Gathers one edition's outline and page texts. The outline always comes from the PDF, and the
 * texts come from the index's stored pages when it has any, otherwise from the PDF itself. The PDF
 * is opened first, so one that cannot be opened fails before the index is read.
 */
#include "search/EditionPages.h"

#include "document/PdfPageText.h"
#include "search/IndexReading.h"
#include "search/PageDocument.h"

#include <cstdlib>
#include <string>

namespace quillmoor {
namespace {

// Indexes beyond this many pages are taken for damaged, not read into memory.
constexpr int kMaxPages = 100000;

std::vector<std::string> PdfPageTexts(const PdfPageText& reader) {
  std::vector<std::string> texts(static_cast<size_t>(reader.pageCount()));
  for (int page = 1; page <= reader.pageCount(); ++page)
    texts[static_cast<size_t>(page - 1)] = reader.pageText(page).value_or(std::string());
  return texts;
}

}  // namespace

std::vector<std::string> ReadStoredPageTexts(const std::string& indexDirectory, const std::string& atlasId,
                                             std::string& error) {
  std::vector<std::string> texts;
  error = ReadIndex(indexDirectory, [&](const Xapian::Database& database) {
    // ReadIndex may run this callback again after the index changed under it, so clearing drops
    // whatever an earlier attempt gathered.
    texts.clear();
    const std::string term = AtlasTerm(atlasId);
    for (auto it = database.postlist_begin(term); it != database.postlist_end(term); ++it) {
      const Xapian::Document document = database.get_document(*it);
      const int page = std::atoi(document.get_value(kPageSlot).c_str());
      // A page value that is not a number reads as 0 through atoi and is skipped, as is one past
      // kMaxPages, so a bad value cannot make the vector huge.
      if (page < 1 || page > kMaxPages) continue;
      // Grows to the highest page seen, and pages without a document stay empty; for example,
      // documents for pages 2 and 5 give five texts with 1, 3 and 4 empty.
      if (texts.size() < static_cast<size_t>(page)) texts.resize(static_cast<size_t>(page));
      const std::string data = document.get_data();
      texts[static_cast<size_t>(page - 1)] = std::string(PartStoredPage(document, data).pageText);
    }
  });
  if (!error.empty()) texts.clear();
  return texts;
}

EditionPages ReadEditionPages(const std::string& pdfPath, const std::string& indexDirectory,
                              const std::string& atlasId, std::string& error) {
  PdfPageText reader;
  if (!reader.open(pdfPath)) {
    error = "cannot open " + pdfPath + " as a PDF document";
    return {};
  }
  error.clear();
  EditionPages pages{reader.outline(), {}};
  std::string indexError;
  // The index's error is dropped: no stored texts, for whatever reason, just sends the reading to
  // the PDF.
  pages.pageTexts = ReadStoredPageTexts(indexDirectory, atlasId, indexError);
  if (pages.pageTexts.empty()) return {pages.outline, PdfPageTexts(reader)};
  // Pads or cuts the stored texts to the PDF's page count, because the index holds texts only up
  // to its last indexed page.
  pages.pageTexts.resize(static_cast<size_t>(reader.pageCount()));
  return pages;
}

}  // namespace quillmoor
