/*
 * Defines AppState's constructor and destructor out of line, where every type it holds is
 * complete.
 */
#include "app/AppState.h"

#include "app/search/BackgroundIndexing.h"
#include "app/search/SearchPanel.h"
#include "widgets/bookmarks/BookmarksPanel.h"
#include "app/AtlasSelection.h"
#include "app/ReadingMemory.h"
#include "app/ReadingNavigation.h"
#include "app/RunningWindowService.h"
#include "app/WindowRequests.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueSources.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/find/FindBar.h"
#include "widgets/tabs/ViewerTabs.h"
#include "widgets/thumbnails/ThumbnailPanel.h"
#include "widgets/viewer/PageView.h"

#include <QWidget>

namespace quillmoor {

AppState::AppState() = default;
// Defaulted here and not in the header because each unique_ptr member's deleter needs its full
// type, which only the includes above give.
AppState::~AppState() = default;

}  // namespace quillmoor
