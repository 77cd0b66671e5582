#pragma once
// The atlas one viewer shows: its document, the result of the last load, the
// page count and the page shown, and the renderer that draws its pictures,
// started when pictures are first wanted. A session is an ordinary object:
// several may be open at once, each with its own document and renderer.

#include "document/PdfOpenStatus.h"
#include "document/render/PdfRenderRequest.h"

#include <QImage>
#include <QSizeF>
#include <QString>

#include <cstdint>

#include <memory>
#include <string>

namespace quillmoor {

class PdfDocument;
class PdfRenderer;

inline constexpr char kDefaultAtlasName[] = "16G101-1.pdf";

class DocumentSession {
 public:
  // `dataDir` holds the default atlas.
  explicit DocumentSession(QString dataDir);
  ~DocumentSession();
  DocumentSession(const DocumentSession&) = delete;
  DocumentSession& operator=(const DocumentSession&) = delete;

  // Loads a file (the default atlas for an empty name) and reads its page
  // count. When the file cannot be opened, the atlas open before stays open;
  // the result says why.
  PdfOpenStatus openDocument(const std::string& fileName, const std::string& password = {});

  int readPageCount() const;
  // The outline's entries, 1 to the count (see PdfDocument).
  int outlineCount() const;
  std::string outlineTitle(int entry) const;
  int outlinePage(int entry) const;
  int outlineLevel(int entry) const;
  // The page's size in PDF points; empty when there is no such page.
  QSizeF pageSize(int page) const;
  // One short go at reading the page tree ahead (see PdfDocument); false when
  // there is nothing left to read.
  bool readPageTreeAhead();
  // Which document is open (see PdfDocument::generation); 0 before any.
  std::uint64_t generation() const;
  // Renders pages for the screen off the UI thread, its threads started on
  // the first call; null while no document is open.
  PdfRenderer* renderer() const;
  // The page rendered at `dpi`, as the file has it unless another `look` is
  // asked for; a null image when there is none to make.
  QImage renderPage(int page, double dpi, const PageLook& look = {}) const;
  bool writePageJpeg(int page, double dpi, const std::string& path, std::string* why = nullptr) const;
  // The print queues (see CupsPrinterNames) and a print job of the open
  // document (see PdfDocument).
  std::string printerNames() const;
  bool printPages(const std::string& printer, const std::string& pageRange, const std::string& title) const;
  // Whether the pages can be sent to a queue now (see PdfDocument).
  bool canPrint(const std::string& pageRange, std::string* why = nullptr) const;

  PdfOpenStatus loadResult() const { return loadResult_; }
  int pageCount() const { return pageCount_; }
  int currentPage() const { return currentPage_; }
  void setCurrentPage(int page) { currentPage_ = page; }
  std::string defaultAtlasFile() const;
  // The file of the open atlas; empty before any opened.
  const std::string& documentPath() const { return documentPath_; }
  // The open document; null before any opened.
  const PdfDocument* document() const { return document_.get(); }

 private:
  QString dataDir_;
  std::unique_ptr<PdfDocument> document_;
  mutable std::unique_ptr<PdfRenderer> renderer_;
  PdfOpenStatus loadResult_ = PdfOpenStatus::NotFound;
  int pageCount_ = 0;
  int currentPage_ = 1;
  std::string documentPath_;
};

}  // namespace quillmoor
