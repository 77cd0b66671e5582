#pragma once
// When a wheel step at a page's edge may turn the page. A flick of the wheel
// sends many steps; without a pause the ones after the page reached its edge
// would turn page after page. Steps within a short pause after the wheel
// brought the page to its edge, or after it turned a page, do not turn; a
// step after the pause does. Times are the events' own timestamps, in
// milliseconds, so that a step's place in the flick does not depend on how
// soon it is handled.

#include <QtGlobal>

#include <optional>

namespace quillmoor {

class WheelEdgePause {
 public:
  static constexpr qint64 kPauseMs = 300;

  // The wheel step at `when` brought the page to an edge.
  void reachedEdge(quint64 when) { since_ = when; }
  // The wheel moved the page off the edge: the next step there pauses again.
  void leftEdge() { since_.reset(); }
  // A step at `when` with the page at an edge: true when it turns the page,
  // and the pause starts over from it.
  bool turns(quint64 when);

 private:
  std::optional<quint64> since_;
};

}  // namespace quillmoor
