#pragma once
// Pages drawn by poppler's pdftoppm, independently of the program's engine,
// and how far the page area's picture is from one of them.

#include <QImage>
#include <QRect>
#include <QString>

namespace quillmoor::e2e {

// Page `page` (from 1) of `pdf` drawn by pdftoppm with its long side
// `longSide` pixels; null when pdftoppm cannot draw it.
QImage ReferencePage(const QString& pdf, int page, int longSide);

// How far the page shown in `area` (a grab of the page area: the page on the
// view's background) is from `reference`: the mean difference of grey levels,
// 0 to 255, once the page is cut from the background and both are brought to
// the same small size, so that two renderers' anti-aliasing and rounding
// count for little and a different page's drawings and labels count for more.
double DistanceToPage(const QImage& area, const QImage& reference);

}  // namespace quillmoor::e2e
