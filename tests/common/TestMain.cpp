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
  return RUN_ALL_TESTS();
}
