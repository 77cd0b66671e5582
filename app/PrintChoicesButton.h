#pragma once
// The 打印… button, made beside the layout's 打印 button (the layout has
// none of its own), and Ctrl+P: both open the print dialog.

#include <functional>

class QToolButton;
class QWidget;

namespace quillmoor {

// Adds the button after the print button of `window` and gives the window
// Ctrl+P; both run `open`. Null when the window has no print button in a
// box layout (nothing is added then, but Ctrl+P still opens the dialog).
QToolButton* AddPrintChoicesButton(QWidget* window, std::function<void()> open);

}  // namespace quillmoor
