#pragma once
// The filter box above the catalogue tree: every keystroke narrows the tree
// to the atlases the text finds, their categories unfolded above them, and
// says in the status line how many there are. Down moves into the tree,
// Enter opens the first atlas found, Esc or an empty box brings the tree
// back as it was. A toggle beside the box hides the atlases that have a
// newer edition in the catalogue, with or without a text. Rows are only hidden, never moved, so every handler of the
// tree works on a filtered tree as on the whole one.

#include "app/AtlasSelection.h"
#include "catalogue/CatalogueFilterIndex.h"
#include "widgets/catalogue/TreeEnterKey.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QTreeView;

namespace quillmoor {

class CatalogueTree;
class UiTreeAdapter;

class CatalogueFilter : public QObject {
  Q_OBJECT

 public:
  // `tree` shows `catalogue`; `open` is what double-clicking an atlas does.
  CatalogueFilter(QLineEdit* box, QTreeView* tree, const CatalogueTree& catalogue, StatusSink status,
                  ItemOpenHandler open);

  // Narrows the tree to what `text` finds; an empty text restores it, but
  // for the older editions while they are hidden.
  void apply(const QString& text);
  // Hides the older editions, or shows them again, together with the text.
  void setCurrentEditionsOnly(bool on);
  bool isCurrentEditionsOnly() const { return currentEditionsOnly_; }
  bool isFiltering() const { return result_.has_value(); }
  // The items of the atlases shown by the current filter, in tree order.
  std::vector<int> matchingAtlases() const;
  // What the query found in a shown column of an item (UTF-16 stretches of
  // the text after its file mark), to draw highlighted.
  std::vector<std::pair<int, int>> highlights(int item, const QString& column) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const CatalogueFilterIndex& index();
  void onCatalogueChanged();
  void onCatalogueReset();
  CatalogueFilterResult resultFor(const FilterQuery& query);
  void saveTreeState();
  void restoreTreeState();
  void showOnly(const CatalogueFilterResult& result);
  void reportCount(const CatalogueFilterResult& result);
  void moveIntoTree();
  void openFirstAtlas();

  QLineEdit* box_;
  QTreeView* tree_;
  const CatalogueTree& catalogue_;
  const UiTreeAdapter& adapter_;
  StatusSink status_;
  ItemOpenHandler open_;
  std::unique_ptr<CatalogueFilterIndex> index_;  // built at the first keystroke
  std::optional<FilterQuery> query_;
  std::optional<CatalogueFilterResult> result_;
  // The results of the queries typed since the box was last empty, each
  // narrowing the one before, so typing on tries only the last result's
  // atlases and deleting back finds the earlier results ready.
  struct TypedResult {
    FilterQuery query;
    CatalogueFilterResult result;
  };
  std::vector<TypedResult> typed_;
  std::vector<int> expandedBefore_;  // categories unfolded before the filter, in tree order
  std::vector<int> filterExpanded_;  // categories unfolded since, in the order they unfolded
  std::vector<bool> hidden_;         // by item id: rows the filter hid
  bool currentEditionsOnly_ = false;
};

// Makes a filter box of the main window work on its catalogue tree, with
// Ctrl+K to reach it. The filter lives as long as the box.
CatalogueFilter* AttachCatalogueFilter(QLineEdit* box, QTreeView* tree, const CatalogueTree& catalogue,
                                       StatusSink status, ItemOpenHandler open);

}  // namespace quillmoor
