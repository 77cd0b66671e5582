#include "widgets/tabs/ViewerTab.h"

#include "widgets/picture/UiPictureShape.h"

#include <QPointer>

namespace quillmoor {

ViewerTab::ViewerTab(int id, const QString& dataDir, UiPictureShape* picture,
                     std::shared_ptr<SharedPictureStore> pictures)
    : id_(id),
      session_(dataDir),
      picture_(picture),
      view_(std::make_unique<PageView>(session_, picture, nullptr, std::move(pictures))),
      selection_(std::make_unique<PageSelection>(session_, *view_, picture)),
      references_(std::make_unique<PageReferenceLinks>(session_, *view_, picture)) {}

// The links stop their reading thread first; the selection waits for a
// picture it draws; the view lets its pictures go and leaves its page area
// before the area goes; the session, last, stops its renderer before its
// document closes.
ViewerTab::~ViewerTab() {
  references_.reset();
  selection_.reset();
  view_.reset();
  delete picture_;
}

}  // namespace quillmoor
