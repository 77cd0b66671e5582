/*
 * Builds a MuPDF device that stands in front of a target device and forwards every call it sets to
 * that target, except filled text, where glyphs that cannot reach `area` are dropped. The wrapper
 * struct holds the target and the area beside the base device, and each callback gets them back by
 * casting the device pointer. For filled text, a first pass counts the glyphs whose widened box,
 * carried through the glyph and page matrices, meets the area. If none meet, nothing is passed on;
 * if all meet, the original text is; if only some meet, a new text holding just those glyphs is
 * built, drawn and dropped. The target is lent by the caller.
 */
#include "document/GlyphCullingDevice.h"

#include <utility>

// The callbacks run inside MuPDF's fz_try blocks and may jump out through
// fz_throw: they hold only plain C values.

namespace quillmoor {
namespace {

// The base device must be the first member, since fz_new_derived_device allocates this struct and
// the callbacks cast a device pointer back to it.
struct GlyphCullingDevice {
  fz_device super;
  fz_device* target;
  fz_rect area;
};

fz_device* TargetOf(fz_device* dev) { return reinterpret_cast<GlyphCullingDevice*>(dev)->target; }

// Where a span's glyphs may draw, in glyph space, erring wide. MuPDF's own
// per-glyph bounds are filled in lazily and without a lock, so they are not
// asked for here, where rasterisers and the recording document thread meet
// the same fonts at once: the font's box, or the em square for a font whose
// box is missing or untrusted, with half an em more on each side.
fz_rect SpanReach(fz_context* ctx, const fz_text_span* span) {
  // The unit square is the em square in glyph space; it stays inside the reach whatever the font's
  // box.
  fz_rect box{0, 0, 1, 1};
  if (!fz_font_flags(span->font)->invalid_bbox && !fz_font_t3_procs(ctx, span->font))
    box = fz_union_rect(box, fz_font_bbox(ctx, span->font));
  // Half an em is added on each side, so the em square alone becomes {-0.5, -0.5, 1.5, 1.5}.
  return fz_expand_rect(box, 0.5f);
}

fz_matrix GlyphMatrix(const fz_text_span* span, const fz_text_item& item) {
  // The span's matrix, with its translation replaced by the item's pen position, places this one
  // glyph.
  fz_matrix trm = span->trm;
  trm.e = item.x;
  trm.f = item.y;
  return trm;
}

// Whether the item draws a glyph that may reach `area`; items without a
// glyph only carry characters for text extraction.
bool Meets(fz_rect reach, const fz_text_span* span, const fz_text_item& item, fz_matrix ctm, fz_rect area) {
  if (item.gid < 0) return false;
  // The reach goes through the glyph's matrix and then the page's ctm into device space, where
  // `area` lies; any overlap, however thin, counts.
  const fz_rect drawn = fz_transform_rect(reach, fz_concat(GlyphMatrix(span, item), ctm));
  return !fz_is_empty_rect(fz_intersect_rect(drawn, area));
}

// How many of the glyphs of `text` meet `area`, and how many there are.
std::pair<int, int> CountMeeting(fz_context* ctx, const fz_text* text, fz_matrix ctm, fz_rect area) {
  int meeting = 0, glyphs = 0;
  for (const fz_text_span* span = text->head; span; span = span->next) {
    const fz_rect reach = SpanReach(ctx, span);
    for (int i = 0; i < span->len; ++i) {
      // Only real glyphs are counted, so a span that mixes in extraction-only items still gives
      // meeting == glyphs when every glyph meets.
      glyphs += span->items[i].gid >= 0;
      meeting += Meets(reach, span, span->items[i], ctm, area);
    }
  }
  return {meeting, glyphs};
}

fz_text* GlyphsMeeting(fz_context* ctx, const fz_text* text, fz_matrix ctm, fz_rect area) {
  // The caller owns the returned text. If adding a glyph throws, the partial text is dropped
  // before the error goes on.
  fz_text* cut = fz_new_text(ctx);
  fz_try(ctx) {
    for (const fz_text_span* span = text->head; span; span = span->next) {
      const fz_rect reach = SpanReach(ctx, span);
      for (int i = 0; i < span->len; ++i) {
        const fz_text_item& item = span->items[i];
        if (Meets(reach, span, item, ctm, area))
          fz_show_glyph(ctx, cut, span->font, GlyphMatrix(span, item), item.gid, item.ucs, span->wmode,
                        span->bidi_level, static_cast<fz_bidi_direction>(span->markup_dir),
                        static_cast<fz_text_language>(span->language));
      }
    }
  }
  fz_catch(ctx) {
    fz_drop_text(ctx, cut);
    fz_rethrow(ctx);
  }
  return cut;
}

void FillText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_colorspace* cs,
              const float* color, float alpha, fz_color_params params) {
  // The area is in the same device space as the transformed glyph boxes.
  const fz_rect area = reinterpret_cast<GlyphCullingDevice*>(dev)->area;
  const auto [meeting, glyphs] = CountMeeting(ctx, text, ctm, area);
  // When no glyph meets, the target never sees this call; text without glyphs also ends here,
  // since meeting is 0.
  if (meeting == 0) return;
  if (meeting == glyphs) {
    // When every glyph meets, the original text is passed on and no copy is made.
    fz_fill_text(ctx, TargetOf(dev), text, ctm, cs, color, alpha, params);
    return;
  }
  fz_text* cut = GlyphsMeeting(ctx, text, ctm, area);
  // fz_always drops the cut text whether the target draws it or throws; an error then goes on to
  // the caller.
  fz_try(ctx) { fz_fill_text(ctx, TargetOf(dev), cut, ctm, cs, color, alpha, params); }
  fz_always(ctx) { fz_drop_text(ctx, cut); }
  fz_catch(ctx) { fz_rethrow(ctx); }
}

// Everything else is passed on unchanged.
void ForwardPaths(fz_device* d) {
  // Captureless lambdas convert to the plain function pointers the device fields hold.
  d->fill_path = [](fz_context* ctx, fz_device* dev, const fz_path* path, int evenOdd, fz_matrix ctm,
                    fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
    fz_fill_path(ctx, TargetOf(dev), path, evenOdd, ctm, cs, color, alpha, params);
  };
  d->stroke_path = [](fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state* stroke,
                      fz_matrix ctm, fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
    fz_stroke_path(ctx, TargetOf(dev), path, stroke, ctm, cs, color, alpha, params);
  };
  d->clip_path = [](fz_context* ctx, fz_device* dev, const fz_path* path, int evenOdd, fz_matrix ctm,
                    fz_rect scissor) { fz_clip_path(ctx, TargetOf(dev), path, evenOdd, ctm, scissor); };
  d->clip_stroke_path = [](fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state* stroke,
                           fz_matrix ctm, fz_rect scissor) {
    fz_clip_stroke_path(ctx, TargetOf(dev), path, stroke, ctm, scissor);
  };
}

void ForwardText(fz_device* d) {
  d->fill_text = FillText;
  // Only filled text is culled; stroked, clipping and ignored text pass whole to the target.
  d->stroke_text = [](fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke,
                      fz_matrix ctm, fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
    fz_stroke_text(ctx, TargetOf(dev), text, stroke, ctm, cs, color, alpha, params);
  };
  d->clip_text = [](fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_rect scissor) {
    fz_clip_text(ctx, TargetOf(dev), text, ctm, scissor);
  };
  d->clip_stroke_text = [](fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke,
                           fz_matrix ctm, fz_rect scissor) {
    fz_clip_stroke_text(ctx, TargetOf(dev), text, stroke, ctm, scissor);
  };
  d->ignore_text = [](fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm) {
    fz_ignore_text(ctx, TargetOf(dev), text, ctm);
  };
}

void ForwardImages(fz_device* d) {
  d->fill_shade = [](fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix ctm, float alpha,
                     fz_color_params params) { fz_fill_shade(ctx, TargetOf(dev), shade, ctm, alpha, params); };
  d->fill_image = [](fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, float alpha,
                     fz_color_params params) { fz_fill_image(ctx, TargetOf(dev), image, ctm, alpha, params); };
  d->fill_image_mask = [](fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, fz_colorspace* cs,
                          const float* color, float alpha, fz_color_params params) {
    fz_fill_image_mask(ctx, TargetOf(dev), image, ctm, cs, color, alpha, params);
  };
  d->clip_image_mask = [](fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, fz_rect scissor) {
    fz_clip_image_mask(ctx, TargetOf(dev), image, ctm, scissor);
  };
}

void ForwardGroups(fz_device* d) {
  d->pop_clip = [](fz_context* ctx, fz_device* dev) { fz_pop_clip(ctx, TargetOf(dev)); };
  d->begin_mask = [](fz_context* ctx, fz_device* dev, fz_rect area, int luminosity, fz_colorspace* cs,
                     const float* backdrop, fz_color_params params) {
    fz_begin_mask(ctx, TargetOf(dev), area, luminosity, cs, backdrop, params);
  };
  d->end_mask = [](fz_context* ctx, fz_device* dev) { fz_end_mask(ctx, TargetOf(dev)); };
  d->begin_group = [](fz_context* ctx, fz_device* dev, fz_rect area, fz_colorspace* cs, int isolated, int knockout,
                      int blendmode, float alpha) {
    fz_begin_group(ctx, TargetOf(dev), area, cs, isolated, knockout, blendmode, alpha);
  };
  d->end_group = [](fz_context* ctx, fz_device* dev) { fz_end_group(ctx, TargetOf(dev)); };
  d->begin_tile = [](fz_context* ctx, fz_device* dev, fz_rect area, fz_rect view, float xstep, float ystep,
                     fz_matrix ctm, int id) {
    // The target's answer is passed back unchanged for the caller to act on.
    return fz_begin_tile_id(ctx, TargetOf(dev), area, view, xstep, ystep, ctm, id);
  };
  d->end_tile = [](fz_context* ctx, fz_device* dev) { fz_end_tile(ctx, TargetOf(dev)); };
}

void ForwardState(fz_device* d) {
  // Closing this device closes the target too.
  d->close_device = [](fz_context* ctx, fz_device* dev) { fz_close_device(ctx, TargetOf(dev)); };
  d->render_flags = [](fz_context* ctx, fz_device* dev, int set, int clear) {
    fz_render_flags(ctx, TargetOf(dev), set, clear);
  };
  d->set_default_colorspaces = [](fz_context* ctx, fz_device* dev, fz_default_colorspaces* spaces) {
    fz_set_default_colorspaces(ctx, TargetOf(dev), spaces);
  };
  d->begin_layer = [](fz_context* ctx, fz_device* dev, const char* name) { fz_begin_layer(ctx, TargetOf(dev), name); };
  d->end_layer = [](fz_context* ctx, fz_device* dev) { fz_end_layer(ctx, TargetOf(dev)); };
}

}  // namespace

fz_device* NewGlyphCullingDevice(fz_context* ctx, fz_device* target, fz_rect area) {
  auto* culling = fz_new_derived_device(ctx, GlyphCullingDevice);
  culling->target = target;
  culling->area = area;
  fz_device* d = &culling->super;
  // The target's hints are copied once; later changes to the target's hints are not seen here.
  d->hints = target->hints;
  // Each Forward call below fills in one group of callbacks on top of fz_new_derived_device's
  // defaults.
  ForwardPaths(d);
  ForwardText(d);
  ForwardImages(d);
  ForwardGroups(d);
  ForwardState(d);
  return d;
}

}  // namespace quillmoor
