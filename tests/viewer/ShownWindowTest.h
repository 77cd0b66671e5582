#pragma once
// The program's main window, shown on the default atlas with its first page
// sharp: the starting point of the viewer's window tests.

#include "app/AppState.h"
#include "app/MainWindowWiring.h"
#include "widgets/ui/UiElements.h"
#include "widgets/picture/UiPictureShape.h"
#include "document/PdfOpenStatus.h"
#include "tests/common/MainWindowFixture.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmoor::test {

class ShownWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    started_ = StartShownMainWindow();
    ASSERT_TRUE(started_.state) << started_.error.toStdString();
    ASSERT_TRUE(WaitUntilPageSettled(state()));
  }
  AppState& state() { return *started_.state; }
  PageView& view() { return *state().pageView; }
  QWidget* window() { return state().mainWindow.get(); }
  UiPictureShape* picture() { return FindElementAs<UiPictureShape>(window(), element::kPagePicture); }
  void openAtlas(const std::string& path) {
    ASSERT_EQ(state().session->openDocument(path), PdfOpenStatus::Opened);
    state().session->setCurrentPage(1);
    view().showPage(1);
  }

  StartupResult started_;
};

}  // namespace quillmoor::test
