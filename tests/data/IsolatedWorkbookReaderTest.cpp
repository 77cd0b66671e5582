// The child-process reader with readers that misbehave in ways FreeXL does
// only on some files and machines: dying, hanging, answering much.

#include "data/IsolatedWorkbookReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace quillmoor {
namespace {

using namespace std::chrono_literals;

// Much more than a pipe holds at once, with every kind of cell.
WorkbookContent LargeWorkbook() {
  WorkbookContent workbook;
  workbook.sheets.push_back({"说明", {}});
  WorksheetContent& sheet = workbook.sheets.emplace_back();
  sheet.name = "Sheet1";
  sheet.rows.push_back({std::string("id"), std::string("图集所在文件夹"), std::string("文件名")});
  for (int id = 1; id <= 20000; ++id)
    sheet.rows.push_back({id + 0.5, SheetCell(), "/图集/" + std::to_string(id) + ".pdf"});
  return workbook;
}

const struct {
  const char* what;  // also the name the reader is registered under
  WorkbookReader reader;
  WorkbookFailureKind failed;  // kNone: the workbook is read
  const char* said;            // what the reason holds
  std::chrono::milliseconds timeLimit = 30s;
} kReaders[] = {
    {"answers a large workbook",
     [](const std::string&, WorkbookFailure&) -> std::optional<WorkbookContent> { return LargeWorkbook(); },
     WorkbookFailureKind::kNone, ""},
    {"fails with a reason",
     [](const std::string&, WorkbookFailure& failure) -> std::optional<WorkbookContent> {
       failure = {WorkbookFailureKind::kReaderStopped, "坏文件"};
       return std::nullopt;
     },
     WorkbookFailureKind::kReaderStopped, "坏文件"},
    {"refuses a file that is no workbook",
     [](const std::string&, WorkbookFailure& failure) -> std::optional<WorkbookContent> {
       failure = {WorkbookFailureKind::kNotAWorkbook, "不是工作簿"};
       return std::nullopt;
     },
     WorkbookFailureKind::kNotAWorkbook, "不是工作簿"},
    {"dies",
     [](const std::string&, WorkbookFailure&) -> std::optional<WorkbookContent> { std::abort(); },
     WorkbookFailureKind::kReaderStopped, "信号 6 (SIGABRT)"},
    {"hangs",
     [](const std::string&, WorkbookFailure&) -> std::optional<WorkbookContent> {
       std::this_thread::sleep_for(1h);
       return std::nullopt;
     },
     WorkbookFailureKind::kReaderStopped, "超过 0.5 秒", 500ms},
};

// Registered before main, so that the test executable started as the reader
// child knows them too.
const bool kReadersRegistered = [] {
  for (const auto& c : kReaders) RegisterWorkbookReader(c.what, c.reader);
  return true;
}();

// Only a complete answer counts; any other end is told apart by its kind
// and says why.
TEST(IsolatedWorkbookReader, ReadsOrSaysWhyNot) {
  ASSERT_TRUE(kReadersRegistered);
  for (const auto& c : kReaders) {
    WorkbookFailure failure;
    const std::optional<WorkbookContent> workbook = ReadWorkbookIsolated("any.xls", failure, c.what, c.timeLimit);
    ASSERT_EQ(workbook.has_value(), c.failed == WorkbookFailureKind::kNone) << c.what;
    EXPECT_EQ(failure.kind, c.failed) << c.what;
    EXPECT_EQ(failure.reason.empty(), workbook.has_value()) << c.what << ": " << failure.reason;
    EXPECT_NE(failure.reason.find(c.said), std::string::npos) << c.what << ": " << failure.reason;
    if (workbook) {
      const WorkbookContent expected = LargeWorkbook();
      ASSERT_EQ(workbook->sheets.size(), expected.sheets.size());
      for (std::size_t s = 0; s < expected.sheets.size(); ++s) {
        EXPECT_EQ(workbook->sheets[s].name, expected.sheets[s].name);
        EXPECT_TRUE(workbook->sheets[s].rows == expected.sheets[s].rows) << s;
      }
    }
  }
}

TEST(IsolatedWorkbookReader, ReasonOfTheReaderIsPassedOn) {
  WorkbookFailure failure;
  ReadWorkbookIsolated("any.xls", failure, kReaders[1].what);
  EXPECT_EQ(failure.reason, "坏文件");
}

// A reader this executable does not know ends the child without an answer.
TEST(IsolatedWorkbookReader, UnknownReaderReadsNothing) {
  WorkbookFailure failure;
  EXPECT_FALSE(ReadWorkbookIsolated("any.xls", failure, "no such reader").has_value());
  EXPECT_EQ(failure.kind, WorkbookFailureKind::kReaderStopped);
  EXPECT_NE(failure.reason.find("状态 2"), std::string::npos) << failure.reason;
}

TEST(WorkbookContent, DamagedBytesAreRefused) {
  const std::string bytes = Serialize(LargeWorkbook());
  EXPECT_TRUE(Deserialize(bytes).has_value());
  for (const std::string& damaged :
       {bytes.substr(0, bytes.size() - 1), bytes + "x", std::string(), std::string(4, '\xFF')}) {
    EXPECT_FALSE(Deserialize(damaged).has_value()) << damaged.size();
  }
}

}  // namespace
}  // namespace quillmoor
