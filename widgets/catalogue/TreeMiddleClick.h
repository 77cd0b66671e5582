#pragma once
// A click with the middle button on an item of a tree runs a handler for that
// item (the catalogue opens the atlas in a new tab); the tree's selection
// stays where it was.

#include "widgets/catalogue/TreeEnterKey.h"

class QTreeView;

namespace quillmoor {

// `tree` must show a UiTreeAdapter. The watcher lives as long as the tree.
void OpenOnMiddleClick(QTreeView* tree, ItemOpenHandler handler);

}  // namespace quillmoor
