#pragma once
// Timing a keystroke in a filter box up to the tree it filters painted, for
// the filter benchmarks.

#include <QString>

class QLineEdit;
class QTreeView;

namespace quillmoor::bench {

// One keystroke and everything it sets off, up to the tree painted: by the
// event loop when the keystroke changed the rows, or else here, once. In
// milliseconds.
double TimeKeystroke(QLineEdit* box, QTreeView* tree, int key, const QString& text);

}  // namespace quillmoor::bench
