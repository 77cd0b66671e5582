/*
 * Restores the page colours and hairline thickness kept in the reading memory and keeps each new
 * choice there. Colours are stored by name through kColoursNames, and hairlines as "on" or "off",
 * under two fixed setting names. WirePageLook puts the two control buttons into the tab row and
 * applies the kept look to both the controls and the tabs. It then applies every later choice to
 * the tabs and writes it back.
 */
#include "app/PageLookWiring.h"

#include "app/AppState.h"
#include "app/ReadingMemory.h"
#include "widgets/tabs/ViewerTabs.h"
#include "widgets/viewer/PageLookControls.h"

#include <QTabBar>
#include <QToolButton>

#include <optional>
#include <string>

namespace quillmoor {
namespace {

constexpr char kColoursSetting[] = "page_colours";
constexpr char kHairlinesSetting[] = "thick_hairlines";

struct ColoursName {
  PageColours colours;
  const char* name;
};
constexpr ColoursName kColoursNames[] = {
    {PageColours::Normal, "normal"}, {PageColours::Dark, "dark"}, {PageColours::HighContrast, "high-contrast"}};

// A value missing from the table is written as the first entry's name, "normal".
std::string NameOf(PageColours colours) {
  for (const ColoursName& known : kColoursNames)
    if (known.colours == colours) return known.name;
  return kColoursNames[0].name;
}

// A name this program does not know (written by a later one) reads as normal.
PageColours ColoursNamed(const std::optional<std::string>& name) {
  // An empty optional (never kept) matches no name and falls through to Normal.
  for (const ColoursName& known : kColoursNames)
    if (name == known.name) return known.colours;
  return PageColours::Normal;
}

// Starts from kStartingLook, so an unset hairlines setting keeps the starting value; any stored
// value but "off", such as "on" or an unknown word, reads as thick.
PageLook KeptLook(const ReadingMemory& memory) {
  PageLook look = kStartingLook;
  look.colours = ColoursNamed(memory.setting(kColoursSetting));
  if (const std::optional<std::string> hairlines = memory.setting(kHairlinesSetting))
    look.thickHairlines = *hairlines != "off";
  return look;
}

void KeepLook(ReadingMemory& memory, const PageLook& look) {
  memory.keepSetting(kColoursSetting, NameOf(look.colours));
  // Writes only the two words KeptLook reads back.
  memory.keepSetting(kHairlinesSetting, look.thickHairlines ? "on" : "off");
}

}  // namespace

void WirePageLook(AppState& state) {
  ViewerTabs* tabs = state.tabs.get();
  ReadingMemory* memory = state.memory.get();
  // With no memory, the controls still change the tabs, but the look starts as both were made and
  // no choice is kept.
  if (!tabs) return;
  auto* controls = new PageLookControls(tabs->tabBar()->parentWidget());
  tabs->addToTabRow(controls->hairlinesButton());
  tabs->addToTabRow(controls->coloursButton());
  if (memory) {
    const PageLook kept = KeptLook(*memory);
    // Both get the kept look, so the buttons show what the pages already show.
    controls->showLook(kept);
    tabs->setLook(kept);
  }
  // The tabs are the connection's context, so the connection ends with them; `memory` may be null
  // here.
  QObject::connect(controls, &PageLookControls::lookChosen, tabs, [tabs, memory](const PageLook& look) {
    tabs->setLook(look);
    if (memory) KeepLook(*memory, look);
  });
}

}  // namespace quillmoor
