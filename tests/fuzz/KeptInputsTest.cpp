// Every input kept from fuzzing runs through its target again: inputs that
// once crashed, hung or leaked, and inputs that reach the corners (a reader
// child brought down, an empty match at a CR LF). What the layer made of each
// must match the line kept beside it in <input>.expected, written from what
// other tools (mutool, unzip) and a reading of the bytes say; a sheet reader
// child must end normally unless the expectation allows otherwise. A crash or
// a sanitizer report in this process fails the run in the sanitizer build.

#include "data/IsolatedWorkbookReader.h"
#include "fuzz/FuzzTargets.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace quillmoor {
namespace {

constexpr char kExpectedSuffix[] = ".expected";
// A second line in the expectation for an input a known library fault makes
// the reader child trip over (a sanitizer build sees it there).
constexpr char kChildMayFail[] = "reader child may end abnormally";

struct Target {
  const char* name;  // its folder under fuzz/regressions/
  std::string (*outcome)(const std::uint8_t*, std::size_t);
};

QStringList ReadLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class KeptInputs : public testing::TestWithParam<Target> {};

TEST_P(KeptInputs, GiveTheOutcomeKeptBesideThem) {
  const QDir folder(test::sourceDir() + "/fuzz/regressions/" + GetParam().name);
  QStringList inputs = folder.entryList(QDir::Files, QDir::Name);
  inputs.removeIf([](const QString& name) { return name.endsWith(QLatin1String(kExpectedSuffix)); });
  ASSERT_FALSE(inputs.isEmpty()) << "no kept inputs in " << folder.path().toStdString();
  for (const QString& name : inputs) {
    SCOPED_TRACE(name.toStdString());
    const QStringList expected = ReadLines(folder.filePath(name + kExpectedSuffix));
    ASSERT_FALSE(expected.isEmpty()) << "no expectation beside the input";
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const int abnormalBefore = AbnormalReaderChildEnds();
    const std::string outcome = GetParam().outcome(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                                   static_cast<std::size_t>(bytes.size()));
    if (!expected.contains(QLatin1String(kChildMayFail))) {
      EXPECT_EQ(AbnormalReaderChildEnds(), abnormalBefore)
          << "a reader child ended by a signal or a failure status; its report is above";
    }
    EXPECT_EQ(outcome, expected.front().toStdString());
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, KeptInputs,
                         testing::Values(Target{"pdf-engine", fuzz::PdfEngineOutcome},
                                         Target{"sheet", fuzz::SheetOutcome},
                                         Target{"ui-archive", fuzz::UiArchiveOutcome},
                                         Target{"regex", fuzz::RegexOutcome}),
                         [](const testing::TestParamInfo<Target>& info) {
                           QString name = QString::fromLatin1(info.param.name);
                           return name.remove('-').toStdString();
                         });

}  // namespace
}  // namespace quillmoor
