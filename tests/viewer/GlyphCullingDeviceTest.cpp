// The device that cuts text to the glyphs over a tile draws exactly what
// MuPDF's own draw device draws there, whether the glyphs come from MuPDF's
// glyph cache or, zoomed far in, are filled as outlines.

#include "document/GlyphCullingDevice.h"
#include "tests/viewer/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace quillmoor {
namespace {

using test::SampleAtlas;

// RGB rows of `area` (pixels of the page at `scale`); empty when MuPDF fails.
std::vector<unsigned char> DrawArea(fz_context* ctx, fz_display_list* list, float scale, fz_irect area,
                                    bool culled) {
  fz_pixmap* pixmap = nullptr;
  fz_device* drawing = nullptr;
  fz_device* device = nullptr;
  bool ok = true;
  fz_var(pixmap);
  fz_var(drawing);
  fz_var(device);
  fz_try(ctx) {
    pixmap = fz_new_pixmap_with_bbox(ctx, fz_device_rgb(ctx), area, nullptr, 0);
    fz_clear_pixmap_with_value(ctx, pixmap, 0xff);
    drawing = fz_new_draw_device(ctx, fz_scale(scale, scale), pixmap);
    const fz_rect points = fz_transform_rect(fz_rect_from_irect(area), fz_scale(1 / scale, 1 / scale));
    device = culled ? NewGlyphCullingDevice(ctx, drawing, points) : fz_keep_device(ctx, drawing);
    fz_run_display_list(ctx, list, device, fz_identity, points, nullptr);
    fz_close_device(ctx, device);
  }
  fz_always(ctx) {
    fz_drop_device(ctx, device);
    fz_drop_device(ctx, drawing);
  }
  fz_catch(ctx) { ok = false; }
  std::vector<unsigned char> rows;
  if (ok) rows.assign(pixmap->samples, pixmap->samples + static_cast<size_t>(pixmap->stride) * pixmap->h);
  fz_drop_pixmap(ctx, pixmap);
  return rows;
}

fz_display_list* RecordPage(fz_context* ctx, const std::string& path, int index) {
  fz_document* doc = nullptr;
  fz_display_list* list = nullptr;
  fz_var(doc);
  fz_var(list);
  fz_try(ctx) {
    doc = fz_open_document(ctx, path.c_str());
    list = fz_new_display_list_from_page_number(ctx, doc, index);
  }
  fz_always(ctx) { fz_drop_document(ctx, doc); }
  fz_catch(ctx) { list = nullptr; }
  return list;
}

struct TileCase {
  const char* what;
  float scale;   // pixels per point
  fz_irect area;  // in pixels of the page at `scale`
};

std::ostream& operator<<(std::ostream& out, const TileCase& c) { return out << c.what; }

class GlyphCulling : public ::testing::TestWithParam<TileCase> {};

// Page 3 of the sample atlas has the title "16G101-1" at about (318, 34) to
// (341, 70) points, in a run of text that goes on to the right.
TEST_P(GlyphCulling, DrawsWhatTheDrawDeviceDraws) {
  const TileCase& c = GetParam();
  fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  ASSERT_NE(ctx, nullptr);
  fz_register_document_handlers(ctx);
  fz_display_list* list = RecordPage(ctx, SampleAtlas("16G101-1.pdf"), 2);
  ASSERT_NE(list, nullptr);
  const std::vector<unsigned char> plain = DrawArea(ctx, list, c.scale, c.area, false);
  const std::vector<unsigned char> culled = DrawArea(ctx, list, c.scale, c.area, true);
  fz_drop_display_list(ctx, list);
  fz_drop_context(ctx);
  ASSERT_FALSE(plain.empty());
  EXPECT_GT(std::count_if(plain.begin(), plain.end(), [](unsigned char v) { return v < 0x80; }), 100)
      << "the area holds ink";
  EXPECT_TRUE(plain == culled) << "the same pixels";
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, GlyphCulling,
    ::testing::Values(TileCase{"cached_glyphs_across_a_tile_edge", 4.0f, {1290, 150, 1350, 260}},
                      TileCase{"outlines_cut_by_the_tile", 40.0f, {12900, 1500, 13412, 2012}},
                      TileCase{"outlines_on_a_tile_corner", 40.0f, {13200, 1900, 13712, 2412}}),
    [](const ::testing::TestParamInfo<TileCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace quillmoor
