/*
 * Decides whether this start can pass its request to an already running window. It also records in
 * the environment that the hand-over was tried, so it happens once per start. NoteHandOverTried
 * sets that flag, and TakeHandOverTried reads it and clears it.
 */
#include "app/HandOver.h"

#include "system/RunningWindowBus.h"

#include <QtGlobal>

#include <cstdio>

namespace quillmoor {
namespace {

constexpr char kHandOverTried[] = "QUILLMOOR_HANDOVER_TRIED";

}  // namespace

bool DisplayIsNamed() {
  return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

std::optional<int> HandOverToRunningWindow(const OpenRequest& request) {
  const WindowCallResult result = SendToRunningWindow(request);
  using Outcome = WindowCallResult::Outcome;
  if (result.outcome == Outcome::Taken) return 0;
  // Only Failed writes the error to stderr; every outcome but Taken returns nothing, so this start
  // opens its own window.
  if (result.outcome == Outcome::Failed)
    std::fprintf(stderr, "quillmoor: the running window did not answer (%s); opening a window of its own\n",
                 qPrintable(result.error));
  return std::nullopt;
}

void NoteHandOverTried() { qputenv(kHandOverTried, "1"); }

bool TakeHandOverTried() {
  const bool tried = qEnvironmentVariableIsSet(kHandOverTried);
  qunsetenv(kHandOverTried);
  return tried;
}

}  // namespace quillmoor
