/*
 * Holds one opened PdfDocument for a viewer and forwards queries, rendering, export and printing
 * to it, returning 0, an empty string, a null image or false while none is open. openDocument
 * replaces the document only on success, recording its path and page count and pointing an
 * existing renderer at the new file. renderer() builds the renderer lazily from those same fields,
 * so renderer and document name the same file.
 */
#include "widgets/viewer/DocumentSession.h"

#include "document/PdfDocument.h"
#include "document/render/PdfRenderer.h"
#include "system/CupsPrinting.h"

#include <QDir>

namespace quillmoor {

DocumentSession::DocumentSession(QString dataDir) : dataDir_(std::move(dataDir)) {}

// The renderer's threads end before the document goes.
DocumentSession::~DocumentSession() { renderer_.reset(); }

std::string DocumentSession::defaultAtlasFile() const {
  return QDir(dataDir_).filePath(QString::fromLatin1(kDefaultAtlasName)).toStdString();
}

// A document that does not open leaves the one open before in place.
PdfOpenStatus DocumentSession::openDocument(const std::string& fileName, const std::string& password) {
  // An empty name falls back to the default atlas inside dataDir_.
  const std::string path = fileName.empty() ? defaultAtlasFile() : fileName;
  PdfDocumentOpening opening = PdfDocument::Open(path, password);
  // The status is stored even on failure, so loadResult() reports the failed attempt while
  // document_, documentPath_ and pageCount_ still describe the earlier document.
  loadResult_ = opening.status;
  if (loadResult_ != PdfOpenStatus::Opened) return loadResult_;
  document_ = std::move(opening.document);
  documentPath_ = path;
  // pageCount_ is taken once at open; readPageCount asks the document again on each call.
  pageCount_ = document_->pageCount();
  // An existing renderer is reopened with the new path, password and generation; without one,
  // renderer() builds it later from the same fields.
  if (renderer_) renderer_->openDocument(path, document_->password(), document_->generation());
  return loadResult_;
}

int DocumentSession::readPageCount() const { return document_ ? document_->pageCount() : 0; }

int DocumentSession::outlineCount() const { return document_ ? document_->outlineCount() : 0; }

std::string DocumentSession::outlineTitle(int entry) const {
  return document_ ? document_->outlineTitle(entry) : std::string();
}

int DocumentSession::outlinePage(int entry) const { return document_ ? document_->outlinePage(entry) : 0; }

int DocumentSession::outlineLevel(int entry) const { return document_ ? document_->outlineLevel(entry) : 0; }

QSizeF DocumentSession::pageSize(int page) const { return document_ ? document_->pageSize(page) : QSizeF(); }

bool DocumentSession::readPageTreeAhead() { return document_ && document_->readPageTreeAhead(); }

std::uint64_t DocumentSession::generation() const { return document_ ? document_->generation() : 0; }

PdfRenderer* DocumentSession::renderer() const {
  if (!document_) return nullptr;
  // Made on the first call even though the method is const, hence the mutable member; later opens
  // reopen it rather than rebuild it.
  if (!renderer_) {
    renderer_ = std::make_unique<PdfRenderer>();
    renderer_->openDocument(documentPath_, document_->password(), document_->generation());
  }
  return renderer_.get();
}

QImage DocumentSession::renderPage(int page, double dpi, const PageLook& look) const {
  return document_ ? document_->renderPage(page, dpi, look) : QImage();
}

bool DocumentSession::writePageJpeg(int page, double dpi, const std::string& path, std::string* why) const {
  if (!document_) {
    // The reason is written only when the caller passes somewhere to put it; the same holds in
    // canPrint.
    if (why) *why = "没有打开的图集";
    return false;
  }
  return document_->writePageJpeg(page, dpi, path, why);
}

std::string DocumentSession::printerNames() const { return CupsPrinterNames(); }

bool DocumentSession::printPages(const std::string& printer, const std::string& pageRange,
                                 const std::string& title) const {
  // False both when nothing is open and when the document's print call fails.
  return document_ && document_->printPages(printer, pageRange, title);
}

bool DocumentSession::canPrint(const std::string& pageRange, std::string* why) const {
  if (document_) return document_->canPrint(pageRange, why);
  if (why) *why = "没有打开的图集";
  return false;
}

}  // namespace quillmoor
