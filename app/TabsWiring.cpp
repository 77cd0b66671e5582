/*
 * Keeps AppState's per-tab pointers, and the window's controls, tied to the focused tab of
 * ViewerTabs. FollowFocusedTab connects first, so later focusChanged handlers read an already
 * updated session and page view. The handler in WireTabs then refreshes the page count, title,
 * atlas selection, zoom, outline and find bar. A shared tab id lets the find bar save the leaving
 * tab's text before restoring the focused one. OpenInNewTab and OpenInOtherPane wrap an opening
 * function and roll the tabs back when it fails.
 */
#include "app/TabsWiring.h"

#include "app/AppState.h"
#include "app/AtlasSelection.h"
#include "app/MainWindowWiring.h"
#include "app/StatusLine.h"
#include "app/WindowRequests.h"
#include "app/WindowTitle.h"
#include "catalogue/Catalogue.h"
#include "widgets/find/FindBar.h"
#include "widgets/outline/OutlineFollower.h"
#include "widgets/outline/OutlinePanel.h"
#include "widgets/tabs/ViewerTabs.h"
#include "widgets/ui/UiElements.h"
#include "widgets/viewer/PageView.h"
#include "widgets/viewer/ZoomControls.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QWidget>

#include <memory>

namespace quillmoor {

void FollowFocusedTab(AppState& state) {
  ViewerTabs* tabs = state.tabs.get();
  const auto follow = [&state, tabs] {
    // These pointers point into the focused tab and are repointed on every focus change.
    state.session = &tabs->focused().session();
    state.pageView = &tabs->focused().view();
    state.elements.pagePicture = tabs->focused().picture();
  };
  follow();
  // Qt calls directly connected slots in connection order, so later followers see the new
  // pointers.
  QObject::connect(tabs, &ViewerTabs::focusChanged, tabs, follow);
}

void LabelFocusedTab(AppState& state, const CatalogueAtlas* atlas, const std::string& path,
                     std::optional<std::string> atlasId) {
  ViewerTab& tab = state.tabs->focused();
  const QString file = QFileInfo(QString::fromStdString(path)).fileName();
  // The code falls back to the file name, so "/x/y/a.pdf" gives "a.pdf".
  tab.label.code = atlas && !atlas->code.empty() ? QString::fromStdString(atlas->code) : file;
  // Without an atlas, the title is the full path.
  tab.label.title = atlas ? QString::fromStdString(atlas->title) : QString::fromStdString(path);
  tab.label.windowTitle = AtlasWindowTitle(atlas, path);
  tab.label.atlasId = std::move(atlasId);
  state.tabs->relabel(tab);
  // The tab just labelled has the focus, so the window takes its title now.
  if (state.mainWindow) state.mainWindow->setWindowTitle(tab.label.windowTitle);
}

namespace {

// What the window shows of the focused tab besides its page.
void ShowFocusedTab(AppState& state, const QString& programTitle) {
  ViewerTab& tab = state.tabs->focused();
  PageView::writePageBox(state.elements.pageCountBox, tab.session().pageCount());
  if (state.mainWindow)
    state.mainWindow->setWindowTitle(tab.label.windowTitle.isEmpty() ? programTitle : tab.label.windowTitle);
  if (state.atlasSelection) state.atlasSelection->follow(&tab.session(), &tab.view(), tab.label.atlasId);
}

// The find bar keeps each tab's text: what it was for the tab left is kept
// there, and the focused tab's comes back.
void FollowWithFindBar(AppState& state, int& lastTabId) {
  ViewerTabs& tabs = *state.tabs;
  FindBar* bar = state.findBar.get();
  if (!bar) return;
  // The tab left is found by id; if it is no longer among the tabs, nothing is saved.
  for (int index = 0; index < tabs.count(); ++index)
    if (tabs.tab(index).id() == lastTabId) tabs.tab(index).find = TabFind{bar->text(), bar->isOpen()};
  ViewerTab& tab = tabs.focused();
  lastTabId = tab.id();
  // The focused tab's saved text and open state are restored.
  bar->follow(tab.session(), tab.view(), tab.picture(), tab.find.text, tab.find.open);
}

}  // namespace

void WireTabs(AppState& state, ZoomControls* zoom, OutlineFollower* follower) {
  ViewerTabs* tabs = state.tabs.get();
  QWidget* window = state.mainWindow.get();
  tabs->installShortcuts(window);
  // Captured once, here, and reused for every untitled tab.
  const QString programTitle = window ? window->windowTitle() : QString();
  // Shared by the handler's calls, so the value persists between focus changes.
  auto lastTabId = std::make_shared<int>(tabs->focused().id());
  QObject::connect(tabs, &ViewerTabs::focusChanged, tabs, [&state, zoom, follower, programTitle, lastTabId] {
    // Nothing is refreshed when the focus lands on the tab recorded last.
    if (*lastTabId == state.tabs->focused().id()) return;
    ShowFocusedTab(state, programTitle);
    if (zoom) zoom->follow(*state.pageView);
    // `state.session` and `state.pageView` already point at the new tab, because
    // FollowFocusedTab's slot ran first.
    if (follower) follower->follow(*state.session, *state.pageView);
    if (state.outlineAdapter) fillOutline(*state.outlineAdapter, *state.session);
    FollowWithFindBar(state, *lastTabId);
  });
  // A selection's text goes into the library search as a typed query would.
  QObject::connect(tabs, &ViewerTabs::librarySearchRequested, tabs, [&state](const QString& text) {
    if (state.requests) state.requests->search(text);
  });
  QObject::connect(tabs, &ViewerTabs::selectionTold, tabs,
                   [window](const QString& message) { SetStatusText(window, message.toStdString()); });
}

bool OpenInNewTab(AppState& state, const std::function<bool()>& open) {
  ViewerTabs& tabs = *state.tabs;
  // Remembered so that the focus can return here on failure.
  const int before = tabs.focusedIndex();
  tabs.openTab();
  if (open()) return true;
  // The empty tab is closed and the tab focused before gets the focus back.
  tabs.closeFocusedTab();
  tabs.showTab(before);
  return false;
}

bool OpenInOtherPane(AppState& state, const std::function<bool()>& open) {
  ViewerTabs& tabs = *state.tabs;
  const int from = tabs.focusedPane();
  const int countBefore = tabs.count();
  tabs.setSplit(true);
  // With panes 0 and 1, focus from pane 0 goes to pane 1, and from pane 1 to pane 0.
  tabs.focusPane(1 - from);
  // The split made a tab showing the same atlas again: what opens takes its place.
  const bool opened = tabs.count() > countBefore ? open() : OpenInNewTab(state, open);
  // On failure, the focus goes back to the pane it came from.
  if (!opened) tabs.focusPane(from);
  return opened;
}

}  // namespace quillmoor
