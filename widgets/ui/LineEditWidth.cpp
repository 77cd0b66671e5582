#include "widgets/ui/LineEditWidth.h"

#include <QLineEdit>
#include <QStyle>

namespace quillmoor {
namespace {

// QLineEdit keeps this much free at either side of its text, and shows the
// text unscrolled only while the cursor fits after it.
constexpr int kLineEditTextMargin = 2;
constexpr int kCursorWidth = 1;

}  // namespace

QStyleOptionFrame LineEditFrameOption(const QLineEdit* box) {
  QStyleOptionFrame option;
  option.initFrom(box);
  option.rect = box->rect();
  option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  return option;
}

void FitLineEditWidth(QLineEdit* box, const QString& widest) {
  if (!box) return;
  box->ensurePolished();  // the style sheet's font, padding and border
  const QMargins text = box->textMargins() + box->contentsMargins();
  const int width = box->fontMetrics().horizontalAdvance(widest) + kCursorWidth + 2 * kLineEditTextMargin;
  const QSize content(width + text.left() + text.right(), box->fontMetrics().height());
  const QStyleOptionFrame option = LineEditFrameOption(box);
  box->setFixedWidth(box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, content, box).width());
}

}  // namespace quillmoor
