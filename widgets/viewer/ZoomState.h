#pragma once
// How large the page is shown: fitted into the page area, fitted to its
// width, or at a factor of its real size on the screen (1.0 = the page's
// physical size at the screen's logical dots per inch). Also reads and
// writes the zoom box's text.

#include <QString>

#include <optional>

namespace quillmoor {

enum class ZoomMode { FitPage, FitWidth, Factor };

inline constexpr double kMinZoomFactor = 0.10;
inline constexpr double kMaxZoomFactor = 64.0;
inline constexpr double kZoomStep = 1.25;

class ZoomState {
 public:
  ZoomMode mode() const { return mode_; }
  double factor() const { return factor_; }
  bool isFit() const { return mode_ != ZoomMode::Factor; }

  void fitPage() { mode_ = ZoomMode::FitPage; }
  void fitWidth() { mode_ = ZoomMode::FitWidth; }
  // A fixed factor, kept within the limits.
  void setFactor(double factor);

  static double Clamped(double factor);

  // The zoom box's entry as a factor: a number of percent, "%" allowed,
  // within the limits; nothing for anything else.
  static std::optional<double> ParseZoomText(const QString& text);
  // The factor as the zoom box shows it, e.g. "125%".
  static QString ZoomText(double factor);

 private:
  ZoomMode mode_ = ZoomMode::FitPage;
  double factor_ = 1.0;
};

}  // namespace quillmoor
