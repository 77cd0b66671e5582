#pragma once
// The main window's wiring: what its elements show at start and which
// handler each of their events reaches. Runs once, before the window is shown.

namespace quillmoor {

struct AppState;

// Main-window element identifiers the wiring knows.
namespace element {
inline constexpr int kCatalogueTree = 1;
inline constexpr int kPageBox = 2;
inline constexpr int kPageCountBox = 3;
inline constexpr int kPagePicture = 4;
inline constexpr int kSettingsButton = 5;
inline constexpr int kDate = 6;
inline constexpr int kPrintButton = 7;
inline constexpr int kExportButton = 8;
inline constexpr int kAboutButton = 10;
inline constexpr int kPrevPageButton = 11;
inline constexpr int kNextPageButton = 12;
inline constexpr int kStatusLine = 13;
inline constexpr int kEditionLabel = 17;
inline constexpr int kCataloguePanel = 21;
inline constexpr int kCatalogueToggle = 22;
inline constexpr int kOutlinePanel = 23;
inline constexpr int kBannerPanel = 24;
inline constexpr int kOutlineToggle = 25;
inline constexpr int kBannerToggle = 26;
inline constexpr int kOutlineStrip = 27;
inline constexpr int kOutlineTree = 28;
inline constexpr int kPathEditorButton = 29;
inline constexpr int kForumButton = 30;
inline constexpr int kChatButton = 31;
inline constexpr int kPinButton = 32;
inline constexpr int kGroupButton = 37;
inline constexpr int kCatalogueFilterBox = 40;
inline constexpr int kZoomOutButton = 41;
inline constexpr int kZoomBox = 42;
inline constexpr int kZoomInButton = 43;
inline constexpr int kFitPageButton = 44;
inline constexpr int kFitWidthButton = 45;
inline constexpr int kFindBar = 46;
inline constexpr int kFindBox = 47;
inline constexpr int kFindMessage = 48;
inline constexpr int kFindPreviousButton = 49;
inline constexpr int kFindNextButton = 50;
inline constexpr int kFindCloseButton = 51;
inline constexpr int kSideTabs = 52;
inline constexpr int kSearchBox = 53;
inline constexpr int kSearchResults = 54;
inline constexpr int kSearchProgressLine = 55;
inline constexpr int kSearchProgressBar = 56;
inline constexpr int kSearchSummary = 57;
inline constexpr int kThumbnailList = 58;
inline constexpr int kBackButton = 64;
inline constexpr int kForwardButton = 65;
inline constexpr int kBookmarkFilterBox = 70;
inline constexpr int kBookmarkTree = 71;
inline constexpr int kRecentButton = 72;
inline constexpr int kBookmarkButton = 73;
// Made in code beside the print button.
inline constexpr int kPrintChoicesButton = 90;
// Made in code beside the catalogue filter box.
inline constexpr int kCurrentEditionsToggle = 91;
// Made in code beside the status line.
inline constexpr int kCompareEditionsButton = 92;
inline constexpr int kOverlayEditionsButton = 93;
}  // namespace element

void WireMainWindow(AppState& state);

}  // namespace quillmoor
