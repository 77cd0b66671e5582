#pragma once
// The PDF files the engine's tests need beside the sample atlases.

#include <cstddef>
#include <string>

namespace quillmoor::samples {

// Writes into `dir` (which must exist):
//   no-outline.pdf     3 A4 pages, no outline
//   bad-outline.pdf    3 pages; outline entries aimed at page 2, page 0, past
//                      the end, nowhere, a missing named destination, an
//                      object that is not a page, and page 3
//   outline-loop.pdf   2 pages; an outline whose links lead back to itself
//   nested-outline.pdf 8 pages; an outline four levels deep, its entries
//                      aimed at pages 1, 2, 2, 5, 6, 3, 7, 7 and nowhere
//   huge-page.pdf      1 page of 5000 x 5000 mm
//   many-pages.pdf     kManyPages tiny pages
//   thumbnail-pages.pdf kThumbnailPages A4 pages, each framed and numbered
//   to-encrypt.pdf     2 A4 pages, for the build to encrypt into encrypted.pdf
//   find-words.pdf     4 A4 pages of grades, codes and symbols to find; page 3
//                      without text
//   hairlines.pdf      1 A3 sheet: lines of kHairlineWidths, kColourPatches
// and those of WriteSearchFixtures and WriteReferenceFixtures.
bool WritePdfFixtures(const std::string& dir);

inline constexpr int kManyPages = 3000;
inline constexpr int kThumbnailPages = 300;

// hairlines.pdf, in points from the sheet's top left: upright lines from
// kHairlineTop to kHairlineBottom at HairlineX(i), kHairlineWidths[i] wide.
inline constexpr double kHairlineSheetWidth = 1190.55, kHairlineSheetHeight = 841.89;
inline constexpr double kHairlineWidths[] = {0.02, 0.05, 0.1, 0.2, 0.35, 0.5};
inline constexpr double kHairlineTop = 80, kHairlineBottom = 480;
constexpr double HairlineX(std::size_t i) { return 150.0 + 150.0 * static_cast<double>(i); }

// Filled squares of kColourPatchSide below the lines.
struct ColourPatch {
  double x, y;
  double red, green, blue;
};
inline constexpr double kColourPatchSide = 100;
inline constexpr ColourPatch kColourPatches[] = {
    {150, 600, 0.85, 0.10, 0.10},  // a red
    {400, 600, 0.60, 0.60, 0.60},  // a faint scan's stroke
    {650, 600, 0.92, 0.92, 0.92},  // a scan's paper
    {900, 600, 0.55, 0.75, 0.95},  // a light blue, whose grey depends on which channel is which
};

}  // namespace quillmoor::samples
