#include "data/WorkbookReaderChild.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

int main(int argc, char** argv) {
  // Started again by the sheet reader: read, answer, end.
  if (const auto status = quillmoor::RunWorkbookReaderIfAsked(argc, argv)) return *status;
  // The user's data directory (reading memory) of this process and of every
  // program it starts: a fresh one, never the real user's.
  QTemporaryDir userData(QDir::tempPath() + QStringLiteral("/quillmoor-test-data-XXXXXX"));
  if (!userData.isValid()) return 2;
  setenv("XDG_DATA_HOME", userData.path().toLocal8Bit().constData(), 1);
  // Tests run without a display; the offscreen platform still gives real widgets.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int failed = RUN_ALL_TESTS();
  // What a test's last moments handed to deleteLater goes before the
  // application does: Qt drops posted events unread when it ends.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return failed;
}
