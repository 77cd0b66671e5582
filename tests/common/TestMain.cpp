#include "data/WorkbookReaderChild.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  // Started again by the sheet reader: read, answer, end.
  if (const auto status = quillmoor::RunWorkbookReaderIfAsked(argc, argv)) return *status;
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
