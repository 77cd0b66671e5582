#include "widgets/viewer/ZoomControls.h"

#include "widgets/ui/LineEditWidth.h"
#include "widgets/ui/UiEvents.h"
#include "widgets/viewer/PageView.h"
#include "widgets/viewer/ZoomState.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>

#include <functional>

namespace quillmoor {
namespace {

void ShowZoom(const PageView& view, QLineEdit* box) {
  if (box) box->setText(ZoomState::ZoomText(view.shownZoomFactor()));
}

// A page settling while the reader types into the box leaves the typing alone.
void RefreshZoom(const PageView& view, QLineEdit* box) {
  if (!(box->hasFocus() && box->isModified())) ShowZoom(view, box);
}

void OnClick(QAbstractButton* button, std::function<void()> action) {
  if (button) RegisterEvent(button, EventRole::Click, [action = std::move(action)](const UiEvent&) { action(); });
}

void AddShortcuts(QWidget* window, PageView& view) {
  if (!window) return;
  const std::pair<QKeySequence, void (PageView::*)()> keys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Plus), &PageView::zoomIn},
      {QKeySequence(Qt::CTRL | Qt::Key_Equal), &PageView::zoomIn},
      {QKeySequence(Qt::CTRL | Qt::Key_Minus), &PageView::zoomOut},
      {QKeySequence(Qt::CTRL | Qt::Key_0), &PageView::fitPage},
  };
  for (const auto& [sequence, action] : keys) {
    auto* shortcut = new QShortcut(sequence, window);
    QObject::connect(shortcut, &QShortcut::activated, &view, action);
  }
}

}  // namespace

bool ApplyZoomBox(PageView& view, QLineEdit* box) {
  const std::optional<double> factor = ZoomState::ParseZoomText(box->text());
  if (factor) view.setZoomFactor(*factor);
  ShowZoom(view, box);
  return factor.has_value();
}

void AttachZoomControls(PageView& view, QWidget* window, const ZoomControlElements& c) {
  OnClick(c.zoomOut, [&view] { view.zoomOut(); });
  OnClick(c.zoomIn, [&view] { view.zoomIn(); });
  OnClick(c.fitPage, [&view] { view.fitPage(); });
  OnClick(c.fitWidth, [&view] { view.fitWidth(); });
  AddShortcuts(window, view);
  if (!c.zoomBox) return;
  QLineEdit* box = c.zoomBox;
  box->setAlignment(Qt::AlignCenter);
  FitLineEditWidth(box, ZoomState::ZoomText(kMaxZoomFactor));
  QObject::connect(box, &QLineEdit::returnPressed, &view, [&view, box] { ApplyZoomBox(view, box); });
  QObject::connect(box, &QLineEdit::editingFinished, &view, [&view, box] { ShowZoom(view, box); });
  QObject::connect(&view, &PageView::zoomChanged, box, [&view, box] { ShowZoom(view, box); });
  QObject::connect(&view, &PageView::pageSettled, box, [&view, box] { RefreshZoom(view, box); });
  ShowZoom(view, box);
}

}  // namespace quillmoor
