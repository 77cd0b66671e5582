#include "app/AppState.h"

#include "app/BackgroundIndexing.h"
#include "app/SearchPanel.h"
#include "catalogue/CatalogueSources.h"
#include "viewer/DocumentSession.h"
#include "viewer/FindBar.h"
#include "viewer/PageView.h"

#include <QWidget>

namespace quillmoor {

AppState::AppState() = default;
AppState::~AppState() = default;

}  // namespace quillmoor
