#pragma once
// Links over a page: runs of the page's text that lead somewhere, each
// given by the boxes it covers (fractions of the page, one per line), and
// which of them the pointer is over.

#include <QList>
#include <QPointF>
#include <QRectF>

namespace quillmoor {

class PageLinks {
 public:
  // In place of the links before; none is hovered.
  void set(QList<QList<QRectF>> links);
  const QList<QList<QRectF>>& all() const { return links_; }
  bool isEmpty() const { return links_.isEmpty(); }

  // The link whose boxes hold `pageFraction`; -1 when none does.
  int at(QPointF pageFraction) const;

  int hovered() const { return hovered_; }
  // False when `link` was hovered already.
  bool hover(int link);
  // The boxes of the hovered link; empty when none is.
  QList<QRectF> hoveredBoxes() const;

 private:
  QList<QList<QRectF>> links_;
  int hovered_ = -1;
};

}  // namespace quillmoor
