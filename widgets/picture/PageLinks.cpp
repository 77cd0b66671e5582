/*
 * Holds a page's links as lists of boxes, plus the hovered link's index. set resets the hover, at
 * returns the first link with a box holding the point, and hover reports whether the hover
 * changed.
 */
#include "widgets/picture/PageLinks.h"

#include <utility>

namespace quillmoor {

void PageLinks::set(QList<QList<QRectF>> links) {
  links_ = std::move(links);
  hovered_ = -1;
}

int PageLinks::at(QPointF pageFraction) const {
  for (qsizetype link = 0; link < links_.size(); ++link)
    for (const QRectF& box : links_[link])
      if (box.contains(pageFraction)) return static_cast<int>(link);
  return -1;
}

bool PageLinks::hover(int link) {
  // An index outside the list, such as -1 from at, means none. This keeps hovered_ a valid index
  // or -1, which hoveredBoxes relies on.
  if (link < 0 || link >= links_.size()) link = -1;
  if (link == hovered_) return false;
  hovered_ = link;
  return true;
}

QList<QRectF> PageLinks::hoveredBoxes() const { return hovered_ < 0 ? QList<QRectF>() : links_[hovered_]; }

}  // namespace quillmoor
