#include "document/PdfTextSelection.h"

#include "document/PdfContext.h"
#include "document/PdfDisplayList.h"
#include "document/PdfFile.h"

extern "C" {
#include <mupdf/fitz.h>
}

#include <algorithm>
#include <vector>

// MuPDF reports failures with setjmp/longjmp: the blocks below hold only
// plain C values, so a jump skips no C++ destructor.

namespace quillmoor {
namespace {

// More runs than a page of text has lines; a selection over more is cut.
constexpr int kMostHighlightedRuns = 4096;
// Around a word's box, in points, a double-click still hits it.
constexpr float kWordHitSlack = 1.0f;

}  // namespace

struct PdfTextSelection::State {
  std::shared_ptr<PdfContext> context = PdfContext::Shared();
  fz_context* ctx = context->cloneForThread();
  fz_document* doc = nullptr;
  int pages = 0;
  // The structured text of one page, kept for the next pick.
  int textPage = 0;
  fz_stext_page* text = nullptr;
  fz_rect bounds = fz_empty_rect;

  ~State() {
    dropText();
    if (ctx) fz_drop_document(ctx, doc);
    if (ctx) fz_drop_context(ctx);
  }
  void dropText() {
    if (ctx && text) fz_drop_stext_page(ctx, text);
    text = nullptr;
    textPage = 0;
  }
  // The page's structured text, made on first use; null when it cannot be.
  fz_stext_page* structured(int page) {
    if (!doc || page < 1 || page > pages) return nullptr;
    if (text && textPage == page) return text;
    dropText();
    fz_page* loaded = LoadPage(ctx, doc, page - 1);
    if (!loaded) return nullptr;
    fz_stext_page* made = nullptr;
    fz_var(made);
    fz_try(ctx) {
      bounds = fz_bound_page(ctx, loaded);
      made = fz_new_stext_page_from_page(ctx, loaded, nullptr);
    }
    fz_always(ctx) { fz_drop_page(ctx, loaded); }
    fz_catch(ctx) { made = nullptr; }
    if (!made || fz_is_empty_rect(bounds)) {
      if (made) fz_drop_stext_page(ctx, made);
      return nullptr;
    }
    text = made;
    textPage = page;
    return text;
  }
  fz_point pointOf(QPointF fraction) const {
    const QPointF f(std::clamp(fraction.x(), 0.0, 1.0), std::clamp(fraction.y(), 0.0, 1.0));
    return {bounds.x0 + static_cast<float>(f.x()) * (bounds.x1 - bounds.x0),
            bounds.y0 + static_cast<float>(f.y()) * (bounds.y1 - bounds.y0)};
  }
  QRectF fractionOf(fz_rect r) const {
    const double w = bounds.x1 - bounds.x0, h = bounds.y1 - bounds.y0;
    return {(r.x0 - bounds.x0) / w, (r.y0 - bounds.y0) / h, (r.x1 - r.x0) / w, (r.y1 - r.y0) / h};
  }
  // A string MuPDF made, taken over; empty when it failed.
  QString taken(char* made) const {
    QString result = made ? QString::fromUtf8(made) : QString();
    fz_free(ctx, made);
    return result;
  }
  PdfTextPick pick(fz_stext_page* page, fz_point a, fz_point b) const {
    std::vector<fz_quad> quads(kMostHighlightedRuns);
    int count = 0;
    char* copied = nullptr;
    fz_var(count);
    fz_var(copied);
    fz_try(ctx) {
      count = fz_highlight_selection(ctx, page, a, b, quads.data(), kMostHighlightedRuns);
      copied = fz_copy_selection(ctx, page, a, b, 0);
    }
    fz_catch(ctx) { count = 0; }
    PdfTextPick picked;
    picked.text = taken(copied);
    for (int i = 0; i < count; ++i) picked.boxes.append(fractionOf(fz_rect_from_quad(quads[static_cast<size_t>(i)])));
    return picked;
  }
};

PdfTextSelection::PdfTextSelection() : state_(std::make_unique<State>()) {}

PdfTextSelection::~PdfTextSelection() = default;

bool PdfTextSelection::open(const std::string& path, const std::string& password) {
  close();
  if (!state_->ctx) return false;
  state_->doc = OpenPdfForRendering(state_->ctx, path, password);
  state_->pages = state_->doc ? CountPdfPages(state_->ctx, state_->doc) : 0;
  if (state_->pages > 0) return true;
  close();
  return false;
}

void PdfTextSelection::close() {
  state_->dropText();
  if (state_->ctx && state_->doc) fz_drop_document(state_->ctx, state_->doc);
  state_->doc = nullptr;
  state_->pages = 0;
}

bool PdfTextSelection::isOpen() const { return state_->doc != nullptr; }

PdfTextPick PdfTextSelection::between(int page, QPointF from, QPointF to) {
  fz_stext_page* text = state_->structured(page);
  if (!text) return {};
  return state_->pick(text, state_->pointOf(from), state_->pointOf(to));
}

// MuPDF snaps the two ends to the word nearest the point, however far it
// is: a double-click on blank paper picks nothing.
PdfTextPick PdfTextSelection::wordAt(int page, QPointF at) {
  fz_stext_page* text = state_->structured(page);
  if (!text) return {};
  const fz_point point = state_->pointOf(at);
  fz_point a = point, b = point;
  fz_context* ctx = state_->ctx;
  fz_try(ctx) { fz_snap_selection(ctx, text, &a, &b, FZ_SELECT_WORDS); }
  fz_catch(ctx) { return {}; }
  PdfTextPick word = state_->pick(text, a, b);
  const bool hit = std::any_of(word.boxes.begin(), word.boxes.end(), [&](const QRectF& box) {
    const fz_point from = state_->pointOf(box.topLeft()), to = state_->pointOf(box.bottomRight());
    return fz_is_point_inside_rect(point, fz_expand_rect(fz_rect{from.x, from.y, to.x, to.y}, kWordHitSlack)) != 0;
  });
  return hit ? word : PdfTextPick{};
}

PdfTextPick PdfTextSelection::within(int page, const QRectF& area) {
  fz_stext_page* text = state_->structured(page);
  if (!text) return {};
  const fz_point a = state_->pointOf(area.topLeft()), b = state_->pointOf(area.bottomRight());
  const fz_rect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  fz_context* ctx = state_->ctx;
  char* copied = nullptr;
  fz_var(copied);
  fz_try(ctx) { copied = fz_copy_rectangle(ctx, text, rect, 0); }
  fz_catch(ctx) { copied = nullptr; }
  PdfTextPick picked;
  picked.text = state_->taken(copied);
  return picked;
}

}  // namespace quillmoor
