/*
 * Wires the zoom buttons, the zoom box and the window's zoom keys to one PageView at a time. Every
 * button and key handler reads view_ when it runs, so follow() retargets them by changing that
 * pointer alone. Only the two view signals that refresh the box are reconnected. The box text
 * always comes from the view's shownZoomFactor.
 */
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
  // setText clears isModified, so after each refresh only new typing counts as modified.
  if (!(box->hasFocus() && box->isModified())) ShowZoom(view, box);
}

void OnClick(QAbstractButton* button, std::function<void()> action) {
  if (button) RegisterEvent(button, EventRole::Click, [action = std::move(action)](const UiEvent&) { action(); });
}

}  // namespace

// The box is rewritten either way, so refused text such as "abc" or "5%" is replaced by the
// current zoom.
bool ApplyZoomBox(PageView& view, QLineEdit* box) {
  const std::optional<double> factor = ZoomState::ParseZoomText(box->text());
  if (factor) view.setZoomFactor(*factor);
  ShowZoom(view, box);
  return factor.has_value();
}

ZoomControls::ZoomControls(PageView& view, QWidget* window, const ZoomControlElements& c)
    : QObject(window), view_(&view), controls_(c) {
  OnClick(c.zoomOut, [this] { view_->zoomOut(); });
  OnClick(c.zoomIn, [this] { view_->zoomIn(); });
  OnClick(c.fitPage, [this] { view_->fitPage(); });
  OnClick(c.fitWidth, [this] { view_->fitWidth(); });
  addShortcuts(window);
  if (QLineEdit* box = c.zoomBox) {
    box->setAlignment(Qt::AlignCenter);
    FitLineEditWidth(box, ZoomState::ZoomText(kMaxZoomFactor));
    connect(box, &QLineEdit::returnPressed, this, [this, box] { ApplyZoomBox(*view_, box); });
    // Leaving the box, or pressing Enter, puts the view's zoom back in it and drops typing that
    // was never applied.
    connect(box, &QLineEdit::editingFinished, this, [this] { showZoom(); });
  }
  follow(view);
}

void ZoomControls::addShortcuts(QWidget* window) {
  if (!window) return;
  const std::pair<QKeySequence, std::function<void(PageView&)>> keys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Plus), [](PageView& view) { view.zoomIn(); }},
      {QKeySequence(Qt::CTRL | Qt::Key_Equal), [](PageView& view) { view.zoomIn(); }},
      {QKeySequence(Qt::CTRL | Qt::Key_Minus), [](PageView& view) { view.zoomOut(); }},
      {QKeySequence(Qt::CTRL | Qt::Key_0), [](PageView& view) { view.fitPage(); }},
  };
  for (const auto& key : keys) {
    auto* shortcut = new QShortcut(key.first, window);
    connect(shortcut, &QShortcut::activated, this, [this, action = key.second] { action(*view_); });
  }
}

void ZoomControls::follow(PageView& view) {
  view_ = &view;
  // The old view's connections are dropped first; otherwise its zoom changes would keep writing
  // into the box.
  disconnect(zoomChanged_);
  disconnect(pageSettled_);
  showZoom();
  QLineEdit* box = controls_.zoomBox;
  if (!box) return;
  // The box is the context object, so these connections end when the box is destroyed.
  zoomChanged_ = connect(view_, &PageView::zoomChanged, box, [this] { showZoom(); });
  pageSettled_ = connect(view_, &PageView::pageSettled, box, [this, box] { RefreshZoom(*view_, box); });
}

void ZoomControls::showZoom() { ShowZoom(*view_, controls_.zoomBox); }

ZoomControls* AttachZoomControls(PageView& view, QWidget* window, const ZoomControlElements& controls) {
  // The controls are parented to window, which deletes them; with a null window nothing owns them.
  return new ZoomControls(view, window, controls);
}

}  // namespace quillmoor
