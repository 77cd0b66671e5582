/*
 * Draws tree rows from item templates: an optional image, then each field from left to right with
 * an optional mark in its own colour, highlighted ranges, text elided to leave room for a tag, and
 * the tag as a rounded label. templateFor asks the chooser first and falls back to the default
 * template; when both give none, the standard delegate paints and sizes the row. sizeHint adds up
 * field widths with the same minimum-width and gap rules that paint uses to advance across the
 * row. Text, tags and highlights come from callbacks keyed by the adapter's item and the field's
 * column.
 */
#include "widgets/ui/UiItemDelegate.h"

#include "widgets/ui/UiTreeAdapter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTreeView>

#include <algorithm>

namespace quillmoor {
namespace {

constexpr int kPadding = 4;
constexpr int kFieldGap = 8;
// Yellow at alpha 150, so the text drawn over a highlight stays visible.
const QColor kHighlightColor(255, 214, 0, 150);
constexpr int kTagGap = 4;      // between a text and its tag
constexpr int kTagPadding = 3;  // inside the tag, left and right
constexpr qreal kTagFontScale = 0.8;

QFont TagFont(QFont font) {
  font.setBold(false);
  // A point-sized font is scaled in points and a pixel-sized one in pixels with a floor of 1, so
  // 10pt becomes 8pt and 9px becomes qRound(7.2) = 7px.
  if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * kTagFontScale);
  else if (font.pixelSize() > 0) font.setPixelSize(std::max(1, qRound(font.pixelSize() * kTagFontScale)));
  return font;
}

int TagWidth(const QString& tag, const QFont& font) {
  if (tag.isEmpty()) return 0;
  // The gap and padding are included, so a tag 20 pixels wide costs 4 + 20 + 6 = 30; an empty tag
  // costs 0 and adds no gap.
  return kTagGap + QFontMetrics(TagFont(font)).horizontalAdvance(tag) + 2 * kTagPadding;
}

struct MarkSplit {
  QString mark;
  QString rest;
};

MarkSplit SplitMark(const QString& text) {
  // Only a mark at the very start counts: "[√]abc" splits into "[√]" and "abc", while a mark
  // elsewhere in the text leaves it whole as the rest.
  for (const QString& mark : {QStringLiteral("[√]"), QStringLiteral("[×]")}) {
    if (text.startsWith(mark)) return {mark, text.mid(mark.size())};
  }
  return {{}, text};
}

QString FieldText(const QModelIndex& index, const UiTemplateField& field) {
  const auto* adapter = qobject_cast<const UiTreeAdapter*>(index.model());
  // Through an adapter the text comes by item and column name; any other model gives its display
  // data for the index.
  return adapter ? adapter->itemText(adapter->itemAt(index), field.column) : index.data().toString();
}

}  // namespace

UiItemDelegate::UiItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QColor UiItemDelegate::tagColor() { return {196, 98, 16}; }

// Reuses a delegate already installed on the tree; a new one is parented to the tree, so it is
// deleted with it.
UiItemDelegate* UiItemDelegate::of(QTreeView* tree) {
  if (auto* delegate = qobject_cast<UiItemDelegate*>(tree->itemDelegate())) return delegate;
  auto* delegate = new UiItemDelegate(tree);
  tree->setItemDelegate(delegate);
  return delegate;
}

UiItemDelegate::TemplatePtr UiItemDelegate::templateFor(const QModelIndex& index) const {
  if (chooser_) {
    const auto* adapter = qobject_cast<const UiTreeAdapter*>(index.model());
    // The chooser receives kNoItem when the model is not an adapter; a null answer falls back to
    // the default template.
    if (TemplatePtr chosen = chooser_(adapter ? adapter->itemAt(index) : UiTreeAdapter::kNoItem))
      return chosen;
  }
  return default_;
}

QSize UiItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const TemplatePtr itemTemplate = templateFor(index);
  if (!itemTemplate) return QStyledItemDelegate::sizeHint(option, index);
  int width = kPadding;
  if (!itemTemplate->image.isNull()) width += itemTemplate->image.width() + kPadding;
  for (const UiTemplateField& field : itemTemplate->fields) {
    QFont font = option.font;
    font.setBold(field.bold);
    const int tag = TagWidth(tagOf(index, field.column), option.font);
    // A field takes at least its template width: with a width of 80, text 50 and tag 30 it adds 80
    // + 8, while text 60 with the same tag adds 90 + 8. The tag is measured in the row font, not
    // the bold one.
    width += std::max(field.width, QFontMetrics(font).horizontalAdvance(FieldText(index, field)) + tag) + kFieldGap;
  }
  // The height comes from the template alone, whatever the font's height.
  return {width, itemTemplate->height};
}

void UiItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
  const TemplatePtr itemTemplate = templateFor(index);
  if (!itemTemplate) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionViewItem panel = option;
  initStyleOption(&panel, index);
  // With text and icon cleared, the style draws only the background, selection and focus, and the
  // fields are painted over that.
  panel.text.clear();
  panel.icon = QIcon();
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);

  // Font and pen change for each field, so the painter's state is restored after the loop.
  painter->save();
  QRect area = option.rect.adjusted(kPadding, 0, -kPadding, 0);
  if (!itemTemplate->image.isNull()) {
    const QPixmap& image = itemTemplate->image;
    painter->drawPixmap(area.left(), area.top() + (area.height() - image.height()) / 2, image);
    area.setLeft(area.left() + image.width() + kPadding);
  }
  // The selection is a light tint, so the template's colours stay readable on it.
  const QColor normal = option.palette.color(QPalette::Text);
  for (const UiTemplateField& field : itemTemplate->fields) {
    // Once the area is used up, the remaining fields are not drawn.
    if (area.width() <= 0) break;
    QFont font = option.font;
    font.setBold(field.bold);
    painter->setFont(font);
    const QFontMetrics metrics(font);
    MarkSplit split = field.marks ? SplitMark(FieldText(index, field)) : MarkSplit{{}, FieldText(index, field)};
    int used = 0;
    if (!split.mark.isEmpty()) {
      const bool present = split.mark == QStringLiteral("[√]");
      const QColor markColor = present ? field.presentColor : field.missingColor;
      // An invalid template colour falls back to the palette's text colour.
      painter->setPen(markColor.isValid() ? markColor : normal);
      painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, split.mark);
      // The 2 pixels keep the mark apart from the text that follows it.
      used = metrics.horizontalAdvance(split.mark) + 2;
    }
    // A tag keeps its room: the text is elided before it.
    const QString tag = tagOf(index, field.column);
    const int tagWidth = TagWidth(tag, option.font);
    const QRect textArea = area.adjusted(used, 0, 0, 0);
    paintHighlights(painter, index, field.column, split.rest, textArea, metrics);
    painter->setPen(field.color.isValid() ? field.color : normal);
    // Measured once: laying out Chinese text is most of a row's paint, and a
    // text that fits needs no eliding.
    const int textWidth = metrics.horizontalAdvance(split.rest);
    // With a text area 100 wide and a tag costing 30, the room is 70, so a 90-pixel text is elided
    // to fit 70 and the tag still shows.
    const int room = std::max(0, textArea.width() - tagWidth);
    painter->drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                      textWidth <= room ? split.rest : metrics.elidedText(split.rest, Qt::ElideRight, room));
    if (!tag.isEmpty())
      paintTag(painter, tag, textArea.adjusted(std::min(textWidth, room) + kTagGap, 0, 0, 0), option.font);
    const int width = std::max(field.width, used + textWidth + tagWidth);
    area.setLeft(area.left() + width + kFieldGap);
  }
  painter->restore();
}

QString UiItemDelegate::tagOf(const QModelIndex& index, const QString& column) const {
  const auto* adapter = qobject_cast<const UiTreeAdapter*>(index.model());
  return tagger_ && adapter ? tagger_(adapter->itemAt(index), column) : QString();
}

void UiItemDelegate::paintTag(QPainter* painter, const QString& tag, const QRect& area, const QFont& font) const {
  const QFont tagFont = TagFont(font);
  const QFontMetrics metrics(tagFont);
  const int width = metrics.horizontalAdvance(tag) + 2 * kTagPadding;
  // A tag wider than the space left is not drawn at all, rather than clipped.
  if (width > area.width()) return;
  // The box is 2 pixels taller than the tag text, centred vertically and raised by 1.
  const QRect box(area.left(), area.top() + (area.height() - metrics.height()) / 2 - 1, width, metrics.height() + 2);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(tagColor());
  painter->drawRoundedRect(box, 3, 3);
  painter->setFont(tagFont);
  painter->setPen(Qt::white);
  painter->drawText(box, Qt::AlignCenter, tag);
  painter->restore();
}

void UiItemDelegate::paintHighlights(QPainter* painter, const QModelIndex& index, const QString& column,
                                     const QString& text, const QRect& area, const QFontMetrics& metrics) const {
  if (!highlighter_) return;
  const auto* adapter = qobject_cast<const UiTreeAdapter*>(index.model());
  if (!adapter) return;
  for (const auto& [start, length] : highlighter_(adapter->itemAt(index), column)) {
    // Ranges index the text after the mark; one running past the end, such as start 4 with length
    // 3 in a 6-character text, is skipped.
    if (start < 0 || length <= 0 || start + length > text.size()) continue;
    const int left = area.left() + metrics.horizontalAdvance(text.left(start));
    const int width = metrics.horizontalAdvance(text.mid(start, length));
    const QRect mark(left, area.top() + (area.height() - metrics.height()) / 2, width, metrics.height());
    // Clipped to the text area, so a highlight never spills past the field.
    painter->fillRect(mark.intersected(area), kHighlightColor);
  }
}

}  // namespace quillmoor
