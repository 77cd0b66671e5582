#pragma once
// Internal to the PDF engine layer: a device in front of a draw device that
// passes on only the glyphs that touch the area drawn.
//
// A display list culls whole text runs, not glyphs: a line of text that
// crosses a tile is drawn in full for that tile. Zoomed in far, glyphs are
// too large for MuPDF's glyph cache and each is outlined and filled as a
// path, so every tile a line crosses would fill every glyph of the line.

extern "C" {
#include <mupdf/fitz.h>
}

namespace quillmoor {

// A device that forwards everything to `target` (which it does not own),
// text cut to the glyphs whose bounds meet `area`, given in the space of the
// matrices the device is called with.
fz_device* NewGlyphCullingDevice(fz_context* ctx, fz_device* target, fz_rect area);

}  // namespace quillmoor
