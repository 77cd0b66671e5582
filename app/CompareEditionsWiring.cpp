/*
 * Wires the button that compares the focused atlas with its newer edition. The button is inserted
 * next to the status line. It is shown only while the focused tab's atlas has a newer edition in
 * the catalogue, and its tooltip names that edition. A click opens the newer edition in a new tab
 * beside the focused one, gives the focus back to the older tab and starts an EditionComparison of
 * the two. An overlay toggle placed after the button is visible only while comparing and is
 * unchecked when comparing ends.
 */
#include "app/CompareEditionsWiring.h"

#include "app/AppState.h"
#include "app/AtlasSelection.h"
#include "app/EditionComparison.h"
#include "app/MainWindowWiring.h"
#include "app/StatusLine.h"
#include "app/TabsWiring.h"
#include "catalogue/AtlasLookup.h"
#include "catalogue/Catalogue.h"
#include "search/IndexLocation.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "widgets/tabs/ViewerTabs.h"
#include "widgets/ui/UiElements.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace quillmoor {
namespace {

struct Editions {
  EditionComparison::Edition older;
  EditionComparison::Edition newer;
};

// The focused tab's atlas and the catalogue's newest edition of it, when newer.
std::optional<Editions> EditionsOfFocusedTab(const AppState& state) {
  const ViewerTab& tab = state.tabs->focused();
  // There is nothing to compare for a file outside the catalogue, an empty atlas id, or a document
  // with no pages.
  if (!tab.label.atlasId || tab.label.atlasId->empty() || tab.session().pageCount() < 1) return std::nullopt;
  const Catalogue& catalogue = state.catalogueItems->catalogue();
  // The atlas's entries are tried in order. The first one whose newer edition code resolves to a
  // catalogue atlas gives the pair.
  for (int entry : catalogue.entriesOfAtlas(*tab.label.atlasId)) {
    const std::string& newer = state.catalogueItems->editions().newerEditionOf(entry);
    const int newerEntry = newer.empty() ? Catalogue::kNoEntry : FindAtlasByCode(catalogue, QString::fromStdString(newer));
    if (const CatalogueAtlas* newest = catalogue.atlas(newerEntry))
      return Editions{{*tab.label.atlasId, catalogue.atlas(entry)->code}, {newest->id, newest->code}};
  }
  return std::nullopt;
}

QToolButton* MakeButtonAfter(QWidget* before, int element, const QString& text) {
  QWidget* bar = before ? before->parentWidget() : nullptr;
  auto* layout = bar ? qobject_cast<QBoxLayout*>(bar->layout()) : nullptr;
  // The button is placed right after `before` in its parent's box layout. Null is returned when
  // `before` is null, has no parent, its parent's layout is not a box layout, or `before` is not
  // in that layout.
  const int position = layout ? layout->indexOf(before) : -1;
  if (position < 0) return nullptr;
  auto* button = new QToolButton(bar);
  button->setProperty(kElementIdProperty, element);
  button->setText(text);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Starts hidden: showButton or comparingChanged decides when it appears.
  button->hide();
  layout->insertWidget(position + 1, button);
  return button;
}

// While comparing: the newer edition's pane shows the overlay when down.
void AddOverlayToggle(QToolButton* compare, EditionComparison* comparison) {
  QToolButton* toggle = MakeButtonAfter(compare, element::kOverlayEditionsButton, QStringLiteral("叠加对比"));
  if (!toggle) return;
  toggle->setCheckable(true);
  toggle->setToolTip(QStringLiteral("在新版一侧叠加显示两页（红：仅旧版，蓝：仅新版，黑：两版相同）及文字差异"));
  QObject::connect(toggle, &QToolButton::toggled, comparison, &EditionComparison::setOverlay);
  QObject::connect(comparison, &EditionComparison::comparingChanged, toggle, [toggle](bool comparing) {
    // Unchecking emits toggled(false), which turns the overlay off through setOverlay before the
    // toggle hides.
    if (!comparing) toggle->setChecked(false);
    toggle->setVisible(comparing);
  });
}

// Opens the newest edition beside the focused tab, which keeps the focus.
void CompareWithNewest(AppState& state, EditionComparison& comparison) {
  const std::optional<Editions> editions = EditionsOfFocusedTab(state);
  if (!editions || !state.atlasSelection) return;
  ViewerTabs& tabs = *state.tabs;
  // The older tab is kept by id. Opening the newer edition adds a tab and moves the focus to it,
  // so the older tab is found again by scanning.
  const int olderTabId = tabs.focused().id();
  if (!OpenBesideInNewTab(state, [&] { return state.atlasSelection->openAtlas(editions->newer.atlasId, 1); })) return;
  const ViewerTab& newer = tabs.focused();
  for (int index = 0; index < tabs.count(); ++index)
    if (tabs.tab(index).id() == olderTabId) {
      // The focus returns to the older tab, and the comparison starts with the newer tab as the
      // other side.
      tabs.showTab(index);
      comparison.start(tabs.tab(index), editions->older, newer, editions->newer);
    }
}

}  // namespace

QToolButton* WireEditionComparison(AppState& state) {
  QWidget* window = state.mainWindow.get();
  QToolButton* button = state.catalogueItems ? MakeButtonAfter(FindElementAs<QLabel>(window, element::kStatusLine),
                                                                element::kCompareEditionsButton,
                                                                QStringLiteral("对照新版"))
                                             : nullptr;
  if (!button) return nullptr;
  // Parented to the window, so the comparison and its workers live as long as the window does. Its
  // hints go to the status line.
  auto* comparison = new EditionComparison(*state.tabs, DefaultIndexDirectory(),
                                           [window](const std::string& text) { SetStatusText(window, text); }, window);
  const auto showButton = [&state, button] {
    const std::optional<Editions> editions = EditionsOfFocusedTab(state);
    button->setVisible(editions.has_value());
    if (editions)
      button->setToolTip(QString::fromStdString("在另一侧打开新版 " + editions->newer.code + " 的对应页"));
  };
  // The button is the context object, so these connections end with the button. Relabelling
  // matters because the tab may now show another atlas.
  QObject::connect(state.tabs.get(), &ViewerTabs::focusChanged, button, showButton);
  QObject::connect(state.tabs.get(), &ViewerTabs::tabRelabelled, button, showButton);
  QObject::connect(button, &QToolButton::clicked, comparison,
                   [&state, comparison] { CompareWithNewest(state, *comparison); });
  AddOverlayToggle(button, comparison);
  // Sets visibility once for the tab focused at wiring time, before any focus change.
  showButton();
  return button;
}

}  // namespace quillmoor
