#pragma once
// One tab of the viewer: an atlas open in its own document session, shown by
// its own page view in its own page area, so that it keeps its page, zoom,
// scroll position and pictures while other tabs are in front. What the tab
// is named by (the atlas's code, its title as the tooltip) and what the
// window says of it (its title, the catalogue id) travel with it, as do its
// selection and the links of its page.

#include "widgets/output/PageSelection.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageImageCache.h"
#include "widgets/viewer/PageReferenceLinks.h"
#include "widgets/viewer/PageView.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace quillmoor {

class UiPictureShape;

// What the window shows of a tab besides its page.
struct TabLabel {
  QString code;         // the tab's text
  QString title;        // its tooltip
  QString windowTitle;  // the window's title while the tab has the focus
  // The catalogue id of the atlas shown; empty for a file outside the
  // catalogue; nothing before any atlas was opened from the catalogue.
  std::optional<std::string> atlasId;
};

// The find bar's text of a tab, given back when the tab has the focus again.
struct TabFind {
  QString text;
  bool open = false;
};

class ViewerTab {
 public:
  // `picture` becomes the tab's: it is deleted with the tab.
  ViewerTab(int id, const QString& dataDir, UiPictureShape* picture, std::shared_ptr<SharedPictureStore> pictures);
  ~ViewerTab();
  ViewerTab(const ViewerTab&) = delete;
  ViewerTab& operator=(const ViewerTab&) = delete;

  // Stays the tab's while it is open, wherever it is moved.
  int id() const { return id_; }
  DocumentSession& session() { return session_; }
  const DocumentSession& session() const { return session_; }
  PageView& view() { return *view_; }
  const PageView& view() const { return *view_; }
  UiPictureShape* picture() const { return picture_.data(); }
  // What the reader selects on the tab's page.
  PageSelection& selection() { return *selection_; }
  // The atlas references on the tab's page, as links.
  PageReferenceLinks& references() { return *references_; }

  TabLabel label;
  TabFind find;

 private:
  int id_;
  DocumentSession session_;
  QPointer<UiPictureShape> picture_;  // gone first when the window closes
  std::unique_ptr<PageView> view_;
  std::unique_ptr<PageSelection> selection_;
  std::unique_ptr<PageReferenceLinks> references_;
};

}  // namespace quillmoor
