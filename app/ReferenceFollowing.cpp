/*
 * Resolves a clicked atlas reference through the catalogue and opens the atlas it names, either in
 * a new tab or beside the current one in the other pane. When the resolution names a newest
 * edition, it pops up a menu instead of opening. WireReferenceLinks gives the tabs two things: a
 * test that leaves out references to the atlas the shown file belongs to, and a connection from
 * referenceFollowed to FollowReference. The test caches the last path asked about and its
 * catalogue entry in a shared pair, so the many references of one page cost one file lookup.
 */
#include "app/ReferenceFollowing.h"

#include "app/AppState.h"
#include "app/StatusLine.h"
#include "app/TabsWiring.h"
#include "app/WindowRequests.h"
#include "catalogue/AtlasEditions.h"
#include "catalogue/AtlasLookup.h"
#include "catalogue/AtlasReferenceTargets.h"
#include "catalogue/AtlasReferences.h"
#include "catalogue/Catalogue.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "widgets/tabs/ViewerTabs.h"

#include <QCursor>
#include <QMenu>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace quillmoor {
namespace {

bool OpenReferenced(AppState& state, const QString& code, int page, bool otherPane) {
  // Nothing opens before the requests and tabs exist; in StartUp the requests are made last.
  if (!state.requests || !state.tabs) return false;
  // Code and page are copied into the lambda. OpenInNewTab runs it only once the new tab has the
  // focus, and its result decides whether that tab is kept.
  const auto open = [&state, code, page] { return state.requests->openAtlas(code, page); };
  return otherPane ? OpenBesideInNewTab(state, open) : OpenInNewTab(state, open);
}

QString OpenText(const QString& code, std::optional<int> page) {
  if (!page) return QStringLiteral("打开 %1").arg(code);
  return QStringLiteral("打开 %1 第 %2 页").arg(code).arg(*page);
}

// The named edition (when the catalogue holds it) and the newest one.
QMenu* EditionMenu(AppState& state, const QString& named, std::optional<int> page, const QString& newest,
                   bool otherPane) {
  auto* menu = new QMenu(state.mainWindow.get());
  // The menu deletes itself once closed, so the returned pointer must not be used after that.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // An empty name means the catalogue does not hold the referenced edition, so the menu offers
  // only the newest one.
  if (!named.isEmpty())
    menu->addAction(OpenText(named, page), menu,
                    [&state, named, page, otherPane] { OpenReferenced(state, named, page.value_or(1), otherPane); });
  menu->addAction(QStringLiteral("打开新版 %1").arg(newest), menu,
                  [&state, newest, otherPane] { OpenReferenced(state, newest, 1, otherPane); });
  // The popup returns at once and the actions run later. That is why the names and flags are
  // captured by value, and why `state` must outlive the menu.
  menu->popup(QCursor::pos());
  return menu;
}

// Read once per catalogue: the tree keeps them.
const AtlasEditions& EditionsOf(const AppState& state, std::unique_ptr<AtlasEditions>& own) {
  // Without the tree, `own` is filled, and `own` belongs to the caller's local variable.
  if (state.catalogueItems) return state.catalogueItems->editions();
  if (!own) own = std::make_unique<AtlasEditions>(*state.catalogueModel);
  return *own;
}

}  // namespace

void WireReferenceLinks(AppState& state) {
  if (!state.tabs) return;
  // The entry of the file last asked about: every reference of a page asks.
  auto shown = std::make_shared<std::pair<std::string, int>>(std::string(), Catalogue::kNoEntry);
  state.tabs->setReferenceLeftOut([&state, shown](const std::string& path, const AtlasReference& reference) {
    const Catalogue* catalogue = state.catalogueModel.get();
    if (!catalogue) return false;
    // For example, ten references on one page arrive with the same path, so FindAtlasByFile runs
    // only for the first.
    if (shown->first != path) *shown = {path, FindAtlasByFile(*catalogue, QString::fromStdString(path))};
    // A file outside the catalogue has none of its references left out.
    if (shown->second == Catalogue::kNoEntry) return false;
    const int entry = FindAtlasByCode(*catalogue, QString::fromStdString(reference.lookupCode));
    // A reference is left out when its code resolves to an atlas with the same id as the shown
    // file's atlas.
    return entry != Catalogue::kNoEntry && catalogue->atlas(entry)->id == catalogue->atlas(shown->second)->id;
  });
  QObject::connect(state.tabs.get(), &ViewerTabs::referenceFollowed, state.tabs.get(),
                   [&state](const AtlasReference& reference, bool withShift) {
                     FollowReference(state, reference, withShift);
                   });
}

QMenu* FollowReference(AppState& state, const AtlasReference& reference, bool otherPane) {
  const Catalogue* catalogue = state.catalogueModel.get();
  if (!catalogue) return nullptr;
  std::unique_ptr<AtlasEditions> editions;
  const AtlasReferenceTarget target = ResolveAtlasReference(*catalogue, EditionsOf(state, editions), reference.lookupCode);
  // The message is shown even when a menu of the newest edition still follows.
  if (!target.held()) SetStatusText(state.mainWindow.get(), target.missingMessage);
  const QString named = target.held() ? QString::fromStdString(catalogue->atlas(target.entry)->code) : QString();
  // A named newest edition always takes the menu path, even when the referenced edition is
  // missing.
  if (!target.newestEdition.empty())
    return EditionMenu(state, named, reference.page, QString::fromStdString(target.newestEdition), otherPane);
  if (target.held()) OpenReferenced(state, named, reference.page.value_or(1), otherPane);
  return nullptr;
}

}  // namespace quillmoor
