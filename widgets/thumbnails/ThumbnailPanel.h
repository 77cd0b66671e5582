#pragma once
// The 页面 tab: the pages of the focused tab's atlas as small pictures in a
// list, the page shown selected and kept in view, a click showing the
// clicked page. Pictures are drawn by the panel's own renderer as
// thumbnails (see RenderPriority): only those whose item is in view are
// asked for, those scrolled away are dropped, and nothing is asked while the
// list is hidden. The UI thread never waits for one.

#include "document/render/PdfRenderRequest.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <vector>

class QListView;

namespace quillmoor {

class DocumentSession;
class PageView;
class PdfRenderer;
class ThumbnailModel;

class ThumbnailPanel : public QObject {
  Q_OBJECT

 public:
  // Shows its rows in `list`, which must outlive the panel or be deleted
  // with it (the panel is the list's child then).
  explicit ThumbnailPanel(QListView* list);
  ~ThumbnailPanel() override;

  // From now on the panel shows `session`'s pages and follows `view`; both
  // outlive the panel or the next follow. Another document clears the
  // pictures kept.
  void follow(const DocumentSession& session, const PageView& view);

  // The pictures are drawn in the look of the page view (its colours and
  // hairlines); another look draws those in view again.
  void setLook(const PageLook& look);

  const ThumbnailModel& model() const { return *model_; }
  // Pages asked for and not drawn yet; for tests and the benchmark.
  int pendingCount() const;
  // The renderer drawing the pictures; null before the first was wanted.
  const PdfRenderer* renderer() const { return renderer_.get(); }
  // The pages whose item is at least partly in view, top to bottom.
  std::vector<int> pagesInView() const;

 signals:
  // The reader clicked a page's picture, or pressed Enter on it.
  void pageChosen(int page);
  // A page's picture arrived and is shown.
  void thumbnailShown(int page);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setUpList();
  void followDocument();
  void highlightShownPage();
  // Asks for the pictures in view once the current events are handled: a
  // scroll of many steps asks once.
  void askSoon();
  void askForPicturesInView();
  PdfRenderer* rendererForDocument();
  std::vector<PdfRenderRequest> wantedInView();
  void onRendered(const PdfRenderResult& result);

  QPointer<QListView> list_;
  std::unique_ptr<ThumbnailModel> model_;
  const DocumentSession* session_ = nullptr;
  const PageView* view_ = nullptr;
  QMetaObject::Connection pageShown_;
  std::unique_ptr<PdfRenderer> renderer_;
  std::uint64_t generation_ = 0;          // the document the rows show
  std::uint64_t rendererGeneration_ = 0;  // the document the renderer has open
  PageLook look_ = kStartingLook;
  QTimer asker_;
};

}  // namespace quillmoor
