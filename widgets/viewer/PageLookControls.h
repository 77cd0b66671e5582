#pragma once
// How pages look in the viewer, chosen in the row above the page area: the
// 细线加粗 toggle (on from the start: hairlines at least a pixel wide) and
// the 颜色 button's menu of colours (正常, 深色, 高对比度). The choice is
// the viewer's, for every tab and pane; export and print draw pages as the
// file has them.

#include "document/render/PdfRenderRequest.h"

#include <QObject>

#include <array>

class QAction;
class QToolButton;
class QWidget;

namespace quillmoor {

inline constexpr int kThickHairlinesElement = 83;
inline constexpr int kPageColoursElement = 84;

class PageLookControls : public QObject {
  Q_OBJECT

 public:
  // The two buttons, made as children of `row` (not yet in its layout).
  explicit PageLookControls(QWidget* row);

  QToolButton* hairlinesButton() const { return hairlines_; }
  QToolButton* coloursButton() const { return colours_; }
  PageLook look() const;
  // Shows `look` in the buttons without announcing it.
  void showLook(const PageLook& look);

 signals:
  // The reader chose another look.
  void lookChosen(const quillmoor::PageLook& look);

 private:
  QAction* addColoursAction(PageColours colours, const QString& text);

  QToolButton* hairlines_;
  QToolButton* colours_;
  std::array<QAction*, 3> coloursActions_{};  // by PageColours
};

}  // namespace quillmoor
