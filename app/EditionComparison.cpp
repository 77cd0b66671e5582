/*
 * Keeps two tabs, an older and a newer edition, turned to matching pages. start records each tab's
 * id and document generation, unlinks the tabs and listens for page changes, closing and
 * relabelling. It then builds an EditionPageMatcher on a background worker. Once the matcher
 * arrives, each page shown on one side turns the other side to its match and reports how sure the
 * match is. An optional overlay on the newer pane shows the differences between the matched pages,
 * drawn by PageChangesWorker. stop undoes all of this; start, a closed or relabelled tab, or
 * another document in either tab calls it.
 */
#include "app/EditionComparison.h"

#include "search/EditionPageMatcher.h"
#include "search/EditionPages.h"
#include "widgets/compare/EditionOverlayView.h"
#include "widgets/compare/PageChangesWorker.h"
#include "widgets/tabs/ViewerTabs.h"

#include <algorithm>
#include <cmath>

namespace quillmoor {
namespace {

constexpr int kOlder = 0;
constexpr int kNewer = 1;
// Below this the lines of a sheet run together.
constexpr int kLeastOverlayWidth = 1000;

std::string HowSure(const PageMatch& match) {
  if (match.byOutline) return "（目录相同）";
  // Example: a certainty of 0.873 gives lround(87.3) = 87, shown as 87%.
  return "（文字相似 " + std::to_string(static_cast<int>(std::lround(match.certainty * 100))) + "%）";
}

}  // namespace

EditionComparison::EditionComparison(ViewerTabs& tabs, std::string indexDirectory, StatusSink status,
                                     QObject* parent)
    : QObject(parent),
      tabs_(tabs),
      indexDirectory_(std::move(indexDirectory)),
      status_(std::move(status)),
      worker_("qm-editions", this),
      changes_(new PageChangesWorker(this)) {
  connect(changes_, &PageChangesWorker::changesReady, this, &EditionComparison::showChanges);
}

// With the window: its panes may be gone already, so only the work stops.
EditionComparison::~EditionComparison() {
  // Only cancels the work. Calling stop here would reach into tabs and panes that may already be
  // destroyed.
  worker_.cancel();
  changes_->cancel();
}

void EditionComparison::start(const ViewerTab& olderTab, const Edition& older, const ViewerTab& newerTab,
                              const Edition& newer) {
  stop();
  // Generations are kept so onPageShown can tell when either session has opened another document.
  sides_[kOlder] = {olderTab.id(), older, olderTab.session().generation()};
  sides_[kNewer] = {newerTab.id(), newer, newerTab.session().generation()};
  // Turning by as many pages would fight the matching.
  tabs_.setLinked(false);
  for (int side : {kOlder, kNewer})
    links_.push_back(connect(&tabOf(side)->view(), &PageView::pageShown, this,
                             [this, side](int page) { onPageShown(side, page); }));
  // Either tab closed, or showing another atlas, ends the comparison.
  for (auto changed : {&ViewerTabs::tabClosed, &ViewerTabs::tabRelabelled})
    links_.push_back(connect(&tabs_, changed, this, [this](int tabId) {
      // Closing or relabelling any other tab leaves the comparison running.
      if (tabId == sides_[kOlder].tabId || tabId == sides_[kNewer].tabId) stop();
    }));
  status_("正在对照 " + older.code + " 与 " + newer.code + " 的页面…");
  buildMatcher();
  emit comparingChanged(true);
}

void EditionComparison::stop() {
  // Read before anything is cleared, so comparingChanged(false) is emitted only when a running
  // comparison ends, not on the stop inside start.
  const bool wasComparing = isComparing();
  // Runs while sides_ still names the newer tab, so its pane can be uncovered before the sides are
  // reset.
  setOverlay(false);
  worker_.cancel();
  for (const QMetaObject::Connection& link : links_) disconnect(link);
  links_.clear();
  sides_ = {};
  matcher_.reset();
  // Zero pages make compareMatchedPages clear rather than compare.
  matchedPages_ = {0, 0};
  if (wasComparing) emit comparingChanged(false);
}

void EditionComparison::setOverlay(bool on) {
  ViewerTab* newer = isComparing() ? tabOf(kNewer) : nullptr;
  const int pane = newer ? tabs_.paneOf(*newer) : -1;
  // When turning off, when not comparing, or when the newer tab is in no pane, pending changes are
  // cancelled and any overlay is removed. The pane is uncovered only when it is known.
  if (!on || pane < 0) {
    changes_->cancel();
    if (!overlay_) return;
    if (pane >= 0) tabs_.coverPane(pane, nullptr);
    delete overlay_.data();
    return;
  }
  // The overlay is created and laid over the pane only once; later calls just recompare.
  if (!overlay_) {
    overlay_ = new EditionOverlayView;
    tabs_.coverPane(pane, overlay_);
  }
  compareMatchedPages();
}

// The overlay follows the pages matched last, drawn on the worker as wide
// as the pane.
void EditionComparison::compareMatchedPages() {
  if (!overlay_) return;
  // A side with no matched page clears the overlay. This happens before the first follow, or when
  // the other edition has no matching page.
  if (matchedPages_[kOlder] < 1 || matchedPages_[kNewer] < 1) return overlay_->clear();
  const ViewerTab* older = tabOf(kOlder);
  const ViewerTab* newer = tabOf(kNewer);
  if (!older || !newer) return;
  overlay_->showPending();
  // As wide as the newer page's own area drew it: the overlay shows it
  // fitted beside its list of differences, at least as sharp as the page.
  const int width = static_cast<int>(newer->picture()->width() * newer->picture()->devicePixelRatioF());
  changes_->compare({{older->session().documentPath(), matchedPages_[kOlder]},
                     {newer->session().documentPath(), matchedPages_[kNewer]},
                     std::max(width, kLeastOverlayWidth)});
}

void EditionComparison::showChanges(const PageChanges& changes) {
  if (!overlay_) return;
  overlay_->showChanges(changes);
  emit overlayShown();
}

ViewerTab* EditionComparison::tabOf(int side) const {
  // Looks the tab up by id on every call, because indexes shift as tabs open and close. Returns
  // null once the tab is gone.
  const int id = sides_[static_cast<size_t>(side)].tabId;
  for (int index = 0; index < tabs_.count(); ++index)
    if (tabs_.tab(index).id() == id) return &tabs_.tab(index);
  return nullptr;
}

// Both editions' outlines and texts are read, and every page compared, on
// the worker; the panes follow once it is done.
void EditionComparison::buildMatcher() {
  struct Source {
    std::string path, atlasId;
  };
  std::array<Source, 2> sources;
  for (int side : {kOlder, kNewer})
    sources[static_cast<size_t>(side)] = {tabOf(side)->session().documentPath(),
                                          sides_[static_cast<size_t>(side)].edition.atlasId};
  // Paths and ids are copied into the task, so the worker never reads the tabs.
  worker_.post([this, sources, indexDirectory = indexDirectory_](LatestTaskWorker::Run& run) {
    std::string error;
    const EditionPages older = ReadEditionPages(sources[0].path, indexDirectory, sources[0].atlasId, error);
    // A run cancelled by stop or a new start quits between the long reads and delivers nothing.
    if (run.isCancelled()) return;
    const EditionPages newer = ReadEditionPages(sources[1].path, indexDirectory, sources[1].atlasId, error);
    if (run.isCancelled()) return;
    auto matcher = std::make_shared<const EditionPageMatcher>(older, newer);
    run.deliver([this, matcher] {
      matcher_ = matcher;
      // Once the matcher is in place, the newer side is aligned to the page the older tab shows
      // now.
      if (ViewerTab* shown = tabOf(kOlder)) follow(kOlder, shown->view().shownPage());
    });
  });
}

void EditionComparison::onPageShown(int side, int page) {
  // Set while follow turns the other tab, so that turn's pageShown is not matched back.
  if (turning_) return;
  ViewerTab* tab = tabOf(side);
  // Another document in either tab ends the comparison.
  for (int each : {kOlder, kNewer}) {
    const ViewerTab* shown = tabOf(each);
    // A changed generation means another document was opened in that tab, which ends the
    // comparison.
    if (!shown || shown->session().generation() != sides_[static_cast<size_t>(each)].generation) return stop();
  }
  // Until the matcher arrives, page changes are not followed.
  if (tab && matcher_) follow(side, page);
}

void EditionComparison::follow(int side, int page) {
  ViewerTab* other = tabOf(1 - side);
  if (!other || page < 1) return;
  const std::string& otherCode = sides_[static_cast<size_t>(1 - side)].edition.code;
  const PageMatch match = matcher_->match(side == kOlder ? EditionSide::First : EditionSide::Second, page);
  matchedPages_[static_cast<size_t>(side)] = page;
  // The other side's matched page is stored even when it is 0, so the overlay clears for an
  // unmatched page.
  matchedPages_[static_cast<size_t>(1 - side)] = match.page;
  compareMatchedPages();
  // With no match, the other tab stays where it is and followed(0) reports that.
  if (match.page < 1) {
    status_(otherCode + " 中没有与本页对应的页");
    emit followed(0);
    return;
  }
  // If turnToPage emits pageShown at once, onPageShown ignores it instead of turning this side
  // again.
  turning_ = true;
  other->view().turnToPage(match.page);
  turning_ = false;
  status_("对应 " + otherCode + " 第 " + std::to_string(match.page) + " 页" + HowSure(match));
  emit followed(match.page);
}

}  // namespace quillmoor
