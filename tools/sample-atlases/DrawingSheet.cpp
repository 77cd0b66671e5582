/*
 * Draws one sample drawing sheet with cairo. DrawSheet scales the context so all helpers work in
 * millimetres. It then draws the frame, a grid plan, a beam anchorage detail, a beam or column
 * cross-section, the notes, wrapped rules text and the title block. Every varying dimension, bar
 * count and rules text comes from the sheet's detail number, so pages carrying the same detail
 * look alike. The revised flag swaps in the revised anchorage detail and adds a sentence to the
 * rules.
 */
#include "tools/sample-atlases/DrawingSheet.h"

#include "tools/sample-atlases/AtlasPlan.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace quillmoor::samples {
namespace {

// Everything below is in millimetres on the sheet, origin top left.
constexpr char kFont[] = "Noto Sans CJK SC";
constexpr double kThin = 0.18;
constexpr double kMedium = 0.35;
constexpr double kThick = 0.7;
constexpr double kFrameLeft = 25, kFrameTop = 10, kFrameRight = 410, kFrameBottom = 287;
constexpr double kPlanScale = 1.0 / 200;    // grid plan 1:200
constexpr double kSectionScale = 1.0 / 5;   // sections 1:5
// Bay spans in real millimetres, drawn at kPlanScale, so 6000 becomes 30 mm on the sheet.
// DrawGridPlan rotates through them by detail number.
constexpr double kSpans[] = {6000, 7200, 6600, 8100};
constexpr double kSectionSizes[] = {500, 600, 700};

enum class Align { Left, Centre, Right };

// Strokes at once, so each call is its own path with its own width and nothing carries into the
// next call.
void Line(cairo_t* cr, double x1, double y1, double x2, double y2, double width) {
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Rectangle(cairo_t* cr, double x, double y, double w, double h, double width) {
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Alignment shifts x by the advance width: centred text moves left by half of it, right-aligned
// text by all of it. Font face and size are set on every call, so nothing is inherited from
// earlier text.
void Text(cairo_t* cr, const std::string& text, double x, double baseline, double size, Align align = Align::Left,
          bool bold = false) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  if (align == Align::Centre) x -= extents.x_advance / 2;
  if (align == Align::Right) x -= extents.x_advance;
  cairo_move_to(cr, x, baseline);
  cairo_show_text(cr, text.c_str());
}

// Centred in a box of `width`, shrunk until it fits.
void FittedText(cairo_t* cr, const std::string& text, double centreX, double baseline, double size, double width,
                bool bold) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  if (extents.x_advance > width) size *= width / extents.x_advance;
  Text(cr, text, centreX, baseline, size, Align::Centre, bold);
}

std::string Number(double value) { return std::to_string(static_cast<long>(std::lround(value))); }

// Architectural ticks: short strokes at 45 degrees where a dimension ends.
void Tick(cairo_t* cr, double x, double y) { Line(cr, x - 1.2, y + 1.2, x + 1.2, y - 1.2, kMedium); }

// A horizontal dimension from x1 to x2 on the line at `y`, with extension
// lines from the measured object at `fromY`.
void HorizontalDimension(cairo_t* cr, double x1, double x2, double y, double fromY, const std::string& value) {
  // direction is -1 when the dimension line lies above or left of the object. Extension lines
  // start 1.5 mm clear of the object and run 2 mm past the dimension line. That line overshoots
  // each tick by 2 mm, and the value sits 1 mm above its middle.
  const double direction = y < fromY ? -1 : 1;
  for (double x : {x1, x2}) Line(cr, x, fromY + direction * 1.5, x, y + direction * 2, kThin);
  Line(cr, x1 - 2, y, x2 + 2, y, kThin);
  Tick(cr, x1, y);
  Tick(cr, x2, y);
  Text(cr, value, (x1 + x2) / 2, y - 1, 2.5, Align::Centre);
}

void VerticalDimension(cairo_t* cr, double y1, double y2, double x, double fromX, const std::string& value) {
  const double direction = x < fromX ? -1 : 1;
  for (double y : {y1, y2}) Line(cr, fromX + direction * 1.5, y, x + direction * 2, y, kThin);
  Line(cr, x, y1 - 2, x, y2 + 2, kThin);
  Tick(cr, x, y1);
  Tick(cr, x, y2);
  cairo_save(cr);
  // Moves the origin to the line's midpoint, 1 mm to its left, and turns a quarter turn so the
  // value reads upward along the line. Restore undoes both.
  cairo_translate(cr, x - 1, (y1 + y2) / 2);
  cairo_rotate(cr, -M_PI / 2);
  Text(cr, value, 0, 0, 2.5, Align::Centre);
  cairo_restore(cr);
}

void AxisBubble(cairo_t* cr, double x, double y, const std::string& label) {
  // A new sub-path keeps the circle from being joined to a point left in the path. The 1.4 mm
  // baseline drop roughly centres the label in the 4 mm radius.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, 4, 0, 2 * M_PI);
  cairo_set_line_width(cr, kThin);
  cairo_stroke(cr);
  Text(cr, label, x, y + 1.4, 4, Align::Centre);
}

// Concrete hatching (45-degree lines) inside the current path, which it consumes.
void HatchCurrentPath(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  // The caller must have built the path and pass a box enclosing it. Clipping consumes the path,
  // and restore drops the clip.
  cairo_clip(cr);
  const double step = 2.5;
  // Offsets from -h to w let the diagonals, each rising from the bottom edge to the top, sweep the
  // whole box every 2.5 mm. Parts outside the path are clipped away.
  for (double d = -h; d < w; d += step) Line(cr, x + d, y + h, x + d + h, y, kThin);
  cairo_restore(cr);
}

void DashDotLine(cairo_t* cr, double x1, double y1, double x2, double y2) {
  const double pattern[] = {8, 1.5, 1, 1.5};
  cairo_save(cr);
  cairo_set_dash(cr, pattern, 4, 0);
  Line(cr, x1, y1, x2, y2, kThin);
  cairo_restore(cr);
}

void Bar(cairo_t* cr, double x, double y, double diameter) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, diameter / 2, 0, 2 * M_PI);
  cairo_fill(cr);
}

enum class TextSide { Left, Right };

// A leader from the pointed-at object (x, y) to (toX, toY), where the label
// stands on the given side.
void Leader(cairo_t* cr, double x, double y, double toX, double toY, const std::string& label, TextSide side) {
  Line(cr, x, y, toX, toY, kThin);
  const bool left = side == TextSide::Left;
  Text(cr, label, left ? toX - 2 : toX + 2, toY + 1, 3, left ? Align::Right : Align::Left);
}

void DrawingTitle(cairo_t* cr, double centreX, double y, const std::string& title, const std::string& scale) {
  Text(cr, title, centreX, y, 4.5, Align::Centre, true);
  Line(cr, centreX - 30, y + 1.5, centreX + 30, y + 1.5, kThick);
  Line(cr, centreX - 30, y + 2.7, centreX + 30, y + 2.7, kThin);
  Text(cr, scale, centreX + 32, y, 3);
}

void DrawFrame(cairo_t* cr, const SheetText& text) {
  Rectangle(cr, 5, 5, kSheetWidthMm - 10, kSheetHeightMm - 10, kThin);
  Rectangle(cr, kFrameLeft, kFrameTop, kFrameRight - kFrameLeft, kFrameBottom - kFrameTop, kThick);
  FittedText(cr, text.atlasCode + "  " + text.atlasTitle, (kFrameLeft + kFrameRight) / 2, 20, 4.5, 360, false);
}

void DrawTitleBlock(cairo_t* cr, const SheetText& text) {
  // The block spans x 230 to the frame's right edge and y 259 to its bottom, in three rows of
  // about 9.33 mm. Left of 330, the sheet title takes two rows and the signature line one. Right
  // of 330, each row holds a label up to 345 and its value, with only the atlas code bold.
  const double left = 230, titleRight = 330, labelRight = 345, top = 259, row = (kFrameBottom - top) / 3;
  Rectangle(cr, left, top, kFrameRight - left, kFrameBottom - top, kThick);
  Line(cr, titleRight, top, titleRight, kFrameBottom, kMedium);
  Line(cr, labelRight, top, labelRight, kFrameBottom, kThin);
  Line(cr, left, top + 2 * row, titleRight, top + 2 * row, kThin);
  Line(cr, titleRight, top + row, kFrameRight, top + row, kThin);
  Line(cr, titleRight, top + 2 * row, kFrameRight, top + 2 * row, kThin);
  FittedText(cr, text.sheetTitle, (left + titleRight) / 2, top + row + 1.6, 4.5, 94, true);
  Text(cr, "审核  周明远    校对  陈立    设计  王建华", left + 4, kFrameBottom - row / 2 + 0.9, 2.5);
  const std::string labels[] = {"图集号", "页", "图号"};
  const std::string values[] = {text.atlasCode, "第 " + std::to_string(text.pageNumber) + " 页", text.sheetCode};
  for (int i = 0; i < 3; ++i) {
    const double baseline = top + row * i + row / 2 + 1.1;
    Text(cr, labels[i], (titleRight + labelRight) / 2, baseline, 2.8, Align::Centre);
    Text(cr, values[i], (labelRight + kFrameRight) / 2, baseline + 0.3, 3.6, Align::Centre, i == 0);
  }
}

// Axis positions start at origin and add each span at plan scale, so n spans give n + 1 axes. For
// example, 7200 and 6600 from 62 give 62, 98 and 131.
std::vector<double> AxisPositions(double origin, const std::vector<double>& spans) {
  std::vector<double> positions{origin};
  for (double span : spans) positions.push_back(positions.back() + span * kPlanScale);
  return positions;
}

void DrawGridAxes(cairo_t* cr, const std::vector<double>& xs, const std::vector<double>& ys) {
  // Rows are lettered from this four-entry table, so ys may hold at most four positions;
  // DrawGridPlan passes three. Bubbles sit 16 mm out, so their 4 mm radius meets the axis line's
  // end at 12 mm.
  const char* rowNames[] = {"A", "B", "C", "D"};
  for (size_t i = 0; i < xs.size(); ++i) {
    DashDotLine(cr, xs[i], ys.front() - 12, xs[i], ys.back() + 6);
    AxisBubble(cr, xs[i], ys.front() - 16, std::to_string(i + 1));
  }
  for (size_t j = 0; j < ys.size(); ++j) {
    DashDotLine(cr, xs.front() - 12, ys[j], xs.back() + 6, ys[j]);
    AxisBubble(cr, xs.front() - 16, ys[j], rowNames[j]);
  }
}

void DrawBeamsAndColumns(cairo_t* cr, const std::vector<double>& xs, const std::vector<double>& ys) {
  const double half = 0.75;  // a 300 mm beam at 1:200
  for (double y : ys) {
    Line(cr, xs.front(), y - half, xs.back(), y - half, kMedium);
    Line(cr, xs.front(), y + half, xs.back(), y + half, kMedium);
  }
  for (double x : xs) {
    Line(cr, x - half, ys.front(), x - half, ys.back(), kMedium);
    Line(cr, x + half, ys.front(), x + half, ys.back(), kMedium);
  }
  // The 3 mm column squares are gathered into one path and filled once in grey. The colour is then
  // set back to black for everything drawn later.
  cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
  for (double x : xs)
    for (double y : ys) cairo_rectangle(cr, x - 1.5, y - 1.5, 3, 3);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
}

void DrawGridPlan(cairo_t* cr, int page) {
  // The argument is the detail number from DrawSheet. For 5, x spans are 7200, 6600 and 8100 and y
  // spans are 6000 and 7200, giving four x axes and three y axes.
  const std::vector<double> spansX = {kSpans[page % 4], kSpans[(page + 1) % 4], kSpans[(page + 2) % 4]};
  const std::vector<double> spansY = {kSpans[(page + 3) % 4], kSpans[page % 4]};
  const std::vector<double> xs = AxisPositions(62, spansX);
  const std::vector<double> ys = AxisPositions(62, spansY);
  DrawGridAxes(cr, xs, ys);
  DrawBeamsAndColumns(cr, xs, ys);
  for (size_t i = 0; i + 1 < xs.size(); ++i) HorizontalDimension(cr, xs[i], xs[i + 1], ys.front() - 7, ys.front(), Number(spansX[i]));
  HorizontalDimension(cr, xs.front(), xs.back(), ys.back() + 12, ys.back(), Number(spansX[0] + spansX[1] + spansX[2]));
  for (size_t j = 0; j + 1 < ys.size(); ++j) VerticalDimension(cr, ys[j], ys[j + 1], xs.back() + 12, xs.back(), Number(spansY[j]));
  Text(cr, "KL" + std::to_string(page % 9 + 1) + "(3) 300×600", xs[0] + 3, ys[0] - 1.5, 2.5);
  Text(cr, "KZ1", xs[1] + 2.5, ys[1] + 4.5, 2.5);
  DrawingTitle(cr, (xs.front() + xs.back()) / 2, ys.back() + 26, "结构平面布置图", "1:200");
}

// A top bar bending down into a column: the usual anchorage detail. The
// revised one ends the bars on an anchor plate instead of bending them
// down, and says so.
void DrawAnchorageDetail(cairo_t* cr, int detail, bool revised) {
  // An 18 by 48 mm hatched column at x 150. The beam's outline runs into it from x 60 at top + 4
  // and top + 16.
  const double columnLeft = 150, columnRight = 168, top = 196, bottom = 244;
  cairo_rectangle(cr, columnLeft, top, columnRight - columnLeft, bottom - top);
  HatchCurrentPath(cr, columnLeft, top, columnRight - columnLeft, bottom - top);
  Rectangle(cr, columnLeft, top, columnRight - columnLeft, bottom - top, kMedium);
  Line(cr, 60, top + 4, columnLeft, top + 4, kMedium);
  Line(cr, 60, top + 16, columnLeft, top + 16, kMedium);
  // Both bars stop 3 mm inside the column face, and the bottom one is 2 mm shorter, so its upward
  // bend sits inside the top bar's downward one.
  const double bend = columnRight - 3;
  Line(cr, 60, top + 7, bend, top + 7, 1.0);
  Line(cr, 60, top + 13, bend - 2, top + 13, 1.0);
  if (revised) {
    Line(cr, bend, top + 3, bend, top + 17, 2.0);  // the anchor plate
    HorizontalDimension(cr, columnLeft, bend, top - 4, top + 4, "≥0.5labE");
    Leader(cr, bend, top + 17, columnRight + 10, top + 30, "锚板 厚度≥d", TextSide::Right);
  } else {
    // The downward leg is 15 mm plus detail % 4, and the dimension ends at top + 22 + detail % 4
    // to match. For detail 13, both reach top + 23.
    Line(cr, bend, top + 7, bend, top + 7 + 15 + detail % 4, 1.0);
    Line(cr, bend - 2, top + 13, bend - 2, top + 13 - 6, 1.0);
    HorizontalDimension(cr, columnLeft, bend, top - 4, top + 4, "≥0.4labE");
    VerticalDimension(cr, top + 7, top + 22 + detail % 4, columnRight + 8, bend, "15d");
  }
  Leader(cr, 100, top + 7, 92, top - 6, "梁上部纵筋", TextSide::Left);
  Leader(cr, 110, top + 13, 100, top + 28, revised ? "梁下部纵筋 端部设锚板机械锚固" : "梁下部纵筋 伸至柱外侧纵筋内侧",
         TextSide::Left);
  DrawingTitle(cr, 110, bottom + 10, revised ? "端支座钢筋机械锚固构造" : "端支座钢筋锚固构造", "1:25");
}

struct Section {
  double left, top, width, height;  // millimetres on the sheet
  double cover;                     // to the stirrup's centre line
};

void DrawStirrup(cairo_t* cr, const Section& s, double lineWidth) {
  // The stirrup's centre line is the section inset by cover on each side. Four 2 mm corner arcs,
  // joined by the lines cairo adds between consecutive arcs, trace it clockwise from the top
  // right.
  const double x = s.left + s.cover, y = s.top + s.cover, w = s.width - 2 * s.cover, h = s.height - 2 * s.cover;
  const double r = 2;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
  cairo_set_line_width(cr, lineWidth);
  cairo_stroke(cr);
  // 135-degree hooks into the core.
  Line(cr, x + r, y, x + r + 9, y + 9, lineWidth);
  Line(cr, x, y + r, x + 9, y + r + 9, lineWidth);
}

// Where bar i of `count` evenly spaced bars lies along a side of length
// `extent`, measured from the section's edge.
double BarOffset(const Section& s, double extent, int i, int count, double diameter) {
  // The first and last bar centres lie 1 mm plus half a bar inside the stirrup line, with the rest
  // spaced evenly; count must be at least 2. A 100 mm side with cover 6 and 5 mm bars gives 9.5,
  // 50 and 90.5 for three bars.
  const double first = s.cover + diameter / 2 + 1, last = extent - s.cover - diameter / 2 - 1;
  return first + (last - first) * i / (count - 1);
}

void BarRow(cairo_t* cr, const Section& s, double y, int count, double diameter) {
  for (int i = 0; i < count; ++i) Bar(cr, s.left + BarOffset(s, s.width, i, count, diameter), y, diameter);
}

// The bars between the corners of a vertical side.
void BarColumn(cairo_t* cr, const Section& s, double x, int count, double diameter) {
  for (int i = 1; i + 1 < count; ++i) Bar(cr, x, s.top + BarOffset(s, s.height, i, count, diameter), diameter);
}

void HatchedOutline(cairo_t* cr, const Section& s) {
  cairo_rectangle(cr, s.left, s.top, s.width, s.height);
  HatchCurrentPath(cr, s.left, s.top, s.width, s.height);
  Rectangle(cr, s.left, s.top, s.width, s.height, kThick);
}

void SectionDimensions(cairo_t* cr, const Section& s, double realWidth, double realHeight) {
  HorizontalDimension(cr, s.left, s.left + s.width, s.top + s.height + 10, s.top + s.height, Number(realWidth));
  VerticalDimension(cr, s.top, s.top + s.height, s.left + s.width + 12, s.left + s.width, Number(realHeight));
}

void DrawBeamSection(cairo_t* cr, int page) {
  // Width is 250, 300 or 350 by detail % 3, and height comes from kSectionSizes by (detail + 1) %
  // 3. Detail 4 gives 300 by 700, drawn 60 by 140 mm and centred on x 320.
  const double realWidth = 250 + 50 * (page % 3), realHeight = kSectionSizes[(page + 1) % 3];
  const Section s{320 - realWidth * kSectionScale / 2, 48, realWidth * kSectionScale, realHeight * kSectionScale, 6};
  const double slab = 120 * kSectionScale;
  cairo_rectangle(cr, s.left - 30, s.top, s.width + 60, slab);
  HatchCurrentPath(cr, s.left - 30, s.top, s.width + 60, slab);
  Rectangle(cr, s.left - 30, s.top, s.width + 60, slab, kMedium);
  HatchedOutline(cr, s);
  DrawStirrup(cr, s, 1.6);
  // Top bars number 2 to 4 and bottom bars 3 to 4 by detail number. Their rows sit 3.5 mm inside
  // the stirrup line, and the leader labels quote the same counts.
  const int topBars = 2 + page % 3, bottomBars = 3 + page % 2;
  BarRow(cr, s, s.top + s.cover + 3.5, topBars, 5);
  BarRow(cr, s, s.top + s.height - s.cover - 3.5, bottomBars, 4.4);
  SectionDimensions(cr, s, realWidth, realHeight);
  VerticalDimension(cr, s.top, s.top + slab, s.left - 38, s.left - 30, "120");
  Leader(cr, s.left + s.cover + 3.5, s.top + s.cover + 3.5, s.left - 20, s.top + 40,
         std::to_string(topBars) + "Φ25 上部通长筋", TextSide::Left);
  Leader(cr, s.left + s.width - s.cover - 3.5, s.top + s.height - s.cover - 3.5, s.left + s.width + 4,
         s.top + s.height + 22, std::to_string(bottomBars) + "Φ22 下部纵筋", TextSide::Left);
  Leader(cr, s.left + s.cover, s.top + s.height * 0.6, s.left - 20, s.top + s.height * 0.6 + 15, "Φ8@100/200(2) 箍筋",
         TextSide::Left);
  DrawingTitle(cr, 320, s.top + s.height + 32, "1-1 梁截面", "1:5");
}

void DrawColumnSection(cairo_t* cr, int page) {
  // The side cycles through 500, 600 and 700 by detail % 3, with 3 to 5 bars per side. Detail 13
  // gives a 600 mm column, drawn 120 mm wide, with four bars per side.
  const double side = kSectionSizes[page % 3];
  const Section s{320 - side * kSectionScale / 2, 48, side * kSectionScale, side * kSectionScale, 6};
  HatchedOutline(cr, s);
  DrawStirrup(cr, s, 2.0);
  const int perSide = 3 + page % 3;
  // For 5 mm bars, inset equals BarOffset's first position, so the rows of bars and the columns of
  // bars meet at the same corner centres.
  const double inset = s.cover + 3.5;
  BarRow(cr, s, s.top + inset, perSide, 5);
  BarRow(cr, s, s.top + s.height - inset, perSide, 5);
  BarColumn(cr, s, s.left + inset, perSide, 5);
  BarColumn(cr, s, s.left + s.width - inset, perSide, 5);
  // Cross-ties through the middle bars.
  Line(cr, s.left + s.width / 2, s.top + s.cover, s.left + s.width / 2, s.top + s.height - s.cover, 1.2);
  Line(cr, s.left + s.cover, s.top + s.height / 2, s.left + s.width - s.cover, s.top + s.height / 2, 1.2);
  SectionDimensions(cr, s, side, side);
  Leader(cr, s.left + inset, s.top + inset, s.left - 14, s.top - 6, "4Φ25 角筋", TextSide::Left);
  // Points at the last middle bar of the bottom row. A side of perSide bars has perSide - 2
  // between its corners, which is the count the label quotes.
  Leader(cr, s.left + BarOffset(s, s.width, perSide - 2, perSide, 5), s.top + s.height - inset, s.left + s.width + 4,
         s.top + s.height + 22,
         std::to_string(perSide - 2) + "Φ22 b边一侧中部筋", TextSide::Left);
  Leader(cr, s.left + s.cover, s.top + s.height * 0.6, s.left - 16, s.top + s.height * 0.6 + 22, "Φ10@100/200 复合箍",
         TextSide::Left);
  DrawingTitle(cr, 320, s.top + s.height + 32, "2-2 柱截面", "1:5");
}

// Rules text of the kind atlases print beside their details, so that the
// sample library has Chinese sentences to search. Written for the samples;
// the lines wrap at a fixed number of characters, so some words are split
// by a line break as they are in real atlases.
const char* const kRulesText[] = {
    "框架梁与框架柱的纵向钢筋连接接头宜避开梁端与柱端的箍筋加密区，加密区内箍筋间距不应大于100mm及5d的较小值，"
    "加密区长度自柱边起算，抗震等级为一级时不小于2hb且不小于500mm。",
    "受拉钢筋的锚固长度la按混凝土强度等级与钢筋种类确定，抗震锚固长度不应小于受拉钢筋锚固长度乘以抗震锚固长度修正系数；"
    "锚固长度范围内应设置横向构造钢筋。",
    "板式楼梯的梯板上部纵筋伸入支座的锚固长度不应小于0.35lab，梯板下部纵筋伸至支座中心线且不小于5d；"
    "楼梯平台板按楼板钢筋构造施工。",
    "混凝土保护层厚度指最外层钢筋外边缘至混凝土表面的距离，一类环境中梁柱不小于20mm，"
    "基础底面钢筋保护层厚度不小于40mm。",
    "剪力墙约束边缘构件的箍筋与拉筋应同时勾住竖向钢筋，墙身水平分布钢筋在端部的构造按本图集相应详图施工。",
};
// The wrap width counts characters, not bytes, so a line never ends inside a multi-byte character.
constexpr std::size_t kRulesCharactersPerLine = 42;

// The characters of UTF-8 text, each as its own string.
std::vector<std::string> Utf8Characters(const std::string& text) {
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // Sequence length comes from the lead byte alone: below 0x80 one byte, below 0xE0 two, below
    // 0xF0 three, otherwise four. substr stops at the end of a truncated last sequence.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

// The rules beside the details an edition adds: their own words.
const char* const kNewRulesText[] = {
    "有梁楼盖板平法施工图在楼面板和屋面板布置图上采用平面注写的表达方式，板块集中标注的内容为板块编号、板厚、"
    "上部贯通纵筋、下部纵筋以及板面标高不同时的标高高差。",
    "板支座原位标注的内容为板支座上部非贯通纵筋和悬挑板上部受力钢筋，线段上方注写钢筋编号、配筋值、横向连续布置的跨数。",
    "结构混凝土材料的耐久性基本要求按环境类别确定，最大水胶比、最低强度等级、最大氯离子含量和最大碱含量应符合规定。",
    "纵向受力钢筋搭接区箍筋构造：搭接区内箍筋直径不小于d/4，间距不应大于100mm及5d，当受压钢筋直径大于25mm时"
    "尚应在搭接接头两个端面外100mm范围内各设置两道箍筋。",
};

// The few words a revision of a detail adds to the rules beside it.
const char kRevisionNote[] = "柱顶纵筋可采用锚板机械锚固。";

std::string RulesText(const SheetText& text) {
  const auto pick = [](const char* const* texts, std::size_t count, int n) {
    return std::string(texts[static_cast<std::size_t>(n) % count]);
  };
  // Details from kFirstNewDetail use the added edition's texts, so 1003 gives the third one. Older
  // details pick kRulesText by detail % 5 and gain kRevisionNote when revised; detail 13 revised
  // prints the fourth text plus the note.
  if (text.detail >= kFirstNewDetail) return pick(kNewRulesText, std::size(kNewRulesText), text.detail - kFirstNewDetail);
  return pick(kRulesText, std::size(kRulesText), text.detail) + (text.revised ? kRevisionNote : "");
}

void DrawRules(cairo_t* cr, const SheetText& text) {
  Text(cr, "制图规则：", 240, 229, 3.5, Align::Left, true);
  const std::vector<std::string> characters = Utf8Characters(RulesText(text));
  double baseline = 235;
  // Cuts every 42 characters regardless of words, one line every 5 mm down from baseline 235,
  // above the title block.
  for (std::size_t start = 0; start < characters.size(); start += kRulesCharactersPerLine, baseline += 5) {
    std::string line;
    for (std::size_t i = start; i < std::min(characters.size(), start + kRulesCharactersPerLine); ++i)
      line += characters[i];
    Text(cr, line, 244, baseline, 3);
  }
}

void DrawNotes(cairo_t* cr, const SheetText& text) {
  Text(cr, "说明：", 35, 263, 3.5, Align::Left, true);
  Text(cr, "1. 图中尺寸以毫米为单位，标高以米为单位。混凝土强度等级C30，钢筋HRB400。", 40, 270, 3);
  Text(cr, "2. 本页为" + text.atlasCode + "示例图，图号" + text.sheetCode + "，仅用于演示页面显示与打印。", 40, 276, 3);
  Text(cr, text.note.empty() ? "3. 纵向钢筋的锚固与搭接长度见本图集相关页。" : text.note, 40, 282, 3);
}

}  // namespace

void DrawSheet(cairo_t* cr, const SheetText& text) {
  // Saves and scales so every helper works in millimetres. The restore at the end hands the caller
  // back its transform.
  cairo_save(cr);
  cairo_scale(cr, kPointsPerMm, kPointsPerMm);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  DrawFrame(cr, text);
  DrawGridPlan(cr, text.detail);
  DrawAnchorageDetail(cr, text.detail, text.revised);
  // Even detail numbers get a beam section and odd ones a column section. Every drawing here keys
  // on text.detail, never on the page number.
  if (text.detail % 2 == 0)
    DrawBeamSection(cr, text.detail);
  else
    DrawColumnSection(cr, text.detail);
  DrawNotes(cr, text);
  DrawRules(cr, text);
  DrawTitleBlock(cr, text);
  cairo_restore(cr);
}

}  // namespace quillmoor::samples
