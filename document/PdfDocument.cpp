#include "document/PdfDocument.h"

#include "system/CupsPrinting.h"
#include "document/MupdfCall.h"
#include "document/PdfContext.h"
#include "document/PdfDisplayList.h"
#include "document/PdfFile.h"
#include "document/PdfOutline.h"
#include "document/PdfPageRender.h"
#include "document/PictureDpiLimit.h"

#include <QImageWriter>
#include <QSaveFile>
#include <QString>

#include <cmath>
#include <atomic>
#include <filesystem>
#include <optional>
#include <vector>

extern "C" {
#include <mupdf/pdf.h>
}

namespace quillmoor {
namespace {

constexpr double kInchesPerMeter = 1.0 / 0.0254;
constexpr int kJpegQuality = 90;

// Read from the page's dictionary (its boxes and rotation), as MuPDF bounds
// a page, without loading the page: loading also reads its links and
// annotations, which on a manual's last page took milliseconds of the UI
// thread before the page's render could be asked for.
QSizeF PageSize(fz_context* ctx, pdf_document* doc, int index) {
  const fz_rect box = MupdfCall(ctx, fz_empty_rect, [&] {
    fz_rect mediabox;
    fz_matrix ctm;
    pdf_page_obj_transform(ctx, pdf_lookup_page_obj(ctx, doc, index), &mediabox, &ctm);
    return fz_transform_rect(mediabox, ctm);
  });
  if (fz_is_empty_rect(box)) return {};
  return QSizeF(box.x1 - box.x0, box.y1 - box.y0);
}

PdfOpenStatus Check(fz_context* ctx, pdf_document* doc, const std::string& password) {
  if (!UnlockPdf(ctx, doc, password)) return PdfOpenStatus::Encrypted;
  const int count = CountPdfPages(ctx, &doc->super);
  if (count > 0) return PdfOpenStatus::Opened;
  // A cut file that MuPDF had to repair and that then holds no page is
  // damaged; only a sound file can be said to have no pages.
  const bool sound = count == 0 && !MupdfCall(ctx, 1, [&] { return pdf_was_repaired(ctx, doc); });
  return sound ? PdfOpenStatus::NoPages : PdfOpenStatus::Damaged;
}

bool IsUsableDpi(double dpi) { return std::isfinite(dpi) && dpi > 0.0; }

// What the file of an open document looked like when it was opened: a file
// changed since (copied over, cut, emptied, deleted) no longer holds the
// bytes MuPDF's tables point into, and pages read from it may come out blank
// without any error.
struct FileStamp {
  bool exists = false;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type modified;
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
  std::error_code error;
  FileStamp stamp;
  stamp.size = std::filesystem::file_size(path, error);
  if (error) return {};
  stamp.modified = std::filesystem::last_write_time(path, error);
  stamp.exists = !error;
  return stamp;
}

// Generations are counted for the whole process: two documents open at
// once never share one, nor a document and one closed before it.
std::atomic<std::uint64_t> gLastGeneration{0};

}  // namespace

struct PdfDocument::State {
  std::shared_ptr<PdfContext> context;
  fz_context* ctx = nullptr;  // this document's own clone
  pdf_document* doc = nullptr;
  std::uint64_t generation = 0;
  std::string path;
  std::string password;
  FileStamp opened;
  int pageCount = 0;
  int treeRead = 0;  // pages 0-based below this have their tree entries read
  mutable std::optional<std::vector<PdfOutlineEntry>> outline;

  ~State() {
    if (!ctx) return;
    pdf_drop_document(ctx, doc);
    fz_drop_context(ctx);
  }
  const std::vector<PdfOutlineEntry>& entries() const {
    if (!outline) outline = ReadPdfOutline(ctx, doc, kMaxOutlineEntries);
    return *outline;
  }
  const PdfOutlineEntry* entry(int index) const {
    const std::vector<PdfOutlineEntry>& all = entries();
    if (index < 1 || index > static_cast<int>(all.size())) return nullptr;
    return &all[static_cast<size_t>(index - 1)];
  }
  bool hasPage(int page) const { return page >= 1 && page <= pageCount; }
};

PdfDocumentOpening PdfDocument::Open(const std::string& path, const std::string& password) {
  // Only a regular file is a document: opening a named pipe would wait for a
  // writer for ever, and the program with it.
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) return {PdfOpenStatus::NotFound, nullptr};
  auto state = std::make_unique<State>();
  state->context = PdfContext::Shared();
  state->ctx = state->context->cloneForThread();
  // Damaged also stands for an engine that could not start (no memory).
  if (!state->ctx) return {PdfOpenStatus::Damaged, nullptr};
  state->doc = OpenPdfFile(state->ctx, path);
  if (!state->doc) return {PdfOpenStatus::Damaged, nullptr};
  const PdfOpenStatus status = Check(state->ctx, state->doc, password);
  if (status != PdfOpenStatus::Opened) return {status, nullptr};
  state->generation = ++gLastGeneration;
  state->path = path;
  state->password = password;
  state->opened = StampOf(path);
  state->pageCount = CountPdfPages(state->ctx, &state->doc->super);
  return {PdfOpenStatus::Opened, std::unique_ptr<PdfDocument>(new PdfDocument(std::move(state)))};
}

PdfDocument::PdfDocument(std::unique_ptr<State> state) : state_(std::move(state)) {}

PdfDocument::~PdfDocument() = default;

std::uint64_t PdfDocument::generation() const { return state_->generation; }

const std::string& PdfDocument::path() const { return state_->path; }

const std::string& PdfDocument::password() const { return state_->password; }

int PdfDocument::pageCount() const { return state_->pageCount; }

int PdfDocument::outlineCount() const { return static_cast<int>(state_->entries().size()); }

std::string PdfDocument::outlineTitle(int entry) const {
  const PdfOutlineEntry* found = state_->entry(entry);
  return found ? found->title : std::string();
}

int PdfDocument::outlinePage(int entry) const {
  const PdfOutlineEntry* found = state_->entry(entry);
  return found ? found->page : 0;
}

int PdfDocument::outlineLevel(int entry) const {
  const PdfOutlineEntry* found = state_->entry(entry);
  return found ? found->level : 0;
}

QSizeF PdfDocument::pageSize(int page) const {
  if (!state_->hasPage(page)) return {};
  return PageSize(state_->ctx, state_->doc, page - 1);
}

bool PdfDocument::readPageTreeAhead() {
  if (state_->treeRead >= state_->pageCount) return false;
  state_->treeRead = ReadPageTreeAhead(state_->ctx, &state_->doc->super, state_->treeRead, state_->pageCount,
                                       kPageTreeReadingAtOnce);
  return state_->treeRead < state_->pageCount;
}

QImage PdfDocument::renderPage(int page, double dpi, const PageLook& look) const {
  if (!state_->hasPage(page) || !IsUsableDpi(dpi)) return {};
  return RenderPdfPage(state_->ctx, &state_->doc->super, page - 1, dpi, kMaxRenderPixels, look);
}

QImage PdfDocument::renderArea(int page, const QRect& pixels, double dpi) const {
  if (!state_->hasPage(page) || !IsUsableDpi(dpi)) return {};
  return RenderPdfArea(state_->ctx, &state_->doc->super, page - 1, pixels, dpi, kMaxRenderPixels);
}

int PdfDocument::largestJpegDpi(int page) const {
  return LargestPictureDpi(pageSize(page), kMaxRenderPixels, kMaxJpegSide);
}

bool PdfDocument::writePageJpeg(int page, double dpi, const std::string& outPath, std::string* why) const {
  const auto fail = [why](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  if (outPath.empty()) return fail("没有文件名");
  if (StampOf(state_->path) != state_->opened) return fail("图集文件在打开后已被更改或删除");
  QImage image = renderPage(page, dpi);
  if (image.isNull()) return fail("第" + std::to_string(page) + "页无法绘制");
  // Qt's JPEG writer turns this density into the JFIF header's dots per inch.
  const int dotsPerMeter = static_cast<int>(std::lround(dpi * kInchesPerMeter));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  // Written aside and moved into place, so a failed export leaves no half file.
  QSaveFile file(QString::fromStdString(outPath));
  if (!file.open(QIODevice::WriteOnly)) return fail("无法写入 " + outPath + "：" + file.errorString().toStdString());
  QImageWriter writer(&file, "jpeg");
  writer.setQuality(kJpegQuality);
  if (!writer.write(image)) {
    file.cancelWriting();
    return fail("无法写入 " + outPath + "：" + writer.errorString().toStdString());
  }
  // A full disk shows here, when the rest is flushed.
  if (!file.commit()) return fail("无法写入 " + outPath + "：" + file.errorString().toStdString());
  return true;
}

// The file itself goes to the queue, not a picture of the page: the printer
// draws the page's vectors at its own resolution.
bool PdfDocument::printPages(const std::string& printer, const std::string& pageRange,
                             const std::string& title) const {
  return canPrint(pageRange) && CupsPrintPdf(printer, state_->path, pageRange, title) != 0;
}

bool PdfDocument::canPrint(const std::string& pageRange, std::string* why) const {
  const auto refuse = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  if (!IsPageRangeWithin(pageRange, state_->pageCount)) return refuse("页码不在图集的页数之内");
  // The queue reads the file as it is on disk now: a file changed since it
  // was opened would print other pages than those shown, or nothing.
  if (StampOf(state_->path) != state_->opened) return refuse("图集文件在打开后已被更改或删除");
  return true;
}

std::size_t PdfStoreBytes() { return PdfContext::Shared()->storeBytes(); }

}  // namespace quillmoor
