// Opening a document to read it (its page count, outline, a page drawn for a
// check) starts no thread: the tool's info and outline commands and the
// fuzz target run on the caller's thread alone, so a fuzz finding depends on
// its input alone and the tool ends without stopping anything.

#include "cli/ToolCommands.h"
#include "fuzz/FuzzTargets.h"
#include "tests/viewer/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace quillmoor {
namespace {

int ThreadCount() {
  return static_cast<int>(
      QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

int RunToolCommand(const char* name, const QStringList& args) {
  const std::vector<tool::ToolCommand> commands = tool::pdfCommands();
  const auto command = std::find_if(commands.begin(), commands.end(),
                                    [&](const tool::ToolCommand& c) { return std::string(c.name) == name; });
  if (command == commands.end()) return -1;
  const int status = command->run(args);
  std::fflush(stdout);
  return status;
}

TEST(ReadingADocument, StartsNoThread) {
  const std::string atlas = test::SampleAtlas("16G101-1.pdf");
  QFile file(QString::fromStdString(atlas));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  const int before = ThreadCount();

  EXPECT_EQ(RunToolCommand("info", {QString::fromStdString(atlas)}), 0);
  EXPECT_EQ(RunToolCommand("outline", {QString::fromStdString(atlas)}), 0);
  const std::string outcome =
      fuzz::PdfEngineOutcome(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
  EXPECT_EQ(outcome.rfind("opened, 24 pages", 0), 0u) << outcome;

  EXPECT_EQ(ThreadCount(), before);
}

}  // namespace
}  // namespace quillmoor
