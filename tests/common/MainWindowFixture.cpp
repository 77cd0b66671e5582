/*
 * Starts the program in-process for tests and waits for it to reach a usable state. It builds this
 * build's start-up options, shows the main window at 1200 x 800 and waits for it to become active,
 * waits for the page view to settle, and waits for line-edit clear-button fades to finish. It also
 * checks whether any message box is visible. Each wait has a time limit and reports a timeout
 * through its result rather than failing the test itself.
 */
#include "tests/common/MainWindowFixture.h"

#include "tests/common/TestSupport.h"

#include "BuildConfig.h"
#include "app/AppState.h"
#include "widgets/viewer/PageView.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace quillmoor::test {

StartupOptions TestStartupOptions(ResourceMode mode, const QString& dataDir) {
  StartupOptions options;
  options.programDir = programDir();
  options.dataDir = dataDir;
  options.resourceMode = mode;
  options.resourcePassword = build::kResourcePassword;
  return options;
}

StartupResult StartShownMainWindow(const QString& dataDir) {
  // A failed start-up comes back as it is, with a null state and its error, and no window is
  // touched.
  StartupResult started = StartUp(TestStartupOptions(ResourceMode::EmbeddedArchive, dataDir));
  if (!started.state) return started;
  QWidget* window = started.state->mainWindow.get();
  window->resize(1200, 800);
  window->show();
  window->activateWindow();
  // On this timeout the state stays set; only `error` says the window never became active.
  if (!QTest::qWaitForWindowActive(window)) started.error = QStringLiteral("the main window never became active");
  return started;
}

bool WaitUntilPageSettled(AppState& state) {
  // Generous: the sanitizer builds render many times slower.
  constexpr int kLongestRenderMs = 60'000;
  if (!state.pageView) return false;
  // A page that has already settled returns at once instead of waiting on the spy.
  if (state.pageView->isSettled()) return true;
  QSignalSpy settled(state.pageView, &PageView::pageSettled);
  // After a timeout the view is asked once more, so a settle that happened without the spy
  // catching it still counts.
  return settled.wait(kLongestRenderMs) || state.pageView->isSettled();
}

namespace {

// A clear button shows fully once its box holds text and is gone once it
// is empty; in between its fade is still running.
bool ClearButtonsSettled(QWidget* root) {
  // Only boxes with the clear button enabled are checked. The expected opacity is 0 for an empty
  // box and 1 for a box holding text. Buttons without an "opacity" property are ignored.
  for (QLineEdit* box : root->findChildren<QLineEdit*>()) {
    if (!box->isClearButtonEnabled()) continue;
    const double wanted = box->text().isEmpty() ? 0.0 : 1.0;
    for (QToolButton* button : box->findChildren<QToolButton*>()) {
      const QVariant opacity = button->property("opacity");
      if (opacity.isValid() && opacity.toDouble() != wanted) return false;
    }
  }
  return true;
}

}  // namespace

void SettleClearButtonFades(QWidget* root) {
  constexpr int kLongestFadeMs = 5'000;
  // The wait's result is dropped. After 5 s the caller goes on even if a fade is still running,
  // and a null root is skipped.
  if (root) (void)QTest::qWaitFor([root] { return ClearButtonsSettled(root); }, kLongestFadeMs);
}

// Only message boxes that are both top-level and visible count; a hidden one left over from an
// earlier test does not.
bool AnyMessageBoxShown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QMessageBox*>(w) && w->isVisible()) return true;
  return false;
}

}  // namespace quillmoor::test
