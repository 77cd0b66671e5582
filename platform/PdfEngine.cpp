#include "platform/PdfEngine.h"

#include "platform/CupsPrinting.h"
#include "platform/MupdfCall.h"
#include "platform/PdfOutline.h"
#include "platform/PdfPageRender.h"
#include "util/DiagnosticOutput.h"

#include <QImageWriter>
#include <QSaveFile>
#include <QString>

#include <cmath>
#include <filesystem>
#include <vector>

extern "C" {
#include <mupdf/pdf.h>
}

namespace quillmoor {
namespace {

constexpr double kInchesPerMeter = 1.0 / 0.0254;
constexpr int kJpegQuality = 90;

// MuPDF's warnings and errors go where the program's other unseen failures go.
void ReportToDiagnostics(void* /*user*/, const char* message) {
  try {
    DiagnosticOutput(std::string("PDF engine: ") + message);
  } catch (...) {
    // A callback must not throw into MuPDF; losing one diagnostic line is fine.
  }
}

fz_context* NewContext() {
  fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  if (!ctx) return nullptr;
  fz_set_warning_callback(ctx, ReportToDiagnostics, nullptr);
  fz_set_error_callback(ctx, ReportToDiagnostics, nullptr);
  return ctx;
}

// Only PDF: the engine does not guess at other formats from a file's name or contents.
pdf_document* OpenPdf(fz_context* ctx, const char* path) {
  return MupdfCall<pdf_document*>(ctx, nullptr, [&] { return pdf_open_document(ctx, path); });
}

bool Unlock(fz_context* ctx, fz_document* doc, const char* password) {
  return MupdfCall(ctx, false, [&] {
    return !fz_needs_password(ctx, doc) || fz_authenticate_password(ctx, doc, password) != 0;
  });
}

// -1 when the page tree cannot be read.
int CountPages(fz_context* ctx, fz_document* doc) {
  return MupdfCall(ctx, -1, [&] { return fz_count_pages(ctx, doc); });
}

struct Opened {
  PdfLoadResult result;
  PdfOpenStatus status;
  pdf_document* doc = nullptr;  // the caller's when opened
  int pageCount = 0;
};

// Opens, unlocks and counts `path`, or says why it cannot.
Opened Open(fz_context* ctx, const std::string& path, const std::string& password) {
  if (!ctx) return {kPdfEngineUnavailable, PdfOpenStatus::Damaged};
  // Only a regular file is a document: opening a named pipe would wait for a
  // writer for ever, and the program with it.
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) return {kPdfNotOpened, PdfOpenStatus::NotFound};
  pdf_document* doc = OpenPdf(ctx, path.c_str());
  if (!doc) return {kPdfNotOpened, PdfOpenStatus::Damaged};
  Opened failed{kPdfPasswordRequired, PdfOpenStatus::Encrypted};
  if (Unlock(ctx, &doc->super, password.c_str())) {
    const int count = CountPages(ctx, &doc->super);
    if (count > 0) return {kPdfLoaded, PdfOpenStatus::Opened, doc, count};
    // A cut file that MuPDF had to repair and that then holds no page is
    // damaged; only a sound file can be said to have no pages.
    const bool sound = count == 0 && !MupdfCall(ctx, 1, [&] { return pdf_was_repaired(ctx, doc); });
    failed = {kPdfNotOpened, sound ? PdfOpenStatus::NoPages : PdfOpenStatus::Damaged};
  }
  pdf_drop_document(ctx, doc);
  return failed;
}

bool IsUsableDpi(double dpi) { return std::isfinite(dpi) && dpi > 0.0; }

}  // namespace

struct PdfEngine::State {
  fz_context* ctx = nullptr;
  pdf_document* doc = nullptr;
  std::string path;
  int pageCount = 0;
  std::vector<PdfOutlineEntry> outline;
  PdfOpenStatus openStatus = PdfOpenStatus::NotFound;

  void closeDocument() {
    if (ctx) pdf_drop_document(ctx, doc);
    doc = nullptr;
    path.clear();
    pageCount = 0;
    outline.clear();
  }
  const PdfOutlineEntry* entry(int id) const {
    if (id < 1 || id > static_cast<int>(outline.size())) return nullptr;
    return &outline[static_cast<size_t>(id - 1)];
  }
};

PdfEngine& PdfEngine::instance() {
  static PdfEngine engine;
  return engine;
}

PdfEngine::PdfEngine() : state_(std::make_unique<State>()) { state_->ctx = NewContext(); }

PdfEngine::~PdfEngine() {
  state_->closeDocument();
  fz_drop_context(state_->ctx);
}

PdfLoadResult PdfEngine::load(const std::string& path, const std::string& password) {
  const Opened opened = Open(state_->ctx, path, password);
  state_->openStatus = opened.status;
  if (opened.status != PdfOpenStatus::Opened) return opened.result;
  // The open document goes only now that the new one has loaded.
  state_->closeDocument();
  state_->doc = opened.doc;
  state_->path = path;
  state_->pageCount = opened.pageCount;
  state_->outline = ReadPdfOutline(state_->ctx, opened.doc, kMaxOutlineEntries);
  return kPdfLoaded;
}

PdfOpenStatus PdfEngine::lastOpenStatus() const { return state_->openStatus; }

const std::string& PdfEngine::documentPath() const { return state_->path; }

int PdfEngine::pageCount() const { return state_->pageCount; }

int PdfEngine::outlineCount() const { return static_cast<int>(state_->outline.size()); }

int PdfEngine::outlineId(int index) const { return state_->entry(index) ? index : 0; }

std::string PdfEngine::outlineTitle(int id) const {
  const PdfOutlineEntry* entry = state_->entry(id);
  return entry ? entry->title : std::string();
}

int PdfEngine::outlinePage(int id) const {
  const PdfOutlineEntry* entry = state_->entry(id);
  return entry ? entry->page : 0;
}

QImage PdfEngine::renderPage(int page, double dpi) const {
  if (!state_->doc || page < 1 || page > state_->pageCount || !IsUsableDpi(dpi)) return {};
  return RenderPdfPage(state_->ctx, &state_->doc->super, page - 1, dpi, kMaxRenderPixels);
}

bool PdfEngine::writePageJpeg(int page, double dpi, const std::string& outPath, std::string* why) const {
  const auto fail = [why](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  if (outPath.empty()) return fail("没有文件名");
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

std::string PdfEngine::printerNames() const { return CupsPrinterNames(); }

// The file itself goes to the queue, not a picture of the page: the printer
// draws the page's vectors at its own resolution.
bool PdfEngine::printPages(const std::string& printer, const std::string& pageRange, const std::string& title) const {
  if (!state_->doc || !IsPageRangeWithin(pageRange, state_->pageCount)) return false;
  return CupsPrintPdf(printer, state_->path, pageRange, title) != 0;
}

}  // namespace quillmoor
