/*
 * Creates the ReadingMemory over the default user store and wires the window's parts to it.
 * WireReadingMemory sets state.memory first; every helper after it takes that raw pointer, and
 * most lambdas also capture `state` by reference, so `state` must outlive the window's
 * connections. Places are fed in from the tabs' signals. The recent menu, the bookmarks panel and
 * the search panel read lists from the memory and open an entry through the navigation as a jump.
 * The bookmark command and BookmarkShownPlace write the place shown.
 */
#include "app/ReadingMemoryWiring.h"

#include "app/AppState.h"
#include "app/MainWindowWiring.h"
#include "app/ReadingMemory.h"
#include "app/ReadingNavigation.h"
#include "app/StatusLine.h"
#include "app/search/SearchPanel.h"
#include "catalogue/FileTest.h"
#include "user/BookmarkMentions.h"
#include "user/UserStore.h"
#include "widgets/bookmarks/BookmarkDialog.h"
#include "widgets/bookmarks/BookmarksPanel.h"
#include "widgets/bookmarks/RecentMenu.h"
#include "widgets/outline/OutlinePageIndex.h"
#include "widgets/picture/UiPictureShape.h"
#include "widgets/ui/UiElements.h"
#include "widgets/ui/UiEvents.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/tabs/ViewerTabs.h"
#include "widgets/viewer/PageView.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
#include <QTabWidget>
#include <QTreeView>

#include <memory>
#include <vector>

namespace quillmoor {
namespace {

HistoryAtlas HistoryAtlasOf(const ReadAtlas& atlas, const Catalogue* catalogue) {
  // The file to open is found through CurrentFileOf, not the path stored with the record.
  return HistoryAtlas{atlas.atlasId, CurrentFileOf(catalogue, atlas)};
}

// A recent atlas or a bookmark opens where it was read, as a jump; a file
// that has gone is said by the opening itself.
void OpenRecordedPlace(AppState& state, const ReadAtlas& atlas, const ReadingPlace& place) {
  // With no navigation, choosing a recent atlas or a bookmark does nothing.
  if (state.navigation) state.navigation->openPlace(HistoryAtlasOf(atlas, state.catalogueModel.get()), place);
}

// Where the reader is, for the store: the page shown, its zoom and scroll.
void FollowThePlaceShown(AppState& state) {
  // Not checked for null: WireReadingMemory creates the memory before calling this.
  ReadingMemory* memory = state.memory.get();
  const auto note = [&state, memory] {
    // Checked on every call, because the navigation or page view may be absent.
    if (!state.navigation || !state.pageView) return;
    const HistoryAtlas shown = state.navigation->shownAtlas();
    memory->placeShown(shown.atlasId, shown.path, state.pageView->readingPlace());
  };
  ViewerTabs* tabs = state.tabs.get();
  // The memory is the context of all four connections, so they end when it is destroyed.
  QObject::connect(tabs, &ViewerTabs::pageShown, memory, note);
  QObject::connect(tabs, &ViewerTabs::zoomChanged, memory, note);
  QObject::connect(tabs, &ViewerTabs::scrolled, memory, note);
  QObject::connect(tabs, &ViewerTabs::focusChanged, memory, note);
  note();  // the atlas opened at start
}

bool FileMissing(const Catalogue* catalogue, const ReadAtlas& atlas) {
  // Checks the file the entry would open, so a catalogue atlas moved within the catalogue is not
  // shown as missing.
  return !IsRegularFile(CurrentFileOf(catalogue, atlas));
}

void WireRecentMenu(AppState& state) {
  QWidget* window = state.mainWindow.get();
  state.recentMenu = new RecentMenu(FindElementAs<QAbstractButton>(window, element::kRecentButton), window);
  ReadingMemory* memory = state.memory.get();
  const Catalogue* catalogue = state.catalogueModel.get();
  RecentMenuActions actions;
  // recentAtlases writes the pending places first, so the menu lists the atlas being read.
  actions.recent = [memory] { return memory->recentAtlases(); };
  actions.choose = [&state](const RecentAtlas& recent) { OpenRecordedPlace(state, recent.atlas, recent.place); };
  actions.fileMissing = [catalogue](const ReadAtlas& atlas) { return FileMissing(catalogue, atlas); };
  state.recentMenu->setActions(std::move(actions));
}

// Each action forwards to the memory by bookmark id; restore passes the whole bookmark.
BookmarkPanelActions PanelActions(AppState& state) {
  ReadingMemory* memory = state.memory.get();
  const Catalogue* catalogue = state.catalogueModel.get();
  BookmarkPanelActions actions;
  actions.bookmarks = [memory] { return memory->bookmarks(); };
  actions.open = [&state](const Bookmark& bookmark) { OpenRecordedPlace(state, bookmark.atlas, bookmark.place); };
  actions.rename = [memory](const Bookmark& bookmark, const std::string& name) {
    return memory->renameBookmark(bookmark.id, name);
  };
  actions.editNote = [memory](const Bookmark& bookmark, const std::string& note) {
    return memory->setBookmarkNote(bookmark.id, note);
  };
  actions.remove = [memory](const Bookmark& bookmark) { return memory->deleteBookmark(bookmark.id); };
  actions.restore = [memory](const Bookmark& bookmark) { return memory->restoreBookmark(bookmark); };
  actions.fileMissing = [catalogue](const ReadAtlas& atlas) { return FileMissing(catalogue, atlas); };
  return actions;
}

// The tab is filled when first shown: a long list costs the start nothing.
void FillBookmarksWhenShown(AppState& state, BookmarksPanel* panel, QTreeView* tree) {
  auto* tabs = FindElementAs<QTabWidget>(state.mainWindow.get(), element::kSideTabs);
  QWidget* tab = nullptr;
  // Finds the side tab whose page contains the tree; when more than one does, the last one wins.
  for (int index = 0; tabs && index < tabs->count(); ++index)
    if (tabs->widget(index)->isAncestorOf(tree)) tab = tabs->widget(index);
  // The panel is filled at once when the tree is in no side tab.
  if (!tab) return panel->setActions(PanelActions(state));
  // Shared by every copy of the lambda, so the panel is filled once; the connection stays but
  // returns at once after that.
  auto filled = std::make_shared<bool>(false);
  QObject::connect(tabs, &QTabWidget::currentChanged, panel, [&state, panel, tabs, tab, filled](int index) {
    if (*filled || tabs->widget(index) != tab) return;
    *filled = true;
    panel->setActions(PanelActions(state));
  });
}

void WireBookmarksPanel(AppState& state) {
  QWidget* window = state.mainWindow.get();
  auto* tree = FindElementAs<QTreeView>(window, element::kBookmarkTree);
  // Without a tree there is no panel, and bookmarkAdded goes unconnected.
  if (!tree) return;
  state.bookmarksPanel =
      std::make_unique<BookmarksPanel>(FindElementAs<QLineEdit>(window, element::kBookmarkFilterBox), tree);
  BookmarksPanel* panel = state.bookmarksPanel.get();
  FillBookmarksWhenShown(state, panel, tree);
  // Refreshes the panel after a bookmark is added, whether it came from Ctrl+D, the button or
  // elsewhere.
  QObject::connect(state.memory.get(), &ReadingMemory::bookmarkAdded, panel, &BookmarksPanel::refresh);
}

// Ctrl+D and the 收藏 button ask for a name and a note, then mark the place.
void WireBookmarkCommand(AppState& state) {
  QWidget* window = state.mainWindow.get();
  const auto ask = [&state, window] {
    const std::optional<BookmarkTexts> texts = AskNewBookmark(window, ProposedBookmarkName(state));
    // A dialog closed without a choice yields nothing, and no bookmark is made.
    if (texts) BookmarkShownPlace(state, texts->name, texts->note);
  };
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_D), window);
  // Works anywhere in the window, not only when the page has focus.
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, window, ask);
  RegisterEvent(FindElement(window, element::kBookmarkButton), EventRole::Click, [ask](const UiEvent&) { ask(); });
}

void WireSearchedBookmarks(AppState& state) {
  if (!state.searchPanel) return;
  ReadingMemory* memory = state.memory.get();
  // Each query filters the full bookmark list read fresh from the store.
  state.searchPanel->setBookmarkSource(
      [memory](const QString& query) { return BookmarksMentioning(memory->bookmarks(), query); },
      [&state](const Bookmark& bookmark) { OpenRecordedPlace(state, bookmark.atlas, bookmark.place); });
}

}  // namespace

void WireReadingMemory(AppState& state) {
  QWidget* window = state.mainWindow.get();
  // Status messages from the memory go to this window's status line.
  state.memory = std::make_unique<ReadingMemory>(std::make_unique<UserStore>(DefaultUserStorePath()),
                                                 state.catalogueModel.get(),
                                                 [window](const std::string& text) { SetStatusText(window, text); });
  // Reported before the rest is wired, so a damaged or unopened store is said at start.
  state.memory->reportOpening();
  FollowThePlaceShown(state);
  WireRecentMenu(state);
  WireBookmarksPanel(state);
  WireBookmarkCommand(state);
  WireSearchedBookmarks(state);
}

QString ProposedBookmarkName(const AppState& state) {
  // `state.session` must not be null.
  const DocumentSession& session = *state.session;
  // Prefers the page view's page when a view exists.
  const int page = state.pageView ? state.pageView->shownPage() : session.currentPage();
  std::vector<int> entryPages;
  // Outline entries are numbered from 1, and entryPages[i] holds the page of entry i + 1.
  for (int entry = 1; entry <= session.outlineCount(); ++entry) entryPages.push_back(session.outlinePage(entry));
  const int entry = OutlinePageIndex(entryPages, session.pageCount()).entryOf(page);
  if (entry != OutlinePageIndex::kNoEntry) return QString::fromStdString(session.outlineTitle(entry));
  // With no outline entry for the page, page 12 gives "第 12 页".
  return QStringLiteral("第 %1 页").arg(page);
}

std::optional<std::int64_t> BookmarkShownPlace(AppState& state, const std::string& name, const std::string& note) {
  // Nullopt when the navigation, page view or memory is missing; the memory itself gives nullopt
  // for an empty path or a failed write.
  if (!state.navigation || !state.pageView || !state.memory) return std::nullopt;
  const HistoryAtlas shown = state.navigation->shownAtlas();
  return state.memory->addBookmark(shown.atlasId, shown.path, state.pageView->readingPlace(), name, note);
}

}  // namespace quillmoor
