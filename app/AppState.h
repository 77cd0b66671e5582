#pragma once
// Everything the program holds for its whole life, owned in one place and
// released in reverse order of declaration when the program ends.

#include "widgets/ui/ResourceMode.h"
#include "widgets/ui/UiItemTemplate.h"
#include "widgets/ui/UiLayoutLoader.h"
#include "widgets/ui/UiResources.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <string>

class QLineEdit;
class QTreeView;
class QWidget;

namespace quillmoor {

class AtlasSelection;
class BackgroundIndexing;
class BookmarksPanel;
class Catalogue;
class CatalogueSources;
class CatalogueTree;
class DocumentSession;
class FindBar;
class SearchPanel;
class ThumbnailPanel;
class PageView;
class ReadingMemory;
class ReadingNavigation;
class RecentMenu;
class RunningWindowService;
class UiPictureShape;
class UiTreeAdapter;
class ViewerTabs;
class WindowRequests;

// Elements the handlers use after the wiring.
struct MainWindowElements {
  UiPictureShape* pagePicture = nullptr;  // 4
  QLineEdit* pageBox = nullptr;           // 2
  QLineEdit* pageCountBox = nullptr;      // 3
  QWidget* cataloguePanel = nullptr;      // 21
  QWidget* outlinePanel = nullptr;        // 23
  QWidget* bannerPanel = nullptr;         // 24
  QWidget* outlineStrip = nullptr;        // 27
  QWidget* catalogueToggle = nullptr;     // 22
};

struct AppState {
  std::string resourcePassword;
  std::string editionLabel;
  ResourceMode resourceMode = ResourceMode::EmbeddedArchive;
  std::string versionText;
  QString programDir;
  QString dataDir;  // where the catalogue, the path sheet and the default atlas lie

  std::unique_ptr<UiResources> resources;
  std::unique_ptr<UiLayoutLoader> loader;

  // Declared before the window: the window's handlers use them, so they must
  // outlive it.
  std::unique_ptr<ViewerTabs> tabs;
  // The focused tab's session and view, which the window's controls act on;
  // kept current as the focus moves (see WireFocusedTab).
  DocumentSession* session = nullptr;
  PageView* pageView = nullptr;
  std::unique_ptr<CatalogueSources> catalogue;
  std::unique_ptr<Catalogue> catalogueModel;  // read once from `catalogue`
  // Which item of catalogueAdapter shows which entry of the model.
  std::unique_ptr<CatalogueTree> catalogueItems;

  // The user's store as the window uses it; its lists and panels are the
  // window's, so it outlives them.
  std::unique_ptr<ReadingMemory> memory;

  std::unique_ptr<QWidget> mainWindow;
  QTreeView* catalogueTree = nullptr;
  UiTreeAdapter* catalogueAdapter = nullptr;
  std::shared_ptr<const UiItemTemplate> atlasTemplate;
  std::shared_ptr<const UiItemTemplate> atlasWithoutFileTemplate;
  QTreeView* outlineTree = nullptr;
  UiTreeAdapter* outlineAdapter = nullptr;
  MainWindowElements elements;

  // Declared after the window: they are gone before its widgets are.
  std::unique_ptr<FindBar> findBar;
  std::unique_ptr<SearchPanel> searchPanel;
  // The 收藏 tab and the 最近 menu, fed by callbacks (the window owns the menu).
  std::unique_ptr<BookmarksPanel> bookmarksPanel;
  // The 页面 tab: the focused tab's pages as small pictures.
  std::unique_ptr<ThumbnailPanel> thumbnailPanel;
  RecentMenu* recentMenu = nullptr;
  // Opens the catalogue's atlases as the tree and the search panel do.
  std::shared_ptr<AtlasSelection> atlasSelection;
  // Back and forward through the jumps of the session.
  std::unique_ptr<ReadingNavigation> navigation;
  // What the command line, later starts and scripts ask of the window.
  std::unique_ptr<WindowRequests> requests;

  // Declared after the window, so it stops and joins its thread first.
  std::unique_ptr<BackgroundIndexing> indexing;

  // Last, so gone first: the name is given up before anything it serves.
  std::unique_ptr<RunningWindowService> windowService;

  AppState();
  ~AppState();
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;
};

}  // namespace quillmoor
