#pragma once
// The one open atlas: the PDF engine, the result of the last load, the page
// count and the page the viewer shows.

#include "document/PdfOpenStatus.h"

#include <QImage>
#include <QSizeF>
#include <QString>

#include <cstdint>

#include <string>

namespace quillmoor {

class PdfEngine;
class PdfRenderer;

inline constexpr char kDefaultAtlasName[] = "16G101-1.pdf";

class DocumentSession {
 public:
  // `dataDir` holds the default atlas.
  explicit DocumentSession(QString dataDir);

  // Takes the process's PDF engine; before it, every call acts on no document.
  void createEngine();

  // Loads a file (the default atlas for an empty name) and reads its page
  // count. When the file cannot be opened, the atlas open before stays open;
  // the result says why.
  PdfOpenStatus openDocument(const std::string& fileName);

  int readPageCount() const;
  int outlineCount() const;
  int outlineId(int index) const;
  std::string outlineTitle(int id) const;
  int outlinePage(int id) const;
  // The page's size in PDF points; empty when there is no such page.
  QSizeF pageSize(int page) const;
  // One short go at reading the page tree ahead (see PdfEngine); false when
  // there is nothing left to read.
  bool readPageTreeAhead();
  // Which document is open (see PdfEngine::generation); 0 before any.
  std::uint64_t generation() const;
  // Renders pages for the screen off the UI thread; null without an engine.
  PdfRenderer* renderer() const;
  // The page rendered at `dpi`; a null image when there is none to make.
  QImage renderPage(int page, double dpi) const;
  bool writePageJpeg(int page, double dpi, const std::string& path, std::string* why = nullptr) const;
  // The engine's print queues and print jobs (see PdfEngine).
  std::string printerNames() const;
  bool printPages(const std::string& printer, const std::string& pageRange, const std::string& title) const;

  PdfOpenStatus loadResult() const { return loadResult_; }
  int pageCount() const { return pageCount_; }
  int currentPage() const { return currentPage_; }
  void setCurrentPage(int page) { currentPage_ = page; }
  std::string defaultAtlasFile() const;
  // The file of the open atlas; empty before any opened.
  const std::string& documentPath() const { return documentPath_; }
  PdfEngine* engine() const { return engine_; }

 private:
  QString dataDir_;
  PdfEngine* engine_ = nullptr;
  PdfOpenStatus loadResult_ = PdfOpenStatus::NotFound;
  int pageCount_ = 0;
  int currentPage_ = 1;
  std::string documentPath_;
};

}  // namespace quillmoor
