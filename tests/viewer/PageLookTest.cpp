// How pages look in the viewer: hairlines thickened so that an A3 sheet's
// thinnest lines survive fit page, and the colours (dark, high contrast),
// chosen in the row above the page for every tab and kept across starts.

#include "app/AppState.h"
#include "app/MainWindowWiring.h"
#include "app/ReadingNavigation.h"
#include "app/TabsWiring.h"
#include "app/WindowRequests.h"
#include "tests/common/MainWindowFixture.h"
#include "tests/viewer/PdfTestFiles.h"
#include "tools/sample-atlases/PdfFixtures.h"
#include "widgets/picture/UiPictureShape.h"
#include "widgets/tabs/ViewerTabs.h"
#include "widgets/ui/UiElements.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageLookControls.h"
#include "widgets/viewer/PageView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>

namespace quillmoor {
namespace {

using samples::ColourPatch;
using samples::HairlineX;
using samples::kColourPatches;
using samples::kColourPatchSide;
using samples::kHairlineBottom;
using samples::kHairlineTop;
using samples::kHairlineWidths;

// Gray level at or below which a sampled pixel counts as dark, on the 0 to 255 scale that qGray
// returns.
constexpr int kMidGrey = 128;

// 0, 1 or 2 for red, green or blue.
int StrongestChannel(QRgb pixel) {
  // Index of the largest of the three channels, e.g. qRgb(40, 200, 10) gives 1; max_element keeps
  // the first maximum, so a pixel with equal channels gives 0.
  const int channels[] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
  return static_cast<int>(std::max_element(std::begin(channels), std::end(channels)) - std::begin(channels));
}

// Luma as MuPDF weighs it when it inverts lightness (ITU-R BT.601).
int Luma(QRgb pixel) { return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000; }

// Each test gets a freshly shown main window from SetUp; start() is kept apart so a test can drop
// the window and start again in the middle.
class PageLookWindow : public testing::Test {
 protected:
  void SetUp() override { start(); }
  void start() {
    started_ = test::StartShownMainWindow();
    ASSERT_TRUE(started_.state) << started_.error.toStdString();
    // Waits for the first page to finish drawing, so pictures read later are of a finished render.
    ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  }
  // These accessors dereference started_.state and so hold only after start() has succeeded.
  AppState& state() { return *started_.state; }
  PageView& view() { return *state().pageView; }
  QWidget* window() { return state().mainWindow.get(); }
  void openHairlines() {
    // Opens the hairline fixture in the current session, then shows page 1 and waits for it to
    // settle, so darkestOfLine and patchCentre read a finished picture of that page.
    ASSERT_EQ(state().session->openDocument(test::PdfFixture("hairlines.pdf")), PdfOpenStatus::Opened);
    view().showPage(1);
    ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  }
  void clickHairlines() {
    // Presses the thick-hairlines button once; in a fresh window one press turns thickening off,
    // as the first test checks.
    FindElementAs<QToolButton>(window(), kThickHairlinesElement)->click();
    ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  }
  void chooseColours(const char* text) {
    QToolButton* button = FindElementAs<QToolButton>(window(), kPageColoursElement);
    // Every action whose text matches exactly is triggered; a text that matches nothing triggers
    // none, and the wait below still runs.
    for (QAction* action : button->menu()->actions())
      if (action->text() == QString::fromUtf8(text)) action->trigger();
    ASSERT_TRUE(test::WaitUntilPageSettled(state()));
  }
  // The picture currently on screen, at the view's fitted size.
  QImage shown() { return FindElementAs<UiPictureShape>(window(), element::kPagePicture)->image(); }
  // The darkest pixel along the middle half of line `i` in the fitted picture.
  int darkestOfLine(const QImage& image, std::size_t i) {
    // Page points become pixels through the scale of page 1; the band runs from a quarter to three
    // quarters of the way down the line, e.g. top 100 and bottom 500 points at scale 0.5 give rows
    // 100 to 200, and five columns around x absorb rounding of the line's position.
    const double scale = view().scaleFor(1);
    const int x = static_cast<int>(HairlineX(i) * scale);
    const int top = static_cast<int>((kHairlineTop * 3 + kHairlineBottom) / 4 * scale);
    const int bottom = static_cast<int>((kHairlineTop + kHairlineBottom * 3) / 4 * scale);
    // Starts at white, so a band with no ink returns 255.
    int darkest = 255;
    for (int y = top; y <= bottom; ++y)
      for (int dx = -2; dx <= 2; ++dx) darkest = std::min(darkest, qGray(image.pixel(x + dx, y)));
    return darkest;
  }
  QRgb patchCentre(const QImage& image, const ColourPatch& patch) {
    // The centre of a square patch, in points, scaled to pixels like the hairlines.
    const double scale = view().scaleFor(1);
    return image.pixel(static_cast<int>((patch.x + kColourPatchSide / 2) * scale),
                       static_cast<int>((patch.y + kColourPatchSide / 2) * scale));
  }

  // Owns the window and state; assigning an empty result releases them before a restart.
  StartupResult started_;
};

TEST_F(PageLookWindow, EveryHairlineIsDarkAtFitPageAndTheThinnestFadesWithoutThickening) {
  openHairlines();
  ASSERT_EQ(view().zoom().mode(), ZoomMode::FitPage);
  // A scale below 1 means the sheet is drawn smaller than its points, the case where unthickened
  // hairlines fade.
  ASSERT_LT(view().scaleFor(1), 1.0);  // the sheet is drawn smaller than its points
  const QImage thick = shown();
  for (std::size_t i = 0; i < std::size(kHairlineWidths); ++i)
    EXPECT_LE(darkestOfLine(thick, i), kMidGrey) << kHairlineWidths[i] << " pt";

  clickHairlines();
  // The thick picture was taken before this press, so the two images differ only in the hairline
  // setting.
  EXPECT_FALSE(view().look().thickHairlines);
  const QImage thin = shown();
  EXPECT_GT(darkestOfLine(thin, 0), darkestOfLine(thick, 0) + 64);
  EXPECT_GT(darkestOfLine(thin, 0), kMidGrey);
}

// Pictures of the page in the other look, drawn by the engine itself, are
// the reference: the view's dark page inverts their lightness and keeps hues.
TEST_F(PageLookWindow, DarkInvertsLightnessAndKeepsHues) {
  openHairlines();
  // A PDF point is 1/72 inch, so scale times 72 is the dpi at which the engine draws the page at
  // the shown size, e.g. scale 0.5 gives 36 dpi.
  const double dpi = view().scaleFor(1) * 72.0;
  // Drawn with the look still in force before the colours change, so it is the normal-colours
  // reference; RGB32 lets pixels be compared channel by channel.
  const QImage normal = state().session->renderPage(1, dpi, view().look()).convertToFormat(QImage::Format_RGB32);
  chooseColours("深色");
  EXPECT_EQ(view().look().colours, PageColours::Dark);
  const QImage dark = shown().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(dark.size(), normal.size());

  // Pixel (5, 5) is taken to be blank paper, which the dark look turns nearly black.
  EXPECT_LE(Luma(dark.pixel(5, 5)), 5);  // the paper
  for (const ColourPatch& patch : kColourPatches) {
    const QRgb before = patchCentre(normal, patch);
    const QRgb after = patchCentre(dark, patch);
    // Equal red and green marks a grey patch; any other patch is treated as a colour and only its
    // strongest channel must survive.
    if (qRed(before) != qGreen(before)) {  // a colour: still that colour
      EXPECT_EQ(StrongestChannel(after), StrongestChannel(before)) << patch.red;
    } else {  // a grey: the other side of the scale
      // A grey's luma is mirrored, e.g. 200 before should be 55 after, within 4 for rounding.
      EXPECT_NEAR(Luma(after), 255 - Luma(before), 4) << patch.red;
    }
  }
}

TEST_F(PageLookWindow, HighContrastTurnsFaintStrokesDarkAndPaperWhite) {
  openHairlines();
  chooseColours("高对比度");
  const QImage contrast = shown().convertToFormat(QImage::Format_RGB32);
  // Patch 0 loses its hue: all three channels equal.
  const QRgb red = patchCentre(contrast, kColourPatches[0]);
  EXPECT_TRUE(qRed(red) == qGreen(red) && qGreen(red) == qBlue(red)) << "greys only";
  EXPECT_LE(qGray(patchCentre(contrast, kColourPatches[1])), 80) << "a faint stroke grey";
  EXPECT_EQ(qGray(patchCentre(contrast, kColourPatches[2])), 255) << "a scan's paper grey";
  EXPECT_EQ(qGray(contrast.pixel(5, 5)), 255);
}

// Two tabs shown side by side give two panes; the choice must reach both and a tab opened
// afterwards.
TEST_F(PageLookWindow, TheLookHoldsForEveryTabAndPaneAndTabsOpenedLater) {
  ViewerTabs& tabs = *state().tabs;
  ASSERT_TRUE(OpenInNewTab(state(), [&] { return state().requests->openAtlas(QStringLiteral("22G101-1"), 2); }));
  tabs.setSplit(true);
  chooseColours("深色");
  clickHairlines();
  // Dark colours chosen, and thickening turned off by the one press.
  const PageLook chosen{.thickHairlines = false, .colours = PageColours::Dark};
  for (int pane = 0; pane < 2; ++pane) EXPECT_EQ(tabs.paneTab(pane)->view().look(), chosen) << pane;
  ASSERT_TRUE(OpenInNewTab(state(), [&] { return state().requests->openAtlas(QStringLiteral("22G101-2"), 1); }));
  EXPECT_EQ(tabs.focused().view().look(), chosen);
}

TEST_F(PageLookWindow, TheChosenLookComesBackAtTheNextStart) {
  chooseColours("高对比度");
  clickHairlines();
  // Drops the first window before starting a second one, so the second must read the choice from
  // what the first kept, not from the live state.
  started_ = {};
  start();
  EXPECT_EQ(view().look(), (PageLook{.thickHairlines = false, .colours = PageColours::HighContrast}));
  QToolButton* hairlines = FindElementAs<QToolButton>(window(), kThickHairlinesElement);
  // The button must show the kept setting as well as the view using it.
  EXPECT_FALSE(hairlines->isChecked());
}

}  // namespace
}  // namespace quillmoor
