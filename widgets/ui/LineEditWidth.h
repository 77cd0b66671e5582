#pragma once
// A text box as wide as the widest text it is to show, measured in its own
// font and style (padding and border included), so that a larger font or
// another style never cuts it.

#include <QStyleOptionFrame>

class QLineEdit;
class QString;

namespace quillmoor {

// The style's description of the box's frame, as the box itself gives it
// when it is drawn.
QStyleOptionFrame LineEditFrameOption(const QLineEdit* box);

// Fixes the box's width to hold `widest` whole.
void FitLineEditWidth(QLineEdit* box, const QString& widest);

}  // namespace quillmoor
