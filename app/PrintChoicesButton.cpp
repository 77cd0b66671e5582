/*
 * Gives a window Ctrl+P and a words-only print-choices button placed just after its print button;
 * both run the same callback. BoxHolding searches the print button's parent layout, and any
 * layouts nested in it, for the box layout that directly holds the button. The new button is
 * inserted there.
 */
#include "app/PrintChoicesButton.h"

#include "app/MainWindowWiring.h"
#include "widgets/ui/UiElements.h"

#include <QBoxLayout>
#include <QShortcut>
#include <QToolButton>

#include <utility>

namespace quillmoor {
namespace {

// The box layout that holds `widget` itself, its parent's or one nested in it.
QBoxLayout* BoxHolding(QLayout* layout, QWidget* widget) {
  if (!layout) return nullptr;
  // The search stops at the first layout that holds the widget; if that layout is not a box, the
  // cast gives null.
  if (layout->indexOf(widget) >= 0) return qobject_cast<QBoxLayout*>(layout);
  // Widget and spacer items have no layout, and the recursive call turns that null into nullptr.
  for (int i = 0; i < layout->count(); ++i)
    if (QBoxLayout* inner = BoxHolding(layout->itemAt(i)->layout(), widget)) return inner;
  return nullptr;
}

QToolButton* MakeButtonBeside(QToolButton* print) {
  QWidget* strip = print->parentWidget();
  QBoxLayout* layout = strip ? BoxHolding(strip->layout(), print) : nullptr;
  // A print button without a parent or without a box layout gets no neighbour; nothing is created
  // then.
  if (!layout) return nullptr;
  auto* button = new QToolButton(strip);
  // Gives the new button an element id of its own, as the layout's elements have.
  button->setProperty(kElementIdProperty, element::kPrintChoicesButton);
  button->setObjectName(QStringLiteral("printChoicesButton"));
  button->setText(QStringLiteral("打印…"));
  button->setToolTip(QStringLiteral("选择打印机、页面、份数和纸张后打印（Ctrl+P）"));
  // Words only: the strip already shows the printer's picture beside 打印.
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Copies autoRaise so the two buttons in the strip look alike.
  button->setAutoRaise(print->autoRaise());
  layout->insertWidget(layout->indexOf(print) + 1, button);
  return button;
}

}  // namespace

QToolButton* AddPrintChoicesButton(QWidget* window, std::function<void()> open) {
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), window);
  shortcut->setContext(Qt::WindowShortcut);
  // `open` is copied into this connection before it is moved into the button's below; reversing
  // the two would leave the shortcut with an empty function.
  QObject::connect(shortcut, &QShortcut::activated, window, open);
  auto* print = FindElementAs<QToolButton>(window, element::kPrintButton);
  QToolButton* button = print ? MakeButtonBeside(print) : nullptr;
  if (button) QObject::connect(button, &QToolButton::clicked, window, std::move(open));
  return button;
}

}  // namespace quillmoor
