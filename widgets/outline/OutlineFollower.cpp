/*
 * Keeps the outline tree's current item on the entry for the page shown. Page turns arrive through
 * a queued pageShown connection. The tree's fold and unfold signals record what the reader folded;
 * `folding_` is set around the follower's own expanding so that this does not count as the
 * reader's doing. Each refill of the model rebuilds the page index and forgets the reader's folds,
 * and `follow` switches to another view.
 */
#include "widgets/outline/OutlineFollower.h"

#include "widgets/ui/UiTreeAdapter.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include <QItemSelectionModel>
#include <QTreeView>

#include <algorithm>
#include <vector>

namespace quillmoor {

OutlineFollower::OutlineFollower(QTreeView* tree, UiTreeAdapter& adapter, const DocumentSession& session,
                                 const PageView& pageView)
    : QObject(tree), tree_(tree), adapter_(adapter), session_(&session), pageView_(&pageView) {
  // The constructor calls onOutlineFilled once directly for what the adapter already holds; after
  // that, each model reset triggers it.
  connect(&adapter_, &QAbstractItemModel::modelReset, this, &OutlineFollower::onOutlineFilled);
  connectView();
  connect(tree_, &QTreeView::collapsed, this, &OutlineFollower::onFolded);
  connect(tree_, &QTreeView::expanded, this, &OutlineFollower::onUnfolded);
  onOutlineFilled();
}

// Queued: a double-click on an entry shows its page before the tree folds
// or unfolds the entry; the highlight follows that folding, not the reverse.
void OutlineFollower::connectView() {
  pageShown_ = connect(pageView_, &PageView::pageShown, this, &OutlineFollower::onPageShown, Qt::QueuedConnection);
}

void OutlineFollower::follow(const DocumentSession& session, const PageView& pageView) {
  // The old view's connection is dropped first, so only the new view drives the highlight.
  disconnect(pageShown_);
  session_ = &session;
  pageView_ = &pageView;
  connectView();
}

void OutlineFollower::onOutlineFilled() {
  const int count = session_->outlineCount();
  std::vector<int> pages;
  pages.reserve(static_cast<size_t>(std::max(0, count)));
  // Entries are numbered from 1, so pages[i] belongs to entry i + 1, as OutlinePageIndex expects.
  for (int entry = 1; entry <= count; ++entry) pages.push_back(session_->outlinePage(entry));
  index_ = OutlinePageIndex(pages, session_->pageCount());
  // Item ids in a new outline refer to different entries, so the old folds are forgotten.
  foldedByReader_.clear();
  // One pass over the model rather than one layout per top entry.
  folding_ = true;
  tree_->expandToDepth(0);
  folding_ = false;
  highlight(true);
}

void OutlineFollower::onPageShown() { highlight(true); }

void OutlineFollower::onFolded(const QModelIndex& index) {
  // The follower's own expand calls also emit these signals; they are ignored here.
  if (folding_) return;
  foldedByReader_.insert(adapter_.itemAt(index));
  // After the reader folds or unfolds, the selection moves to the entry now visible, without
  // undoing that choice.
  highlight(false);
}

void OutlineFollower::onUnfolded(const QModelIndex& index) {
  if (folding_) return;
  foldedByReader_.erase(adapter_.itemAt(index));
  highlight(false);
}

void OutlineFollower::highlight(bool unfold) {
  QItemSelectionModel* selection = tree_->selectionModel();
  if (!selection) return;
  const int entry = index_.entryOf(pageView_->shownPage());
  // A page before the first entry's page, or outside the atlas, clears the selection.
  if (entry == OutlinePageIndex::kNoEntry) {
    selection->clear();
    return;
  }
  if (unfold) unfoldAbove(entry);
  const QModelIndex shown = adapter_.indexOf(visibleItemFor(entry));
  // The selection is set only when it differs, to avoid selection signals when nothing changes.
  if (selection->currentIndex() != shown || !selection->isSelected(shown))
    selection->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect);
  tree_->scrollTo(shown);
}

// Top down, stopping at an entry the reader folded.
void OutlineFollower::unfoldAbove(int item) {
  std::vector<int> above;
  // Ancestors are collected bottom-up up to the root and then expanded in reverse, from the top
  // down.
  for (int parent = adapter_.parentItem(item); parent > UiTreeAdapter::kRoot; parent = adapter_.parentItem(parent))
    above.push_back(parent);
  folding_ = true;
  // Expanding stops at the first ancestor the reader folded; everything below it is left as it is.
  for (auto it = above.rbegin(); it != above.rend() && !foldedByReader_.count(*it); ++it)
    tree_->expand(adapter_.indexOf(*it));
  folding_ = false;
}

// The entry itself when every entry above it is unfolded, else the topmost
// folded one.
int OutlineFollower::visibleItemFor(int item) const {
  int visible = item;
  for (int parent = adapter_.parentItem(item); parent > UiTreeAdapter::kRoot; parent = adapter_.parentItem(parent))
    if (!tree_->isExpanded(adapter_.indexOf(parent))) visible = parent;
  return visible;
}

}  // namespace quillmoor
