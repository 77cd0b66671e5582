#pragma once
// Paints tree items after their item templates: the tree's default template,
// or the one a chooser picks for an item.

#include "widgets/ui/UiItemTemplate.h"

#include <QStyledItemDelegate>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QTreeView;

namespace quillmoor {

class UiTreeAdapter;

class UiItemDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using TemplatePtr = std::shared_ptr<const UiItemTemplate>;
  using Chooser = std::function<TemplatePtr(int itemId)>;
  // Stretches of a shown field text (UTF-16 start and length, after any file
  // mark) to draw highlighted, such as what a filter found.
  using Highlighter = std::function<std::vector<std::pair<int, int>>(int itemId, const QString& column)>;

  // A short word drawn as a small tag after a shown field's text, such as
  // "旧版" after an older edition's code; empty for none. The text itself
  // stays as the adapter holds it.
  using Tagger = std::function<QString(int itemId, const QString& column)>;

  explicit UiItemDelegate(QObject* parent = nullptr);

  void setDefaultTemplate(TemplatePtr itemTemplate) { default_ = std::move(itemTemplate); }
  // Called for each item as it is painted; a null result keeps the default.
  void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }
  void setHighlighter(Highlighter highlighter) { highlighter_ = std::move(highlighter); }
  void setTagger(Tagger tagger) { tagger_ = std::move(tagger); }
  TemplatePtr templateFor(const QModelIndex& index) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The fill of a tag; its word is white.
  static QColor tagColor();

  // The delegate of a tree, created and installed on first use.
  static UiItemDelegate* of(QTreeView* tree);

 private:
  TemplatePtr default_;
  Chooser chooser_;
  Highlighter highlighter_;
  Tagger tagger_;

  QString tagOf(const QModelIndex& index, const QString& column) const;
  // Draws `tag` at the left of `area` when it fits there.
  void paintTag(QPainter* painter, const QString& tag, const QRect& area, const QFont& font) const;
  void paintHighlights(QPainter* painter, const QModelIndex& index, const QString& column, const QString& text,
                       const QRect& area, const QFontMetrics& metrics) const;
};

}  // namespace quillmoor
