/*
 * Keeps the zoom mode and factor, and converts between a factor and the zoom box's percent text.
 */
#include "widgets/viewer/ZoomState.h"

#include <algorithm>
#include <cmath>

namespace quillmoor {

void ZoomState::setFactor(double factor) {
  mode_ = ZoomMode::Factor;
  factor_ = Clamped(factor);
}

double ZoomState::Clamped(double factor) { return std::clamp(factor, kMinZoomFactor, kMaxZoomFactor); }



std::optional<double> ZoomState::ParseZoomText(const QString& text) {
  QString number = text.trimmed();
  // The text is trimmed again after the chop, so "125 %" reads as 125.
  if (number.endsWith(QLatin1Char('%'))) number.chop(1);
  bool ok = false;
  const double percent = number.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(percent)) return std::nullopt;
  const double factor = percent / 100.0;
  // A small tolerance so that "10" and "6400" themselves are accepted.
  if (factor < kMinZoomFactor - 1e-9 || factor > kMaxZoomFactor + 1e-9) return std::nullopt;
  // Clamped pulls a value that is just past a limit, within the tolerance, back onto that limit.
  return Clamped(factor);
}

QString ZoomState::ZoomText(double factor) {
  // e.g. 0.125 gives 12.5, which lround rounds away from zero to "13%".
  return QString::number(std::lround(factor * 100.0)) + QLatin1Char('%');
}

}  // namespace quillmoor
