#pragma once
// Keeps the outline tree in step with the page view: each time the outline
// is filled its top level unfolds and the rest stays folded, and as pages
// turn the entry of the page shown (see OutlinePageIndex) becomes the tree's
// current item, unfolded into sight and scrolled into view. What the reader
// folds stays folded: an entry under it is stood for by the folded entry.
// Keyboard focus stays where it is.

#include "widgets/outline/OutlinePageIndex.h"

#include <QObject>

#include <unordered_set>

class QModelIndex;
class QTreeView;

namespace quillmoor {

class DocumentSession;
class PageView;
class UiTreeAdapter;

class OutlineFollower : public QObject {
  Q_OBJECT

 public:
  // The adapter's items are the session's outline entries, item id = entry
  // number (see fillOutline). The follower is a child of `tree`; the session
  // and the page view must outlive the tree.
  OutlineFollower(QTreeView* tree, UiTreeAdapter& adapter, const DocumentSession& session,
                  const PageView& pageView);
  // From now on the tree follows `pageView` showing `session`; the outline
  // is filled anew by the caller.
  void follow(const DocumentSession& session, const PageView& pageView);

 private:
  void connectView();
  void onOutlineFilled();
  void onPageShown();
  void onFolded(const QModelIndex& index);
  void onUnfolded(const QModelIndex& index);
  // Makes the entry of the page shown, or the folded entry that hides it,
  // the current item; `unfold` first unfolds what the reader did not fold.
  void highlight(bool unfold);
  void unfoldAbove(int item);
  int visibleItemFor(int item) const;

  QTreeView* tree_;
  UiTreeAdapter& adapter_;
  const DocumentSession* session_;
  const PageView* pageView_;
  QMetaObject::Connection pageShown_;
  OutlinePageIndex index_;
  std::unordered_set<int> foldedByReader_;
  bool folding_ = false;  // the follower folds or unfolds itself: not the reader's doing
};

}  // namespace quillmoor
