/*
 * Wraps Qt's message box and makes any widget run as an application-modal window until it is
 * closed.
 */
#include "widgets/dialogs/UiDialogs.h"

#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>

namespace quillmoor {

void ShowMessage(const QString& text, const QString& title) {
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void RunModal(QWidget* window, QWidget* parent) {
  if (!window) return;
  // The guard becomes null if the window is destroyed while running, so the loop and the final
  // delete stop touching it.
  QPointer<QWidget> guard(window);
  if (parent) window->setParent(parent, window->windowFlags() | Qt::Dialog);
  window->setWindowModality(Qt::ApplicationModal);
  // Closing then only hides the window, which ends the loop, and the window is deleted at the end.
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  if (auto* dialog = qobject_cast<QDialog*>(window)) {
    dialog->exec();
  } else {
    window->show();
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    while (guard && guard->isVisible()) loop.processEvents(QEventLoop::WaitForMoreEvents);
  }
  // Deleting a null pointer does nothing when the window was already destroyed.
  delete guard.data();
}

}  // namespace quillmoor
