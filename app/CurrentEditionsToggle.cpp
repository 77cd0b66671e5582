/*
 * Puts a checkable toggle beside the catalogue's filter box. It moves the box into a new
 * horizontal row at the box's old place in the panel's box layout and adds the button after it.
 * Toggling the button calls the filter's setCurrentEditionsOnly.
 */
#include "app/CurrentEditionsToggle.h"

#include "app/MainWindowWiring.h"
#include "widgets/catalogue/CatalogueFilter.h"
#include "widgets/ui/UiElements.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace quillmoor {
namespace {

// The box and the button share a row where the box stood alone.
QHBoxLayout* RowInPlaceOf(QLineEdit* box) {
  QWidget* panel = box->parentWidget();
  auto* layout = panel ? qobject_cast<QBoxLayout*>(panel->layout()) : nullptr;
  const int position = layout ? layout->indexOf(box) : -1;
  // When the box is not in its panel's box layout, nothing is moved and null is returned.
  if (position < 0) return nullptr;
  layout->removeWidget(box);
  auto* row = new QWidget(panel);
  auto* rowLayout = new QHBoxLayout(row);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  rowLayout->setSpacing(2);
  // Stretch 1 lets the box take the row's spare width while the button keeps its own size.
  rowLayout->addWidget(box, 1);
  // The row takes the box's former index, so the panel's other widgets keep their order.
  layout->insertWidget(position, row);
  return rowLayout;
}

}  // namespace

QToolButton* AddCurrentEditionsToggle(QWidget* window, CatalogueFilter* filter) {
  auto* box = FindElementAs<QLineEdit>(window, element::kCatalogueFilterBox);
  // The filter is checked first, so the box is never moved into a row without a button to go
  // beside it.
  QHBoxLayout* row = filter && box ? RowInPlaceOf(box) : nullptr;
  if (!row) return nullptr;
  auto* button = new QToolButton(row->parentWidget());
  button->setProperty(kElementIdProperty, element::kCurrentEditionsToggle);
  button->setObjectName(QStringLiteral("currentEditionsToggle"));
  button->setText(QStringLiteral("只看现行版本"));
  button->setToolTip(QStringLiteral("隐藏目录中已有新版的旧版图集"));
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setCheckable(true);
  row->addWidget(button);
  QObject::connect(button, &QToolButton::toggled, filter, &CatalogueFilter::setCurrentEditionsOnly);
  return button;
}

}  // namespace quillmoor
