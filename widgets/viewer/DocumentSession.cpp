#include "widgets/viewer/DocumentSession.h"

#include "document/PdfEngine.h"

#include <QDir>

namespace quillmoor {

DocumentSession::DocumentSession(QString dataDir) : dataDir_(std::move(dataDir)) {}

void DocumentSession::createEngine() { engine_ = &PdfEngine::instance(); }

std::string DocumentSession::defaultAtlasFile() const {
  return QDir(dataDir_).filePath(QString::fromLatin1(kDefaultAtlasName)).toStdString();
}

PdfOpenStatus DocumentSession::openDocument(const std::string& fileName) {
  if (!engine_) return PdfOpenStatus::Damaged;
  const std::string path = fileName.empty() ? defaultAtlasFile() : fileName;
  loadResult_ = engine_->load(path);
  pageCount_ = engine_->pageCount();
  if (loadResult_ == PdfOpenStatus::Opened) documentPath_ = path;
  return engine_->lastOpenStatus();
}

int DocumentSession::readPageCount() const { return engine_ ? engine_->pageCount() : 0; }

int DocumentSession::outlineCount() const { return engine_ ? engine_->outlineCount() : 0; }

int DocumentSession::outlineId(int index) const { return engine_ ? engine_->outlineId(index) : 0; }

std::string DocumentSession::outlineTitle(int id) const { return engine_ ? engine_->outlineTitle(id) : std::string(); }

int DocumentSession::outlinePage(int id) const { return engine_ ? engine_->outlinePage(id) : 0; }

QSizeF DocumentSession::pageSize(int page) const { return engine_ ? engine_->pageSize(page) : QSizeF(); }

bool DocumentSession::readPageTreeAhead() { return engine_ && engine_->readPageTreeAhead(); }

std::uint64_t DocumentSession::generation() const { return engine_ ? engine_->generation() : 0; }

PdfRenderer* DocumentSession::renderer() const { return engine_ ? &engine_->renderer() : nullptr; }

QImage DocumentSession::renderPage(int page, double dpi) const {
  return engine_ ? engine_->renderPage(page, dpi) : QImage();
}

bool DocumentSession::writePageJpeg(int page, double dpi, const std::string& path, std::string* why) const {
  if (!engine_) {
    if (why) *why = "没有打开的图集";
    return false;
  }
  return engine_->writePageJpeg(page, dpi, path, why);
}

std::string DocumentSession::printerNames() const { return engine_ ? engine_->printerNames() : std::string(); }

bool DocumentSession::printPages(const std::string& printer, const std::string& pageRange,
                                 const std::string& title) const {
  return engine_ && engine_->printPages(printer, pageRange, title);
}

}  // namespace quillmoor
