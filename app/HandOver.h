#pragma once
// A start of the program that finds its window already running in this
// session hands its request to it and ends. Tried once per start: by the
// launcher, or by the program itself when it was started directly.

#include "system/OpenRequest.h"

#include <optional>

namespace quillmoor {

// Whether a display is named for this session, so that a window could be
// shown (or is running) at all.
bool DisplayIsNamed();

// Hands `request` to the window already running in this session: the exit
// status of this start when the window took it (the window says the rest),
// nothing when this start must open its own window.
std::optional<int> HandOverToRunningWindow(const OpenRequest& request);

// The launcher tried the hand-over already: it tells the program so in its
// environment, which this reads once and clears, so that the programs it
// starts do not inherit it.
void NoteHandOverTried();
bool TakeHandOverTried();

}  // namespace quillmoor
