#pragma once
// The page strip in a narrow window. While the window's body is narrower
// than the width at which its panels and the viewer all have their preferred
// widths, the previous and next buttons show their arrows only (their
// tooltips still name them), so that every control of the strip stays whole
// and usable down to a narrow window; given the room, they show their words
// again. The choice depends on the body's width alone, never on the choice
// made before, so the strip does not flip back and forth.

#include <QObject>

#include <vector>

class QToolButton;
class QWidget;

namespace quillmoor {

class PageStripFit : public QObject {
  Q_OBJECT

 public:
  // `body` holds the side panels and the viewer beside each other; it and
  // the buttons outlive the fit, which `body` owns.
  PageStripFit(QWidget* body, std::vector<QToolButton*> shortenable);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fit();
  void setShortened(bool shortened);

  QWidget* body_;
  std::vector<QToolButton*> buttons_;
  int wordsWidth_ = 0;  // what the buttons' words add to the strip
  bool shortened_ = false;
};

// Fits the strip of `mainWindow` now and whenever the window's body or the
// viewer in it is resized.
void FitPageStrip(QWidget* mainWindow);

}  // namespace quillmoor
