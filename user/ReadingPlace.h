#pragma once
// Where a reader was in an atlas: the page, how large it was shown and which
// part of it was in view. The history, the recent list and the bookmarks keep
// it; the viewer reads it from the page view and shows it again.

namespace quillmoor {

// Stored as its number: keep the values.
enum class PlaceZoom { FitPage = 0, FitWidth = 1, Factor = 2 };

struct ReadingPlace {
  int page = 1;
  PlaceZoom zoom = PlaceZoom::FitPage;
  double zoomFactor = 1.0;  // with PlaceZoom::Factor: 1.0 is the page's real size
  // The page point at the top left of the view, as fractions of the page
  // (0..1); 0, 0 when the whole page is in view.
  double left = 0.0;
  double top = 0.0;

  bool operator==(const ReadingPlace&) const = default;
};

}  // namespace quillmoor
