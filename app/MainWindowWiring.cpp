/*
 * Connects the main window's elements, found by numeric id, to the session, page view, tabs and
 * the other parts held in AppState. WireMainWindow runs the steps in a fixed order. Handles are
 * kept before the steps that copy state.elements. The navigation exists before the catalogue,
 * search and outline handlers that route opens through its jump, and the find bar before the
 * search panel that uses it. The tabs and the edition comparison come last. Most handlers capture
 * AppState by reference, so it must outlive the window's events.
 */
#include "app/MainWindowWiring.h"

#include "app/AboutWindow.h"
#include "app/AppState.h"
#include "app/HistoryControls.h"
#include "app/ReadingNavigation.h"
#include "app/ReferenceFollowing.h"
#include "app/search/BackgroundIndexing.h"
#include "app/search/SearchPanel.h"
#include "app/SettingsWindow.h"
#include "app/PageLookWiring.h"
#include "app/PageStripFit.h"
#include "app/PrintChoicesButton.h"
#include "app/CompareEditionsWiring.h"
#include "app/CurrentEditionsToggle.h"
#include "app/ReadingMemoryWiring.h"
#include "app/SidePanels.h"
#include "app/StatusLine.h"
#include "app/SupportLinks.h"
#include "app/WindowPin.h"
#include "app/AtlasSelection.h"
#include "app/TabsWiring.h"
#include "app/ThumbnailsWiring.h"
#include "widgets/tabs/ViewerTabs.h"
#include "widgets/catalogue/TreeMiddleClick.h"
#include "widgets/catalogue/AtlasInTree.h"
#include "widgets/catalogue/AtlasTemplateChoice.h"
#include "widgets/catalogue/CatalogueFilter.h"
#include "widgets/catalogue/OlderEditionTag.h"
#include "catalogue/CatalogueSources.h"
#include "widgets/catalogue/PathEditor.h"
#include "widgets/catalogue/TreeEnterKey.h"
#include "widgets/ui/LineEditWidth.h"
#include "widgets/ui/UiElements.h"
#include "widgets/ui/UiItemDelegate.h"
#include "widgets/ui/UiTreeAdapter.h"
#include "widgets/picture/UiPictureShape.h"
#include "widgets/ui/UiEvents.h"
#include "search/IndexLocation.h"
#include "search/LibraryAtlases.h"
#include "text/DateTimeText.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/find/FindBar.h"
#include "widgets/outline/OutlineFollower.h"
#include "widgets/outline/OutlinePanel.h"
#include "widgets/output/ChoicePrinting.h"
#include "widgets/output/PageExport.h"
#include "widgets/viewer/PageKeyFilter.h"
#include "widgets/viewer/PageView.h"
#include "widgets/output/Printing.h"
#include "widgets/viewer/ZoomControls.h"

#include "BuildConfig.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>
#include <QTreeView>

#include <functional>
#include <memory>
#include <string>

namespace quillmoor {
namespace {

// The date of the day the program started; it is not updated later.
void ShowStartDate(QWidget* window) {
  if (auto* date = FindElementAs<QLabel>(window, element::kDate))
    date->setText(QString::fromStdString(FormatDateTimeText(std::nullopt, 0, DateOnly)));
}

// Looks up the often-used elements once and stores them in state.elements. Any element the window
// lacks stays null, which FillPageBoxes checks.
void KeepHandles(AppState& state) {
  QWidget* window = state.mainWindow.get();
  MainWindowElements& e = state.elements;
  e.cataloguePanel = FindElement(window, element::kCataloguePanel);
  e.catalogueToggle = FindElement(window, element::kCatalogueToggle);
  e.outlinePanel = FindElement(window, element::kOutlinePanel);
  e.bannerPanel = FindElement(window, element::kBannerPanel);
  e.outlineStrip = FindElement(window, element::kOutlineStrip);
  e.pagePicture = FindElementAs<UiPictureShape>(window, element::kPagePicture);
  e.pageBox = FindElementAs<QLineEdit>(window, element::kPageBox);
  e.pageCountBox = FindElementAs<QLineEdit>(window, element::kPageCountBox);
  if (e.pageBox) e.pageBox->setProperty(kTurnsPagesProperty, true);
}

// Four digits: the longest atlases run to a few thousand pages.
constexpr char kWidestPageNumber[] = "9999";

void FillPageBoxes(const MainWindowElements& e, int currentPage, int pageCount) {
  // Both boxes are fitted to kWidestPageNumber rather than to their own number. For example, page
  // 3 of 24 still gets boxes as wide as "9999", so the width never shifts while paging.
  for (auto [box, number] : {std::pair{e.pageBox, currentPage}, std::pair{e.pageCountBox, pageCount}}) {
    if (!box) continue;
    box->setText(QString::number(number));
    box->setAlignment(Qt::AlignCenter);
    FitLineEditWidth(box, QString::fromLatin1(kWidestPageNumber));
  }
}

// Print, print with choices (打印… and Ctrl+P) and export act on the
// focused tab.
void WirePrintAndExport(AppState& state) {
  // The handler dereferences state.session and state.pageView only when clicked, so both must be
  // set by the first click rather than by this call.
  RegisterEvent(FindElement(state.mainWindow.get(), element::kPrintButton), EventRole::Click,
                [&state](const UiEvent&) { printCurrentPage(*state.session, *state.pageView); });
  QWidget* window = state.mainWindow.get();
  // One status sink is shared by the choices button and by export; it captures the window pointer,
  // not AppState.
  const auto status = [window](const std::string& text) { SetStatusText(window, text); };
  AddPrintChoicesButton(window, [&state, window, status] {
    printWithChoices(*state.session, *state.pageView, window, status);
  });
  RegisterEvent(FindElement(window, element::kExportButton), EventRole::Click,
                [&state, status](const UiEvent&) { exportPage(*state.session, status); });
}

// The frame's buttons: settings, about, the panel toggles, the pin and the
// support links.
void WireFrameButtons(AppState& state) {
  QWidget* window = state.mainWindow.get();
  // Copied by value into the panel toggle handlers, so KeepHandles must run first; handles filled
  // in later would not reach these handlers.
  const MainWindowElements e = state.elements;
  const std::pair<int, std::function<void()>> handlers[] = {
      {element::kSettingsButton, [&state] { ShowSettingsWindow(state); }},
      {element::kAboutButton, [&state] { ShowAboutWindow(state); }},
      {element::kCatalogueToggle, [window, e] { TogglePanel21(window, e); }},
      {element::kPinButton, [window] { TogglePinOnTop(window); }},
      {element::kChatButton, [] { OpenWithShell(link::Chat()); }},
      {element::kForumButton, [] { OpenWithShell(link::ForumHome()); }},
      {element::kGroupButton, [] { OpenWithShell(link::Group()); }},
      {element::kOutlineToggle, [window, e] { TogglePanel23(window, e); }},
      {element::kBannerToggle, [window, e] { TogglePanel24(window, e); }},
  };
  // Each std::function from the table is copied into its own registered lambda, which adapts the
  // no-argument call to the UiEvent signature.
  for (const auto& [id, handler] : handlers)
    RegisterEvent(FindElement(window, id), EventRole::Click, [handler](const UiEvent&) { handler(); });
}

void WirePageButtons(AppState& state) {
  QWidget* window = state.mainWindow.get();
  RegisterEvent(FindElement(window, element::kPrevPageButton), EventRole::Click,
                [&state](const UiEvent&) { state.pageView->previousPage(); });
  RegisterEvent(FindElement(window, element::kNextPageButton), EventRole::Click,
                [&state](const UiEvent&) { state.pageView->nextPage(); });
  // Page keys, together with their key state, reach the page view through a hook on the whole
  // window.
  installKeyHook(window, [&state](int keyCode, KeyState keyState) { state.pageView->onPageKey(keyCode, keyState); });
  // The tabs' refusals appear on the status line; the window is the context object, so the
  // connection ends with the window.
  QObject::connect(state.tabs.get(), &ViewerTabs::pageRefused, window,
                   [window](const QString& message) { SetStatusText(window, message.toStdString()); });
}

ZoomControls* WireZoom(AppState& state) {
  QWidget* window = state.mainWindow.get();
  // The controls are returned so that WireTabs can be given them later; zoom elements the window
  // lacks are passed as null pointers.
  return AttachZoomControls(*state.pageView, window,
                     {FindElementAs<QAbstractButton>(window, element::kZoomOutButton),
                      FindElementAs<QLineEdit>(window, element::kZoomBox),
                      FindElementAs<QAbstractButton>(window, element::kZoomInButton),
                      FindElementAs<QAbstractButton>(window, element::kFitPageButton),
                      FindElementAs<QAbstractButton>(window, element::kFitWidthButton)});
}

// Made before the handlers whose moves are jumps.
void WireHistory(AppState& state) {
  QWidget* window = state.mainWindow.get();
  // ReadingNavigation is given the whole AppState and is stored there, so later steps reach it
  // through state.navigation.
  state.navigation = std::make_unique<ReadingNavigation>(state);
  AttachHistoryControls(window, *state.navigation,
                        {FindElementAs<QAbstractButton>(window, element::kBackButton),
                         FindElementAs<QAbstractButton>(window, element::kForwardButton)});
}

// Selection hints, opening on double-click or Enter, and the atlas items' own
// templates. The selection also opens the search panel's hits.
std::shared_ptr<AtlasSelection> WireCatalogue(AppState& state) {
  // Without catalogue items there is no selection. The search panel then gets no way to open hits,
  // and the path editor is not wired.
  if (!state.catalogueItems) return nullptr;
  QWidget* window = state.mainWindow.get();
  // Bundles what an opened atlas updates: the session, page view, page count box, outline adapter
  // and window.
  AtlasViewer viewer{state.session, state.pageView, state.elements.pageCountBox, state.outlineAdapter, window};
  // Each opened atlas labels the focused tab with its catalogue entry, path and id.
  viewer.opened = [&state](const CatalogueAtlas* atlas, const std::string& id, const std::string& path) {
    LabelFocusedTab(state, atlas, path, id);
  };
  auto selection = std::make_shared<AtlasSelection>(
      *state.catalogueItems, viewer, [window](const std::string& text) { SetStatusText(window, text); });
  ReadingNavigation* navigation = state.navigation.get();
  // A new-tab open does not call navigation->jump; the open runs inside OpenInNewTab's callback
  // instead.
  const auto openInNewTab = [&state, selection](int item) {
    OpenInNewTab(state, [&] { return selection->onItemOpened(item); });
  };
  // Ctrl+double-click opens in a new tab, a plain one in the tab shown.
  const auto open = [selection, navigation, openInNewTab](int item) {
    // Returns here so that the plain branch below is skipped.
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) return openInNewTab(item);
    // A plain open is handed to jump as a callable that returns its success, so it counts as a
    // move in the reading history.
    navigation->jump([&] { return selection->onItemOpened(item); });
  };
  // Middle-click always opens in a new tab, whatever modifiers are held.
  OpenOnMiddleClick(state.catalogueTree, openInNewTab);
  RegisterEvent(state.catalogueTree, EventRole::ItemSelected,
                [selection](const UiEvent& event) { selection->onItemSelected(event.itemId); });
  // An expanded item is opened, as Enter opens it; both go through open and so honour Ctrl.
  RegisterEvent(state.catalogueTree, EventRole::ItemExpanded, [open](const UiEvent& event) { open(event.itemId); });
  OpenOnEnterKey(state.catalogueTree, open);
  // The filter reports on the status line and opens through the same open, so its picks also
  // honour Ctrl and go through jump.
  CatalogueFilter* filter = AttachCatalogueFilter(
      FindElementAs<QLineEdit>(window, element::kCatalogueFilterBox), state.catalogueTree, *state.catalogueItems,
      [window](const std::string& text) { SetStatusText(window, text); }, open);
  AddCurrentEditionsToggle(window, filter);
  TagOlderEditions(state.catalogueTree, *state.catalogueItems);
  // The delegate's chooser is given both the atlas template and the one for atlases without a
  // file.
  UiItemDelegate::of(state.catalogueTree)
      ->setChooser(AtlasTemplateChooser(*state.catalogueItems, state.atlasTemplate,
                                        state.atlasWithoutFileTemplate));
  return selection;
}

// The find bar above the page, hidden until Ctrl+F.
void WireFindBar(AppState& state) {
  QWidget* window = state.mainWindow.get();
  const FindBarParts parts{FindElement(window, element::kFindBar), FindElementAs<QLineEdit>(window, element::kFindBox),
                           FindElementAs<QLabel>(window, element::kFindMessage)};
  // Missing elements leave null parts; the bar is hidden only if it exists.
  if (parts.bar) parts.bar->hide();
  // AppState owns the FindBar, so the raw pointer captured below stays valid while state does.
  state.findBar = std::make_unique<FindBar>(*state.session, *state.pageView, state.elements.pagePicture, parts);
  FindBar* bar = state.findBar.get();
  bar->installShortcuts(window);
  // Each button calls one FindBar member through a pointer-to-member.
  const std::pair<int, void (FindBar::*)()> buttons[] = {{element::kFindPreviousButton, &FindBar::previous},
                                                         {element::kFindNextButton, &FindBar::next},
                                                         {element::kFindCloseButton, &FindBar::close}};
  for (const auto& [id, action] : buttons)
    RegisterEvent(FindElement(window, id), EventRole::Click, [bar, action](const UiEvent&) { (bar->*action)(); });
}

// A hit opens as a double-click in the catalogue would, its atlas is chosen
// in the tree as a click would choose it, then the query is found on the page.
void WireSearchPanel(AppState& state, std::shared_ptr<AtlasSelection> selection) {
  QWidget* window = state.mainWindow.get();
  FindBar* bar = state.findBar.get();
  // Left empty when there is no catalogue selection.
  OpenSearchHit open;
  if (selection)
    open = [selection, bar, navigation = state.navigation.get(), tree = state.catalogueTree,
            catalogue = state.catalogueItems.get()](const std::string& atlasId, int page, const QString& query) {
      // If the jump reports failure, nothing more happens: the tree is not moved and the query is
      // not sought.
      if (!navigation->jump([&] { return selection->openAtlas(atlasId, page); })) return;
      ShowAtlasInTree(tree, *catalogue, atlasId);
      // Finding comes last so that the query is sought on the page just opened.
      bar->findText(query);
    };
  state.searchPanel = std::make_unique<SearchPanel>(FindElementAs<QLineEdit>(window, element::kSearchBox),
                                                    FindElementAs<QTreeWidget>(window, element::kSearchResults),
                                                    DefaultIndexDirectory(), std::move(open), [&state] {
                                                      // state.indexing is read when the callback runs, so
                                                      // indexing set up after this step is still used;
                                                      // with none set, it returns false.
                                                      return state.indexing && state.indexing->rebuild();
                                                    });
  state.searchPanel->setStatusWidgets(FindElementAs<QLabel>(window, element::kSearchProgressLine),
                                      FindElementAs<QProgressBar>(window, element::kSearchProgressBar),
                                      FindElementAs<QLabel>(window, element::kSearchSummary));
}

// The 收藏 tab and the 最近 menu show nothing until they are given their
// bookmarks and recent atlases.
OutlineFollower* WireOutline(AppState& state) {
  // With no outline adapter there is no follower, and WireTabs is then given a null one.
  if (!state.outlineAdapter) return nullptr;
  auto* follower = new OutlineFollower(state.outlineTree, *state.outlineAdapter, *state.session, *state.pageView);
  RegisterEvent(state.outlineTree, EventRole::ItemExpanded, [&state](const UiEvent& event) {
    // The callable always returns true, so every shown outline entry counts as a successful jump.
    state.navigation->jump([&] {
      showOutlineEntry(*state.outlineAdapter, event.itemId, *state.session, *state.pageView,
                       state.elements.pageBox);
      return true;
    });
  });
  return follower;
}

// The atlas path editor opens from button 29 and from the atlas context menu
// of the catalogue tree, whose choice reaches the main window.
void WirePathEditor(AppState& state, std::shared_ptr<AtlasSelection> selection) {
  // Both the catalogue items and the catalogue database are needed; without either, the path
  // editor is not made.
  if (!state.catalogueItems || !state.catalogue) return;
  QWidget* window = state.mainWindow.get();
  QTreeView* tree = state.catalogueTree;
  // The handlers below share ownership of the editor, which keeps it alive for as long as they are
  // registered.
  auto editor = std::make_shared<PathEditor>(*state.loader, state.catalogue->Database(),
                                             *state.catalogueItems, window);
  // A recorded path is indexed at once, so its atlas is found without a
  // restart, and the status line drops a hint the path has made untrue.
  editor->onPathRecorded([&state, selection](const std::string& atlasId) {
    // Re-indexes the whole library list, not only the recorded atlas.
    if (state.indexing && state.catalogueModel) state.indexing->update(ListLibraryAtlases(*state.catalogueModel));
    if (selection)
      selection->onPathRecorded(atlasId, state.catalogueAdapter->itemAt(state.catalogueTree->currentIndex()));
  });
  const auto open = [editor](const UiEvent&) { editor->openPathEditor(); };
  RegisterEvent(FindElement(window, element::kPathEditorButton), EventRole::Click, open);
  RegisterEvent(tree, EventRole::RightButtonUp,
                [editor, tree](const UiEvent& event) { editor->onTreeRightButtonUp(tree, event.point); });
  RegisterEvent(window, EventRole::MenuChoice, [&state, editor, selection](const UiEvent& event) {
    // Any choice other than kOpenInNewTab opens the path editor. That choice instead opens the
    // editor's pending atlas at page 1 in a new tab, and only when there is a selection.
    if (event.menuItemId != path_menu::kOpenInNewTab) return editor->openPathEditor();
    if (selection) OpenInNewTab(state, [&] { return selection->openAtlas(editor->pendingBookId(), 1); });
  });
}

void ShowEditionAndVersion(AppState& state) {
  // The version text is kept in state and also shown after the edition label, separated by a
  // space.
  state.versionText = build::kVersionText;
  if (auto* label = FindElementAs<QLabel>(state.mainWindow.get(), element::kEditionLabel))
    label->setText(QString::fromStdString(state.editionLabel + " " + state.versionText));
}

}  // namespace

void WireMainWindow(AppState& state) {
  ShowStartDate(state.mainWindow.get());
  WirePrintAndExport(state);
  KeepHandles(state);
  WireFrameButtons(state);
  WirePageButtons(state);
  ZoomControls* zoom = WireZoom(state);
  // The page boxes start at page 1 of the session's current page count.
  FillPageBoxes(state.elements, 1, state.session->pageCount());
  FitPageStrip(state.mainWindow.get());
  WireHistory(state);
  const std::shared_ptr<AtlasSelection> selection = WireCatalogue(state);
  state.atlasSelection = selection;
  WireFindBar(state);
  WireSearchPanel(state, selection);
  WireReadingMemory(state);
  OutlineFollower* follower = WireOutline(state);
  WireThumbnails(state);
  WirePathEditor(state, selection);
  ShowEditionAndVersion(state);
  // WireTabs receives the zoom controls and the outline follower made above; the follower may be
  // null.
  WireTabs(state, zoom, follower);
  WireEditionComparison(state);
  WirePageLook(state);
  WireReferenceLinks(state);
}

}  // namespace quillmoor
