/*
 * Handles tree items being selected or opened. Both read the atlas path and id from the item's
 * columns and post a status hint; opening also loads an existing file into the viewer. Items that
 * are not atlases are ignored. A loaded atlas is shown at page one, with its page boxes and
 * outline refilled.
 */
#include "catalogue/AtlasSelection.h"

#include "catalogue/CatalogueTree.h"
#include "catalogue/FileTest.h"
#include "platform/UiTreeAdapter.h"
#include "viewer/DocumentSession.h"
#include "viewer/OutlinePanel.h"
#include "viewer/PageView.h"

#include <utility>

namespace quillmoor {
namespace {

std::string HintOpen(const std::string& file) { return "双击打开，图集文件位于：" + file; }

std::string HintMissing(const std::string& id, const std::string& file) {
  return "图集ID：" + id + ",该图集文件不存在，请检查：" + file;
}

std::string HintNoFileOnSelect(const std::string& id) {
  return "图集ID：" + id + ",该图集文件不存在，请将图集文件添加到Excel配置文件中。";
}

std::string HintNoFileOnOpen(const std::string& id) {
  return "图集ID：" + id + ",该图集文件不存在，请将图集存储位置添加到Excel配置文件中。";
}

}  // namespace

AtlasSelection::AtlasSelection(const UiTreeAdapter& catalogue, AtlasViewer viewer, StatusSink status)
    : catalogue_(catalogue), viewer_(viewer), status_(std::move(status)) {}

// Reads the path and id from the tree's column text rather than from a Catalogue, so what the row
// shows decides.
AtlasSelection::AtlasFile AtlasSelection::fileOf(int item) const {
  return {catalogue_.itemText(item, column::kAtlasFile).toStdString(),
          catalogue_.itemText(item, column::kAtlasId).toStdString()};
}

void AtlasSelection::onItemSelected(int item) {
  if (!IsAtlasItem(catalogue_, item)) return;
  const AtlasFile atlas = fileOf(item);
  // Handles three cases: no path, a regular file, and a path naming no regular file. Selecting
  // only reports and never opens.
  if (atlas.path.empty())
    status_(HintNoFileOnSelect(atlas.id));
  else if (IsRegularFile(atlas.path))
    status_(HintOpen(atlas.path));
  else
    status_(HintMissing(atlas.id, atlas.path));
}

void AtlasSelection::onItemOpened(int item) {
  if (!IsAtlasItem(catalogue_, item)) return;
  const AtlasFile atlas = fileOf(item);
  if (atlas.path.empty()) {
    status_(HintNoFileOnOpen(atlas.id));
    return;
  }
  // The atlas already open stays open when the new one is not there.
  if (!IsRegularFile(atlas.path)) {
    status_(HintMissing(atlas.id, atlas.path));
    return;
  }
  status_(HintOpen(atlas.path));
  openInViewer(atlas.path);
}

void AtlasSelection::openInViewer(const std::string& path) {
  // Without a session or a page view there is nowhere to show the file, so only the hint already
  // posted remains.
  if (!viewer_.session || !viewer_.pageView) return;
  DocumentSession& session = *viewer_.session;
  // A file that does not load leaves the open atlas as it is shown.
  if (session.openDocument(path) != PdfOpenStatus::Opened && session.generation() != 0) return;
  session.setCurrentPage(1);
  PageView::writePageBox(viewer_.pageBox, 1);
  PageView::writePageBox(viewer_.pageCountBox, session.pageCount());
  if (viewer_.outline) fillOutline(*viewer_.outline, session);
  viewer_.pageView->showPage(1);
}

}  // namespace quillmoor
