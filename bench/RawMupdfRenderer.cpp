/*
 * Provides the reference renders the benchmarks compare against: one MuPDF context and document
 * per object, used for whole pages, for a pixel area of a page, or for a page encoded as JPEG.
 * Each call opens the page again and draws it into a fresh pixmap that is dropped before
 * returning, so only MuPDF's own work is timed. Page numbers arrive 1-based and become 0-based at
 * each MuPDF call.
 */
#include "bench/RawMupdfRenderer.h"

#include "bench/BenchCommands.h"
#include "document/MupdfCall.h"

#include <QImage>
#include <QImageWriter>
#include <QString>

#include <cmath>

extern "C" {
#include <mupdf/fitz.h>
}

namespace quillmoor::bench {

// The context owns the document; the context is null when it could not be created, and the
// document is null when the file did not open.
struct RawMupdfRenderer::State {
  fz_context* context = nullptr;
  fz_document* document = nullptr;
};

RawMupdfRenderer::RawMupdfRenderer(const std::string& path) : state_(std::make_unique<State>()) {
  state_->context = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  if (!state_->context) return;
  // An exception thrown while opening the document leaves it null, which loaded() then reports as
  // failure.
  fz_try(state_->context) {
    fz_register_document_handlers(state_->context);
    state_->document = fz_open_document(state_->context, path.c_str());
  }
  fz_catch(state_->context) { state_->document = nullptr; }
}

RawMupdfRenderer::~RawMupdfRenderer() {
  if (!state_->context) return;
  fz_drop_document(state_->context, state_->document);
  fz_drop_context(state_->context);
}

bool RawMupdfRenderer::loaded() const { return state_->document != nullptr; }

namespace {

constexpr double kInchesPerMeter = 1.0 / 0.0254;

// The page as an RGB pixmap; null when MuPDF fails.
fz_pixmap* NewPagePixmap(fz_context* ctx, fz_document* document, int page, double dpi) {
  // MuPDF draws at 72 pixels per inch at scale 1, so 144 dpi gives a zoom of 2.
  const float zoom = static_cast<float>(dpi / 72.0);
  return MupdfCall<fz_pixmap*>(ctx, nullptr, [&] {
    return fz_new_pixmap_from_page_number(ctx, document, page - 1, fz_scale(zoom, zoom), fz_device_rgb(ctx), 0);
  });
}

// The pixmap's own memory seen as an image, without a copy.
bool WritePixmapAsJpeg(fz_context* ctx, fz_pixmap* pixmap, double dpi, int quality, const std::string& path) {
  // The stride is passed on because MuPDF rows may be wider than width × 3 bytes; RGB888 matches
  // an RGB pixmap with no alpha.
  QImage image(fz_pixmap_samples(ctx, pixmap), fz_pixmap_width(ctx, pixmap), fz_pixmap_height(ctx, pixmap),
               static_cast<qsizetype>(fz_pixmap_stride(ctx, pixmap)), QImage::Format_RGB888);
  // 150 dpi gives 150 / 0.0254 ≈ 5905.5, rounded to 5906 dots per meter.
  const int dotsPerMeter = static_cast<int>(std::lround(dpi * kInchesPerMeter));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  QImageWriter writer(QString::fromStdString(path), "jpeg");
  writer.setQuality(quality);
  return writer.write(image);
}

}  // namespace

bool RawMupdfRenderer::render(int page, double dpi) {
  if (!loaded()) return false;
  fz_pixmap* pixmap = NewPagePixmap(state_->context, state_->document, page, dpi);
  // Only the time to draw counts; the pixels are not kept.
  fz_drop_pixmap(state_->context, pixmap);
  return pixmap != nullptr;
}

bool RawMupdfRenderer::renderArea(int page, double scale, const QRect& area) {
  if (!loaded()) return false;
  fz_context* ctx = state_->context;
  const fz_matrix ctm = fz_scale(static_cast<float>(scale), static_cast<float>(scale));
  // QRect's right and bottom are inclusive while fz_irect's x1 and y1 are exclusive: an area
  // starting at 0 and 100 pixels wide has right() 99, giving x1 100.
  const fz_irect box{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
  fz_page* pdfPage = nullptr;
  fz_pixmap* pixmap = nullptr;
  fz_device* device = nullptr;
  bool ok = true;
  // These locals change inside fz_try, so they are marked to keep their values across MuPDF's jump
  // into fz_always and fz_catch.
  fz_var(pdfPage);
  fz_var(pixmap);
  fz_var(device);
  fz_try(ctx) {
    pdfPage = fz_load_page(ctx, state_->document, page - 1);
    pixmap = fz_new_pixmap_with_bbox(ctx, fz_device_rgb(ctx), box, nullptr, 0);
    // The page is drawn on white, as the viewer shows it.
    fz_clear_pixmap_with_value(ctx, pixmap, 0xff);
    device = fz_new_draw_device(ctx, ctm, pixmap);
    fz_run_page(ctx, pdfPage, device, fz_identity, nullptr);
    fz_close_device(ctx, device);
  }
  // Runs on success and on failure, dropping in the reverse order of creation.
  fz_always(ctx) {
    fz_drop_device(ctx, device);
    fz_drop_pixmap(ctx, pixmap);
    fz_drop_page(ctx, pdfPage);
  }
  fz_catch(ctx) { ok = false; }
  return ok;
}

std::optional<RawMupdfRenderer::JpegTimes> RawMupdfRenderer::renderAsJpeg(int page, double dpi, int quality,
                                                                           const std::string& path) {
  if (!loaded()) return std::nullopt;
  fz_context* ctx = state_->context;
  JpegTimes times;
  fz_pixmap* pixmap = nullptr;
  times.renderMs = MillisecondsOf([&] { pixmap = NewPagePixmap(ctx, state_->document, page, dpi); });
  if (!pixmap) return std::nullopt;
  bool written = false;
  times.encodeMs = MillisecondsOf([&] { written = WritePixmapAsJpeg(ctx, pixmap, dpi, quality, path); });
  // The image written above borrowed these pixels, so the pixmap is dropped only after writing.
  fz_drop_pixmap(ctx, pixmap);
  if (!written) return std::nullopt;
  return times;
}

}  // namespace quillmoor::bench
