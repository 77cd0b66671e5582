#include "document/PdfPageText.h"

#include "document/PdfContext.h"
#include "document/PdfFile.h"

extern "C" {
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
}

namespace quillmoor {
namespace {

// Outline walks stop here, whatever a damaged file claims.
constexpr int kMaxIndexedOutlineEntries = 100'000;

// Runs `use` on the page's structured text; false when the page cannot be
// read. `use` may throw MuPDF errors; they end here.
template <typename Use>
bool WithStructuredText(fz_context* ctx, pdf_document* doc, int index, Use use) {
  fz_page* page = nullptr;
  fz_stext_page* text = nullptr;
  bool ok = true;
  fz_var(page);
  fz_var(text);
  fz_try(ctx) {
    page = fz_load_page(ctx, &doc->super, index);
    text = fz_new_stext_page_from_page(ctx, page, nullptr);
    use(text, fz_bound_page(ctx, page));
  }
  fz_always(ctx) {
    fz_drop_stext_page(ctx, text);
    fz_drop_page(ctx, page);
  }
  fz_catch(ctx) { ok = false; }
  return ok;
}

PdfPageBox PageFraction(fz_rect box, fz_rect page) {
  const float width = page.x1 - page.x0;
  const float height = page.y1 - page.y0;
  if (width <= 0 || height <= 0) return {};
  return {(box.x0 - page.x0) / width, (box.y0 - page.y0) / height, (box.x1 - box.x0) / width,
          (box.y1 - box.y0) / height};
}

std::vector<PdfPlacedChar> PlacedCharacters(fz_stext_page* text, fz_rect bounds) {
  std::vector<PdfPlacedChar> characters;
  for (fz_stext_block* block = text->first_block; block; block = block->next) {
    if (block->type != FZ_STEXT_BLOCK_TEXT) continue;
    for (fz_stext_line* line = block->u.t.first_line; line; line = line->next) {
      if (!characters.empty()) characters.push_back({U'\n', {}});
      for (fz_stext_char* ch = line->first_char; ch; ch = ch->next)
        characters.push_back({static_cast<char32_t>(ch->c), PageFraction(fz_rect_from_quad(ch->quad), bounds)});
    }
  }
  return characters;
}

}  // namespace

// A context of its own, not a clone of the viewer's: the indexing thread
// shares no store with the screen's renderers.
struct PdfPageText::State {
  PdfContext context;
  fz_context* ctx = context.base();
  pdf_document* doc = nullptr;
  int pages = 0;
};

PdfPageText::PdfPageText() : state_(std::make_unique<State>()) {
  if (!state_->ctx) return;
  fz_try(state_->ctx) { fz_register_document_handlers(state_->ctx); }
  fz_catch(state_->ctx) { state_->ctx = nullptr; }
}

PdfPageText::~PdfPageText() { close(); }

bool PdfPageText::open(const std::string& path) {
  close();
  if (!state_->ctx) return false;
  state_->doc = OpenPdfFile(state_->ctx, path);
  if (!state_->doc) return false;
  // A document that needs a password is not read.
  state_->pages = UnlockPdf(state_->ctx, state_->doc, {}) ? CountPdfPages(state_->ctx, &state_->doc->super) : 0;
  if (state_->pages > 0) return true;
  close();
  return false;
}

void PdfPageText::close() {
  if (state_->doc) pdf_drop_document(state_->ctx, state_->doc);
  state_->doc = nullptr;
  state_->pages = 0;
}

int PdfPageText::pageCount() const { return state_->pages; }

std::vector<PdfOutlineEntry> PdfPageText::outline() const {
  if (!state_->doc) return {};
  return ReadPdfOutline(state_->ctx, state_->doc, kMaxIndexedOutlineEntries);
}

// The page's structured text as MuPDF writes it out: lines end with a
// newline, blocks with an empty line.
std::optional<std::string> PdfPageText::pageText(int page) const {
  if (!state_->doc || page < 1 || page > state_->pages) return std::nullopt;
  fz_context* ctx = state_->ctx;
  std::string text;
  const bool read = WithStructuredText(ctx, state_->doc, page - 1, [&](fz_stext_page* structured, fz_rect) {
    fz_buffer* buffer = fz_new_buffer_from_stext_page(ctx, structured);
    unsigned char* data = nullptr;
    const size_t size = fz_buffer_storage(ctx, buffer, &data);
    text.assign(reinterpret_cast<const char*>(data), size);
    fz_drop_buffer(ctx, buffer);
  });
  if (!read) return std::nullopt;
  return text;
}

std::optional<std::vector<PdfPlacedChar>> PdfPageText::pageCharacters(int page) const {
  if (!state_->doc || page < 1 || page > state_->pages) return std::nullopt;
  std::vector<PdfPlacedChar> characters;
  const bool read = WithStructuredText(state_->ctx, state_->doc, page - 1, [&](fz_stext_page* text, fz_rect bounds) {
    characters = PlacedCharacters(text, bounds);
  });
  if (!read) return std::nullopt;
  return characters;
}

}  // namespace quillmoor
