/*
 * Builds the thumbnail panel on the main window's thumbnail list and points it at the current
 * session and page view. It follows them again on each focus change and takes the tabs' look. A
 * page chosen in it becomes a jump in the page view.
 */
#include "app/ThumbnailsWiring.h"

#include "app/AppState.h"
#include "app/MainWindowWiring.h"
#include "widgets/tabs/ViewerTabs.h"
#include "widgets/thumbnails/ThumbnailPanel.h"
#include "widgets/ui/UiElements.h"
#include "widgets/viewer/PageView.h"

#include <QListView>

#include <memory>

namespace quillmoor {

void WireThumbnails(AppState& state) {
  auto* list = FindElementAs<QListView>(state.mainWindow.get(), element::kThumbnailList);
  if (!list || !state.tabs || !state.session || !state.pageView) return;
  state.thumbnailPanel = std::make_unique<ThumbnailPanel>(list);
  ThumbnailPanel* panel = state.thumbnailPanel.get();
  panel->follow(*state.session, *state.pageView);
  // Captures state by reference, so state must outlive these connections; each focus change
  // re-reads whichever session and view the state holds at that moment.
  QObject::connect(state.tabs.get(), &ViewerTabs::focusChanged, panel,
                   [&state, panel] { panel->follow(*state.session, *state.pageView); });
  panel->setLook(state.tabs->look());
  QObject::connect(state.tabs.get(), &ViewerTabs::lookChanged, panel, &ThumbnailPanel::setLook);
  QObject::connect(panel, &ThumbnailPanel::pageChosen, panel, [&state](int page) {
    if (state.pageView) state.pageView->jumpToPage(page);
  });
}

}  // namespace quillmoor
