#include "app/Startup.h"

#include "app/search/BackgroundIndexing.h"
#include "app/search/SearchPanel.h"
#include "app/MainWindowWiring.h"
#include "app/PageBoxReport.h"
#include "app/ReadingMemory.h"
#include "app/RunningWindowService.h"
#include "app/WindowRequests.h"
#include "app/WindowTitle.h"
#include "app/StatusLine.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueLoader.h"
#include "catalogue/CatalogueSources.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "catalogue/Edition.h"
#include "widgets/ui/UiElements.h"
#include "widgets/ui/UiItemDelegate.h"
#include "widgets/ui/UiTreeAdapter.h"
#include "widgets/picture/UiPictureShape.h"
#include "search/IndexLocation.h"
#include "search/LibraryAtlases.h"
#include "system/DiagnosticOutput.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/OpenFailureHint.h"
#include "widgets/outline/OutlinePanel.h"
#include "widgets/viewer/PageView.h"
#include "widgets/tabs/ViewerTabs.h"
#include "app/TabsWiring.h"

#include "BuildConfig.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <optional>

namespace quillmoor {
namespace {

void SetBuildTexts(AppState& state, const StartupOptions& options) {
  state.resourcePassword = options.resourcePassword;
  state.editionLabel = BuildEditionLabel();
  state.resourceMode = options.resourceMode;
  state.programDir = options.programDir;
  state.dataDir = options.dataDir.isEmpty() ? options.programDir : options.dataDir;
}

bool LoadUserInterface(AppState& state, QString* error) {
  state.resources = UiResources::open(state.resourceMode, state.programDir,
                                      QByteArray::fromStdString(state.resourcePassword), error);
  if (!state.resources) return false;
  state.loader = UiLayoutLoader::create(*state.resources, error);
  if (!state.loader) return false;
  qApp->setStyleSheet(state.loader->styleSheet());
  state.mainWindow.reset(state.loader->loadLayout(QString::fromLatin1(kMainLayoutName), nullptr, error));
  return state.mainWindow != nullptr;
}

// True when every template is there and all are as high: each row of the
// tree is then as high as the first.
bool SameHeight(std::initializer_list<UiItemDelegate::TemplatePtr> templates) {
  return std::all_of(templates.begin(), templates.end(), [&](const UiItemDelegate::TemplatePtr& t) {
    return t && t->height == (*templates.begin())->height;
  });
}

void SetUpCatalogueTree(AppState& state) {
  QTreeView* tree = FindElementAs<QTreeView>(state.mainWindow.get(), element::kCatalogueTree);
  if (!tree) return;
  state.catalogueTree = tree;
  const UiItemDelegate::TemplatePtr categoryTemplate = state.loader->loadTemplate(QStringLiteral("tree-gourp.xml"));
  UiItemDelegate::of(tree)->setDefaultTemplate(categoryTemplate);
  state.atlasTemplate = state.loader->loadTemplate(QStringLiteral("tree-content.xml"));
  state.atlasWithoutFileTemplate = state.loader->loadTemplate(QStringLiteral("tree-content-nobook.xml"));
  // Spares the view from measuring every shown row's text whenever the
  // filter changes which rows are shown.
  tree->setUniformRowHeights(SameHeight({categoryTemplate, state.atlasTemplate, state.atlasWithoutFileTemplate}));
  tree->setIndentation(18);
  tree->setExpandsOnDoubleClick(true);
  state.catalogueAdapter = new UiTreeAdapter(tree);
  tree->setModel(state.catalogueAdapter);
  for (const char* column : {"cate1", "cateid", "bookcode", "bookname", "bookfile", "booktotal", "bookid"})
    state.catalogueAdapter->addColumn(QString::fromLatin1(column));
}

// The catalogue is read once, before the window is shown; the tree is not
// rebuilt afterwards.
void BuildCatalogue(AppState& state) {
  state.catalogue = std::make_unique<CatalogueSources>(state.editionLabel, state.dataDir.toStdString(),
                                                       state.resourcePassword);
  state.catalogueModel = std::make_unique<Catalogue>(LoadCatalogue(*state.catalogue));
  if (state.catalogueAdapter)
    state.catalogueItems = std::make_unique<CatalogueTree>(*state.catalogueModel, *state.catalogueAdapter);
}

void SetUpOutline(AppState& state) {
  const OutlineTree outline = setUpOutlineTree(state.mainWindow.get(), *state.loader);
  state.outlineTree = outline.tree;
  state.outlineAdapter = outline.adapter;
}

// The default atlas opens on page 1; its picture arrives once rendered. What the load found is returned.
PdfOpenStatus OpenDefaultAtlas(AppState& state) {
  QWidget* window = state.mainWindow.get();
  auto* picture = FindElementAs<UiPictureShape>(window, element::kPagePicture);
  state.tabs = std::make_unique<ViewerTabs>(state.dataDir, picture, FindElementAs<QLineEdit>(window, element::kPageBox));
  FollowFocusedTab(state);
  const PdfOpenStatus opened = state.session->openDocument({});
  if (opened == PdfOpenStatus::Opened) {
    const std::string& file = state.session->documentPath();
    LabelFocusedTab(state, state.catalogueModel ? DefaultAtlasEntry(*state.catalogueModel, file) : nullptr, file);
  }
  if (state.outlineAdapter) fillOutline(*state.outlineAdapter, *state.session);
  state.session->setCurrentPage(1);
  state.pageView->showPage(1);
  return opened;
}

// The status line says what start-up could not read, the catalogue first,
// instead of the ready hint; a default atlas that is not there is no news.
void ReportUnreadableData(AppState& state, PdfOpenStatus defaultAtlas) {
  std::string problem = OpenFailureHint(defaultAtlas, state.session->defaultAtlasFile());
  if (state.catalogueModel && state.catalogueModel->pathSheetUnreadable) problem = "图集路径表无法读取，详情见设置";
  if (state.catalogueModel && state.catalogueModel->databaseUnreadable) problem = "目录数据库无法读取，详情见设置";
  if (!problem.empty()) SetStatusText(state.mainWindow.get(), problem);
}


// What the command line asked for; what cannot be done is also said on
// standard error, as no window was there to say it before.
void MeetCommandLineRequest(AppState& state, const OpenRequest& request) {
  QString why;
  if (!state.requests->apply(request, &why)) std::fprintf(stderr, "quillmoor: %s\n", qPrintable(why));
}
}  // namespace

// The atlas list from the catalogue as read (one pass, no query), then the
// index updated on its own thread.
void StartBackgroundIndexing(AppState& state) {
  if (!state.catalogueItems) return;
  state.indexing = std::make_unique<BackgroundIndexing>(state.mainWindow.get(), DefaultIndexDirectory());
  if (SearchPanel* panel = state.searchPanel.get()) {
    QObject::connect(state.indexing.get(), &BackgroundIndexing::progressed, panel, &SearchPanel::indexProgressed);
    QObject::connect(state.indexing.get(), &BackgroundIndexing::finished, panel, &SearchPanel::indexFinished);
  }
  state.indexing->start(ListLibraryAtlases(*state.catalogueModel));
}

StartupOptions BuildStartupOptions(const CommandLine& commandLine) {
  StartupOptions options;
  options.programDir = QCoreApplication::applicationDirPath();
  options.dataDir = commandLine.dataDir;
  options.resourceMode = static_cast<ResourceMode>(build::kResourceMode);
  options.resourcePassword = build::kResourcePassword;
  options.request = commandLine.request;
  return options;
}

StartupResult StartUp(const StartupOptions& options) {
  StartupResult result;
  auto state = std::make_unique<AppState>();
  SetBuildTexts(*state, options);
  if (!LoadUserInterface(*state, &result.error)) return result;
  SetUpCatalogueTree(*state);
  BuildCatalogue(*state);
  SetUpOutline(*state);
  const PdfOpenStatus defaultAtlas = OpenDefaultAtlas(*state);
  WireMainWindow(*state);
  ReportUnreadableData(*state, defaultAtlas);
  ReportPageBoxes(state->elements.pageBox, state->elements.pageCountBox);
  ReportSettledPages(*state->pageView);
  state->requests = std::make_unique<WindowRequests>(*state);
  result.state = std::move(state);
  return result;
}

int RunApplication(const StartupOptions& options) {
  StartupResult started = StartUp(options);
  if (!started.state) {
    std::fprintf(stderr, "quillmoor: cannot load the user interface: %s\n", qPrintable(started.error));
    return 1;
  }
  QWidget* window = started.state->mainWindow.get();
  AppState& state = *started.state;
  MeetCommandLineRequest(state, options.request);
  window->show();
  state.windowService = std::make_unique<RunningWindowService>(*state.requests);
  state.windowService->registerOnSessionBus();
  QTimer::singleShot(0, window, [&state] { StartBackgroundIndexing(state); });
  QApplication::exec();
  // Where the reader left off is kept while every part is still there.
  if (state.memory) state.memory->writePending();
  return 0;
}

}  // namespace quillmoor
