/*
 * Shows the about dialog. It loads the dialog's layout under the main window, writes the program's
 * version into its label and makes two buttons open forum pages through the shell. It then runs
 * the dialog modally.
 */
#include "app/AboutWindow.h"

#include "app/AppState.h"
#include "app/SupportLinks.h"
#include "app/WindowLayout.h"
#include "widgets/dialogs/UiDialogs.h"
#include "widgets/ui/UiElements.h"
#include "widgets/ui/UiEvents.h"

#include <QLabel>

namespace quillmoor {

void ShowAboutWindow(const AppState& state) {
  const QString version = QString::fromStdString(state.versionText);
  QWidget* parent = state.mainWindow.get();
  // With no loader, or a layout that does not load, nothing is shown and the function returns.
  QWidget* window = state.loader ? state.loader->loadLayout(QString::fromLatin1(kAboutLayoutName), parent) : nullptr;
  if (!window) return;
  if (auto* label = FindElementAs<QLabel>(window, about_element::kVersionText)) label->setText(version);
  RegisterEvent(FindElement(window, about_element::kForumSectionButton), EventRole::Click,
                [](const UiEvent&) { OpenWithShell(link::ForumSection()); });
  RegisterEvent(FindElement(window, about_element::kForumHomeButton), EventRole::Click,
                [](const UiEvent&) { OpenWithShell(link::ForumHome()); });
  AdjustLayout(window);
  // Runs after the layout is adjusted, so the dialog opens at its final size.
  RunModal(window, parent);
}

}  // namespace quillmoor
