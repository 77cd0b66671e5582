#pragma once
// The program started in-process for a test: its state, its main window shown
// and active, as a user would find it.

#include "app/Startup.h"

#include <QString>

class QWidget;

namespace quillmoor::test {

// Start-up options of this build for the sample data beside the program, or
// for another data directory.
StartupOptions TestStartupOptions(ResourceMode mode = ResourceMode::EmbeddedArchive,
                                  const QString& dataDir = {});

// StartUp, then the main window shown at a working size and made active.
// A null state (with the error) when start-up failed.
StartupResult StartShownMainWindow(const QString& dataDir = {});

// Waits, on the page view's own signal, until the page in view shows its
// final picture or its empty area. False when it never did.
bool WaitUntilPageSettled(AppState& state);

// Lets the fade of every line edit's clear button under root run to its end.
// Qt runs that fade in an animation of its own with no parent; one still
// running when a test's window goes is never deleted, and the leak check at
// exit reports it.
void SettleClearButtonFades(QWidget* root);

// True while a message box is on screen.
bool AnyMessageBoxShown();

}  // namespace quillmoor::test
