#pragma once
// The 只看现行版本 button, made beside the catalogue's filter box (the layout
// has none of its own): while it is down, the tree hides the atlases that
// have a newer edition in the catalogue.

class QToolButton;
class QWidget;

namespace quillmoor {

class CatalogueFilter;

// Adds the checkable button after the filter box of `window`, up at first,
// working on `filter`. Null (nothing added) without a filter or when the box
// is in no box layout.
QToolButton* AddCurrentEditionsToggle(QWidget* window, CatalogueFilter* filter);

}  // namespace quillmoor
