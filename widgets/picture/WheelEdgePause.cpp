#include "widgets/picture/WheelEdgePause.h"

namespace quillmoor {

// A timestamp before the pause began comes from another clock (events
// synthesised without one carry 0): it is no part of the flick and turns.
bool WheelEdgePause::turns(quint64 when) {
  if (since_ && when >= *since_ && when - *since_ < static_cast<quint64>(kPauseMs)) return false;
  since_ = when;
  return true;
}

}  // namespace quillmoor
