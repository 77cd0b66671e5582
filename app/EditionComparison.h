#pragma once
// Two editions of one atlas side by side: an older one in one pane, the
// newest in the other. A page shown in either pane turns the other to the
// page that holds the same detail (found by matching the editions' outlines
// and page texts, not by page numbers), and the status line names that page
// and how sure the match is, or says that no page matches: a detail dropped
// or new. The matching is built off the UI thread when the comparison
// starts; it ends when either tab closes or shows another document. In the
// overlay mode the newer edition's pane shows what changed between the two
// matched pages instead (see EditionOverlayView).

#include "system/LatestTaskWorker.h"
#include "widgets/compare/EditionOverlayView.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillmoor {

class EditionPageMatcher;
class PageChangesWorker;
struct PageChanges;
class ViewerTab;
class ViewerTabs;

class EditionComparison : public QObject {
  Q_OBJECT

 public:
  using StatusSink = std::function<void(const std::string& text)>;

  // `indexDirectory`: the library index, whose stored page texts spare
  // reading the editions' pages again.
  EditionComparison(ViewerTabs& tabs, std::string indexDirectory, StatusSink status, QObject* parent = nullptr);
  ~EditionComparison() override;

  // One edition as the catalogue knows it.
  struct Edition {
    std::string atlasId;
    std::string code;
  };
  // Links `olderTab`, showing the edition `older`, with `newerTab`, showing
  // `newer`; ends any comparison before.
  void start(const ViewerTab& olderTab, const Edition& older, const ViewerTab& newerTab, const Edition& newer);
  void stop();
  bool isComparing() const { return sides_[0].tabId >= 0; }
  // The matching is built and the panes follow each other.
  bool isMatching() const { return matcher_ != nullptr; }
  // The newer edition's pane shows the overlay of the two matched pages and
  // their text differences, or (off) its page again.
  void setOverlay(bool on);
  bool isOverlaid() const { return overlay_ != nullptr; }
  EditionOverlayView* overlayView() const { return overlay_.data(); }

 signals:
  // The other pane was turned to `page`, or (0) no page matched.
  void followed(int page);
  void comparingChanged(bool comparing);
  // The overlay shows the changes of the pages matched last.
  void overlayShown();

 private:
  struct Side {
    int tabId = -1;
    Edition edition;
    std::uint64_t generation = 0;  // of the document the comparison began with
  };
  ViewerTab* tabOf(int side) const;
  void onPageShown(int side, int page);
  void follow(int side, int page);
  void buildMatcher();
  void compareMatchedPages();
  void showChanges(const PageChanges& changes);

  ViewerTabs& tabs_;
  std::string indexDirectory_;
  StatusSink status_;
  std::array<Side, 2> sides_{};  // the older edition first
  std::shared_ptr<const EditionPageMatcher> matcher_;
  LatestTaskWorker worker_;
  PageChangesWorker* changes_ = nullptr;
  QPointer<EditionOverlayView> overlay_;
  std::array<int, 2> matchedPages_{0, 0};  // the pages last matched, 0 for none
  std::vector<QMetaObject::Connection> links_;
  bool turning_ = false;
};

}  // namespace quillmoor
