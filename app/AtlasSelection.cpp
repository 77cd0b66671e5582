#include "app/AtlasSelection.h"

#include "app/WindowTitle.h"

#include "catalogue/Catalogue.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "catalogue/FileTest.h"
#include "widgets/ui/UiTreeAdapter.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/OpenFailureHint.h"
#include "widgets/outline/OutlinePanel.h"
#include "widgets/viewer/PageView.h"

#include <algorithm>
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

// An older edition's hint names the newest edition in the catalogue first:
// a long path at the end may not fit the status line.
std::string WithNewerEdition(const std::string& hint, const std::string& newerCode) {
  return newerCode.empty() ? hint : "已有新版：" + newerCode + "；" + hint;
}

}  // namespace

AtlasSelection::AtlasSelection(const CatalogueTree& catalogue, AtlasViewer viewer, StatusSink status)
    : catalogue_(catalogue), viewer_(viewer), status_(std::move(status)) {}

std::optional<AtlasSelection::AtlasFile> AtlasSelection::fileOf(int item) const {
  const CatalogueAtlas* atlas = catalogue_.atlasOfItem(item);
  if (!atlas) return std::nullopt;
  return AtlasFile{atlas->file, atlas->id, atlas, catalogue_.newerEditionOfItem(item)};
}

void AtlasSelection::onItemSelected(int item) {
  const std::optional<AtlasFile> found = fileOf(item);
  if (!found) {
    status_({});  // a category: no atlas hint, not even the last one
    return;
  }
  const AtlasFile& atlas = *found;
  std::string hint;
  if (atlas.path.empty())
    hint = HintNoFileOnSelect(atlas.id);
  else if (IsRegularFile(atlas.path))
    hint = HintOpen(atlas.path);
  else
    hint = HintMissing(atlas.id, atlas.path);
  status_(WithNewerEdition(hint, atlas.newerEdition));
}

bool AtlasSelection::onItemOpened(int item) { return openItem(item, ReadingPlace{}); }

void AtlasSelection::onPathRecorded(const std::string& atlasId, int chosenItem) {
  const std::optional<AtlasFile> chosen = fileOf(chosenItem);
  if (chosen && chosen->id == atlasId) onItemSelected(chosenItem);
}

bool AtlasSelection::openAtlas(const std::string& atlasId, int page) {
  ReadingPlace place;
  place.page = page;
  return openAtlas(atlasId, place);
}

bool AtlasSelection::openAtlas(const std::string& atlasId, const ReadingPlace& place) {
  for (int entry : catalogue_.catalogue().entriesOfAtlas(atlasId)) {
    const int item = catalogue_.itemOfEntry(entry);
    if (item != UiTreeAdapter::kNoItem) return openItem(item, place);
  }
  status_("图集ID：" + atlasId + ",该图集不在图集目录中。");
  return false;
}

bool AtlasSelection::openOutsideFile(const std::string& path, int page) {
  ReadingPlace place;
  place.page = page;
  return openOutsideFile(path, place);
}

bool AtlasSelection::openOutsideFile(const std::string& path, const ReadingPlace& place) {
  if (!IsRegularFile(path)) {
    status_("文件不存在：" + path);
    return false;
  }
  if (!openInViewer(AtlasFile{path, {}}, place)) return false;
  status_("此文件不在图集目录中：" + path);
  return true;
}

bool AtlasSelection::openItem(int item, const ReadingPlace& place) {
  const std::optional<AtlasFile> found = fileOf(item);
  if (!found) {
    status_({});
    return false;
  }
  const AtlasFile& atlas = *found;
  if (atlas.path.empty()) {
    status_(HintNoFileOnOpen(atlas.id));
    return false;
  }
  // The atlas already open stays open when the new one is not there.
  if (!IsRegularFile(atlas.path)) {
    status_(HintMissing(atlas.id, atlas.path));
    return false;
  }
  return openInViewer(atlas, place);
}

void AtlasSelection::follow(DocumentSession* session, PageView* pageView, std::optional<std::string> openedId) {
  viewer_.session = session;
  viewer_.pageView = pageView;
  openedId_ = std::move(openedId);
}

// A file that does not open leaves the open atlas as it is shown.
bool AtlasSelection::openInViewer(const AtlasFile& atlas, const ReadingPlace& place) {
  if (!viewer_.session || !viewer_.pageView) return false;
  DocumentSession& session = *viewer_.session;
  const PdfOpenStatus opened = session.openDocument(atlas.path);
  if (opened != PdfOpenStatus::Opened) {
    const std::string why = OpenFailureHint(opened, atlas.path);
    status_(why.empty() ? HintMissing(atlas.id, atlas.path) : why);  // gone since the check
    return false;
  }
  openedId_ = atlas.id;
  status_(WithNewerEdition(HintOpen(atlas.path), atlas.newerEdition));
  ShowAtlasInTitle(viewer_.window, atlas.atlas, atlas.path);
  if (viewer_.opened) viewer_.opened(atlas.atlas, atlas.id, atlas.path);
  // A page the atlas no longer has (the index is older than the file) opens at its end.
  ReadingPlace shown = place;
  shown.page = std::clamp(place.page, 1, std::max(1, session.pageCount()));
  PageView::writePageBox(viewer_.pageCountBox, session.pageCount());
  // The page is asked for first: it is drawn on its own thread while the
  // outline of a long book fills the panel.
  viewer_.pageView->showPlace(shown);
  if (viewer_.outline) fillOutline(*viewer_.outline, session);
  return true;
}

}  // namespace quillmoor
