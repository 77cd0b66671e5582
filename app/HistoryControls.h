#pragma once
// What walks the reading history back and forward: Alt+Left and Alt+Right,
// the mouse's back and forward buttons anywhere over the main window, and
// the page strip's back and forward buttons, each enabled only while there
// is somewhere to go.

class QAbstractButton;
class QWidget;

namespace quillmoor {

class ReadingNavigation;

struct HistoryButtons {
  QAbstractButton* back = nullptr;
  QAbstractButton* forward = nullptr;
};

// The keys, mouse buttons and buttons act on `navigation` for as long as it
// lives.
void AttachHistoryControls(QWidget* mainWindow, ReadingNavigation& navigation, HistoryButtons buttons);

}  // namespace quillmoor
