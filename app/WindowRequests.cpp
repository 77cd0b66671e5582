/*
 * Carries out open and search requests against the shared AppState. Every request raises the
 * window first. An atlas code, or a file the catalogue knows, goes through openCatalogueAtlas: the
 * atlas opens as a navigation jump, is selected in the catalogue tree, and a page past its end is
 * reported. Any other file opens as an outside file through the same jump. On failure the status
 * line keeps the message, and it is copied into the optional why.
 */
#include "app/WindowRequests.h"

#include "app/AppState.h"
#include "app/AtlasSelection.h"
#include "app/ReadingNavigation.h"
#include "app/SidePanels.h"
#include "app/StatusLine.h"
#include "app/MainWindowWiring.h"
#include "app/search/SearchPanel.h"
#include "catalogue/AtlasLookup.h"
#include "catalogue/Catalogue.h"
#include "widgets/catalogue/AtlasInTree.h"
#include "widgets/ui/UiElements.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageNavigation.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>

namespace quillmoor {
namespace {

// Surrounding spaces are trimmed from the code, so the message shows it as it was looked up.
std::string UnknownCode(const QString& code) { return "图集目录中没有 " + code.trimmed().toStdString(); }

// The side tab that holds `widget`, made the current one.
void ShowTabOf(QWidget* widget) {
  // A QTabWidget keeps its pages inside an internal stacked widget, so a page's tab widget is its
  // grandparent; the walk climbs until an ancestor is such a page.
  for (QWidget* child = widget; child; child = child->parentWidget()) {
    auto* tabs = qobject_cast<QTabWidget*>(child->parentWidget() ? child->parentWidget()->parentWidget() : nullptr);
    if (tabs && tabs->indexOf(child) >= 0) {
      tabs->setCurrentWidget(child);
      return;
    }
  }
}

}  // namespace

bool WindowRequests::apply(const OpenRequest& request, QString* why) {
  switch (request.kind) {
    case OpenRequest::Kind::Atlas:
      return openAtlas(request.target, request.page, why);
    case OpenRequest::Kind::File:
      return openFile(request.target, request.page, why);
    case OpenRequest::Kind::Search:
      search(request.target);
      return true;
    case OpenRequest::Kind::None:
      break;
  }
  // A None request asks for nothing, so nothing failed and it reports success.
  return true;
}

bool WindowRequests::openAtlas(const QString& code, int page, QString* why) {
  raiseWindow();
  const Catalogue* catalogue = state_.catalogueModel.get();
  // A missing catalogue is treated like an unknown code.
  const int entry = catalogue ? FindAtlasByCode(*catalogue, code) : Catalogue::kNoEntry;
  if (entry == Catalogue::kNoEntry || !state_.atlasSelection) {
    SetStatusText(state_.mainWindow.get(), UnknownCode(code));
    if (why) *why = statusText();
    return false;
  }
  return openCatalogueAtlas(catalogue->atlas(entry)->id, page, why);
}

// Opened as a search hit opens it: chosen in the tree, whose hint the status
// line then shows unless the page asked for is not there.
bool WindowRequests::openCatalogueAtlas(const std::string& atlasId, int page, QString* why) {
  // A page below 1 opens at page 1. For example, page 0 opens page 1, and sayPageMissing(0) stays
  // silent because 0 never exceeds the count.
  const bool opened = openAsJump([&] { return state_.atlasSelection->openAtlas(atlasId, std::max(page, 1)); });
  if (opened && state_.catalogueItems) ShowAtlasInTree(state_.catalogueTree, *state_.catalogueItems, atlasId);
  // The page as requested is checked, not the clamped one, so a request for page 40 of a 32-page
  // atlas is reported.
  if (opened) sayPageMissing(page);
  if (!opened && why) *why = statusText();
  return opened;
}

bool WindowRequests::openFile(const QString& path, int page, QString* why) {
  raiseWindow();
  if (!state_.atlasSelection) return false;
  // A file the catalogue knows opens as its atlas, selected in the tree.
  const Catalogue* catalogue = state_.catalogueModel.get();
  const int entry = catalogue ? FindAtlasByFile(*catalogue, path) : Catalogue::kNoEntry;
  // Catalogue atlases take precedence, so a known file is also selected in the tree.
  if (entry != Catalogue::kNoEntry) return openCatalogueAtlas(catalogue->atlas(entry)->id, page, why);
  const bool opened =
      openAsJump([&] { return state_.atlasSelection->openOutsideFile(path.toStdString(), std::max(page, 1)); });
  if (opened) sayPageMissing(page);
  if (!opened && why) *why = statusText();
  return opened;
}

void WindowRequests::search(const QString& text) {
  raiseWindow();
  QWidget* window = state_.mainWindow.get();
  if (state_.elements.outlinePanel && state_.elements.outlinePanel->isHidden())
    TogglePanel23(window, state_.elements);
  auto* box = FindElementAs<QLineEdit>(window, element::kSearchBox);
  if (box) {
    ShowTabOf(box);
    box->setText(text);
  }
  // The search runs even when the box is not found; the box only mirrors the text.
  if (state_.searchPanel) state_.searchPanel->search(text);
}

void WindowRequests::raiseWindow() {
  QWidget* window = state_.mainWindow.get();
  if (!window) return;
  // Only the minimised bit is cleared, so a maximised or full-screen window keeps that state.
  window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window->show();
  window->raise();
  window->activateWindow();
}

// A page the atlas does not have opened at its end; the user is told.
void WindowRequests::sayPageMissing(int page) {
  // With no session the count is 0, so any page of 1 or more is reported as missing.
  const int count = state_.session ? state_.session->pageCount() : 0;
  if (page <= count) return;
  SetStatusText(state_.mainWindow.get(), NoSuchPageText(QString::number(page), count).toStdString());
}

bool WindowRequests::openAsJump(const std::function<bool()>& open) {
  // Without navigation the open still runs, but no jump is recorded to go back from.
  return state_.navigation ? state_.navigation->jump(open) : open();
}

QString WindowRequests::statusText() const {
  return QString::fromStdString(StatusText(state_.mainWindow.get()));
}

}  // namespace quillmoor
