// quillmoor-tool tree and check, run as a maintainer runs them.

#include "BuildConfig.h"
#include "catalogue/CatalogueSources.h"
#include "catalogue/CatalogueLoader.h"
#include "catalogue/CatalogueTreeText.h"
#include "catalogue/Edition.h"
#include "tests/catalogue/CatalogueFixtures.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <map>
#include <string>

namespace quillmoor {
namespace {

// Runs the quillmoor-tool that sits next to the test binary.
test::ProcessResult RunTool(const QStringList& args) {
  return test::runProcess(test::programDir() + "/quillmoor-tool", args);
}

TEST(TreeCommand, PrintsTheSampleCatalogueAsTheProgramBuildsIt) {
  // Without --data-dir, the tool reads the sample catalogue in the program directory. Its output
  // is compared with a tree loaded in process from that same directory.
  const test::ProcessResult printed = RunTool({"tree"});
  ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
  CatalogueSources sources(kStructureEditionLabel, test::programDir().toStdString(), build::kResourcePassword);
  EXPECT_EQ(printed.out.toStdString(), CatalogueTreeText(LoadCatalogue(sources)));
  // Four levels of real categories; the default atlas has its path.
  EXPECT_TRUE(printed.out.contains("      C\t现浇混凝土框架、剪力墙、梁、板\t4\n"));
  EXPECT_TRUE(printed.out.contains(QStringLiteral("A\t[√]16G101-1\t").toUtf8()));
}

TEST(CheckCommand, ListsMissingFilesAndAtlasesWithoutPath) {
  const QString dir = test::MakeCatalogueDir(
      "check", {"sublibid\tsublibname\tupsublibid\n1\t结构专业\t\n",
                "id\ttitle\tcode\tcode2\tClassID\n"
                "1\t有文件\t16G101-1\t1\t1\n"
                "2\t文件不在\t16G101-2\t2\t1\n"
                "3\t没有路径\t16G101-3\t3\t1\n"
                "4\t是个目录\t16G101-4\t4\t1\n",
                "id\t图集所在文件夹\t文件名\n1\t@DIR@\tpresent.pdf\n2\t@DIR@\tgone.pdf\n4\t@DIR@\tfolder.pdf\n"});
  // Opening for writing creates an empty file, which is enough for the check to find it present.
  QFile present(dir + "/present.pdf");
  ASSERT_TRUE(present.open(QIODevice::WriteOnly));
  // A directory named like the atlas's file is reported missing, just like gone.pdf.
  ASSERT_TRUE(QDir(dir).mkdir("folder.pdf"));
  const test::ProcessResult checked = RunTool({"check", "--data-dir", dir});
  ASSERT_EQ(checked.exitCode, 0) << checked.err.toStdString();
  // Atlas 1, whose file is present, gets no line. Atlas 3 has no row in the sheet and so gets a
  // "no path" line without a path field. The summary counts all four atlases.
  EXPECT_EQ(checked.out.toStdString(),
            "missing\t2\t16G101-2\t" + dir.toStdString() + "/gone.pdf\n"
            "no path\t3\t16G101-3\n"
            "missing\t4\t16G101-4\t" + dir.toStdString() + "/folder.pdf\n"
            "4 atlases: 1 with their file, 2 whose file is missing, 1 without a path\n");
}

// Paths recorded with the path editor stand over the sheet's, at every build.
class RecordedPaths : public testing::Test {
 protected:
  // The sheet gives atlases 2 and 4 the path sheet.pdf, while 1 and 3 get none. sheet.pdf,
  // recorded.pdf and elsewhere.pdf are created; gone.pdf never is.
  void SetUp() override {
    dir_ = test::MakeCatalogueDir(
        "recorded", {"sublibid\tsublibname\tupsublibid\n1\t结构专业\t\n2\t混凝土\t1\n3\t平法\t2\n",
                     "id\ttitle\tcode\tcode2\tClassID\n"
                     "1\t表外录入\t16G101-1\t1\t3\n"
                     "2\t表内改录\t16G101-2\t2\t3\n"
                     "3\t录入缺失\t16G101-3\t3\t3\n"
                     "4\t只在表中\t16G101-4\t4\t3\n",
                     "id\t图集所在文件夹\t文件名\n2\t@DIR@\tsheet.pdf\n4\t@DIR@\tsheet.pdf\n"});
    for (const char* name : {"/sheet.pdf", "/recorded.pdf", "/elsewhere.pdf"}) {
      QFile file(dir_ + name);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }

  // The atlas lines of `quillmoor-tool tree`, by atlas id.
  std::map<std::string, std::string> AtlasLines() {
    // Standard error must stay empty: a readable catalogue and sheet give no complaint.
    const test::ProcessResult printed = RunTool({"tree", "--data-dir", dir_});
    EXPECT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    EXPECT_TRUE(printed.err.isEmpty()) << printed.err.toStdString();
    std::map<std::string, std::string> lines;
    for (const QString& line : QString::fromUtf8(printed.out).split('\n')) {
      // Lines are trimmed, which drops indentation, and only atlas lines (those starting with 'A')
      // are kept. Each is keyed by its last tab-separated field, the atlas id.
      if (line.trimmed().startsWith('A')) lines[line.section('\t', -1).toStdString()] = line.trimmed().toStdString();
    }
    return lines;
  }

  std::string Line(const char* mark, const char* code, const char* title, const QString& file, const char* id) {
    // Builds a trimmed atlas line: mark and code joined, then title, file and id separated by
    // tabs.
    return std::string("A\t") + mark + code + "\t" + title + "\t" + file.toStdString() + "\t" + id;
  }

  QString dir_;
};

TEST_F(RecordedPaths, StandOverTheSheetAndKeepTheMarksOfAnyPath) {
  // The rows for 99 and 4x match no atlas. The expected map below has only the four real atlases,
  // so such rows add no line.
  test::RecordPaths(dir_, {{"1", "@DIR@/recorded.pdf"},
                           {"2", "@DIR@/elsewhere.pdf"},
                           {"3", "@DIR@/gone.pdf"},
                           {"99", "@DIR@/recorded.pdf"},   // no such atlas
                           {"4x", "@DIR@/recorded.pdf"}});  // not an atlas id
  // Atlas 2's recorded path replaces the sheet's. Atlas 3 keeps [√] even though gone.pdf does not
  // exist. Atlas 4, with no recorded row, keeps the sheet's path.
  const std::map<std::string, std::string> expected{
      {"1", Line("[√]", "16G101-1", "表外录入", dir_ + "/recorded.pdf", "1")},
      {"2", Line("[√]", "16G101-2", "表内改录", dir_ + "/elsewhere.pdf", "2")},
      {"3", Line("[√]", "16G101-3", "录入缺失", dir_ + "/gone.pdf", "3")},
      {"4", Line("[√]", "16G101-4", "只在表中", dir_ + "/sheet.pdf", "4")}};
  EXPECT_EQ(AtlasLines(), expected);

  // Atlases 1, 2 and 4 have their file, and atlas 3's recorded file is missing. So no atlas counts
  // as without a path.
  const test::ProcessResult checked = RunTool({"check", "--data-dir", dir_});
  EXPECT_EQ(checked.exitCode, 0) << checked.err.toStdString();
  EXPECT_EQ(checked.out.toStdString(), "missing\t3\t16G101-3\t" + dir_.toStdString() + "/gone.pdf\n"
                                       "4 atlases: 3 with their file, 1 whose file is missing, 0 without a path\n");
}

TEST_F(RecordedPaths, WithoutTheTableTheTreeIsTheSheets) {
  // Without the table, atlases 1 and 3 fall back to having no path at all: [×] and an empty file
  // column.
  test::DropRecordedPaths(dir_);
  const std::map<std::string, std::string> expected{
      {"1", Line("[×]", "16G101-1", "表外录入", QString(), "1")},
      {"2", Line("[√]", "16G101-2", "表内改录", dir_ + "/sheet.pdf", "2")},
      {"3", Line("[×]", "16G101-3", "录入缺失", QString(), "3")},
      {"4", Line("[√]", "16G101-4", "只在表中", dir_ + "/sheet.pdf", "4")}};
  EXPECT_EQ(AtlasLines(), expected);
}

TEST(TreeCommands, RejectOtherArguments) {
  // "--data" is not an option the tool takes, and "--data-dir" lacks its value. Each run must exit
  // with 2 and print usage.
  for (const QStringList& args : {QStringList{"tree", "--data"}, QStringList{"check", "--data-dir"}}) {
    const test::ProcessResult run = RunTool(args);
    EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains("usage")) << run.err.toStdString();
  }
}

// A catalogue that cannot be read is a failure with its reason, never an
// empty catalogue; a usage error is told apart by its own exit code. A path
// sheet that cannot be used fails too, so that scripts notice, but the
// catalogue is printed all the same, every atlas without a path.
struct ExitCase {
  const char* name;
  QStringList args;  // "@DIR@": a data directory spoiled by `spoil`
  void (*spoil)(const QString& dir);
  int exitCode;
  const char* said;     // on standard error; "@DIR@" as in args
  const char* printed;  // a line of standard output; "": nothing printed
};

void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

// Truncate replaces the whole file. A failed open ends only this helper, through ASSERT, and marks
// the test failed.
void Overwrite(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// One row gives atlas 1 the path present.pdf. The exit tests never create that file, so a readable
// check still counts it as missing.
constexpr char kSoundSheet[] = "id\t图集所在文件夹\t文件名\n1\t@DIR@\tpresent.pdf\n";

void NoDatabase(const QString& dir) { QFile::remove(dir + "/struct.dll"); }
// 4096 'x' bytes are not a database, and connecting fails.
void DamagedDatabase(const QString& dir) { Overwrite(dir + "/struct.dll", QByteArray(4096, 'x')); }
void DamagedSheet(const QString& dir) { Overwrite(dir + "/结构.xls", "not a workbook"); }
// The workbook is valid, but its only sheet is named 路径 instead of Sheet1. The message lists the
// sheets it does have.
void NoSheet1(const QString& dir) { test::WritePathSheet(dir, kSoundSheet, {"--sheet-name", "路径"}); }
void NoFileNameColumn(const QString& dir) { test::WritePathSheet(dir, "id\t图集所在文件夹\n1\t@DIR@\n"); }
// The first header is 编号 instead of id, so two columns are missing. The message names them in
// sheet order, joined by 、.
void OnlyAFolderColumn(const QString& dir) { test::WritePathSheet(dir, "编号\t图集所在文件夹\n1\t@DIR@\n"); }
void Nothing(const QString&) {}

class ToolExit : public testing::TestWithParam<ExitCase> {};

TEST_P(ToolExit, SaysWhyAndExitsWithItsCode) {
  const QString dir = test::MakeCatalogueDir(
      "exit", {"sublibid\tsublibname\tupsublibid\n1\t结构专业\t\n",
               "id\ttitle\tcode\tcode2\tClassID\n1\t有文件\t16G101-1\t1\t1\n", kSoundSheet});
  // The directory is spoiled first; then "@DIR@" in the arguments is replaced by its path.
  GetParam().spoil(dir);
  QStringList args = GetParam().args;
  args.replaceInStrings(QStringLiteral("@DIR@"), dir);
  const test::ProcessResult run = RunTool(args);
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err.toStdString();
  // The expected text need only appear somewhere in standard error. An empty text is contained in
  // any string, so readable cases do not constrain standard error here.
  EXPECT_TRUE(QString::fromUtf8(run.err).contains(QString::fromUtf8(GetParam().said).replace("@DIR@", dir)))
      << run.err.toStdString();
  const QString printed = QString::fromUtf8(GetParam().printed).replace("@DIR@", dir);
  // An empty expected line means standard output must be empty. Otherwise that exact line must
  // appear among the output's lines.
  if (printed.isEmpty()) {
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
  } else {
    EXPECT_TRUE(QString::fromUtf8(run.out).split('\n').contains(printed)) << run.out.toStdString();
  }
}

// A level-one atlas is indented by two spaces. Its path is the sheet's @DIR@/present.pdf.
constexpr char kTreeLine[] = "  A\t16G101-1\t有文件\t@DIR@/present.pdf\t1";
// When the sheet cannot be used, the same line is printed with an empty file column.
constexpr char kTreeLineWithoutPath[] = "  A\t16G101-1\t有文件\t\t1";
constexpr char kCheckLineWithoutPath[] = "no path\t1\t16G101-1";
constexpr char kFindLineWithoutPath[] = "16G101-1\t有文件\t";
constexpr char kNotAWorkbook[] =
    "cannot read the path sheet @DIR@/结构.xls: 不是 Excel 97-2003 工作簿（.xls），或文件已损坏";
constexpr char kNoSheet1[] = "cannot read the path sheet @DIR@/结构.xls: 没有名为 Sheet1 的工作表（工作簿中的工作表：路径）";
constexpr char kNoFileName[] = "cannot read the path sheet @DIR@/结构.xls: 工作表 Sheet1 缺少列：文件名";
constexpr char kOnlyAFolder[] = "cannot read the path sheet @DIR@/结构.xls: 工作表 Sheet1 缺少列：id、文件名";

INSTANTIATE_TEST_SUITE_P(
    Table, ToolExit,
    testing::Values(
        ExitCase{"TreeReadable", {"tree", "--data-dir", "@DIR@"}, Nothing, 0, "", kTreeLine},
        ExitCase{"TreeNoDatabase", {"tree", "--data-dir", "@DIR@"}, NoDatabase, 1, "数据库连接失败！", ""},
        ExitCase{"TreeDamagedDatabase", {"tree", "--data-dir", "@DIR@"}, DamagedDatabase, 1, "数据库连接失败！", ""},
        ExitCase{"TreeDamagedSheet", {"tree", "--data-dir", "@DIR@"}, DamagedSheet, 1, kNotAWorkbook,
                 kTreeLineWithoutPath},
        ExitCase{"TreeNoSheet1", {"tree", "--data-dir", "@DIR@"}, NoSheet1, 1, kNoSheet1, kTreeLineWithoutPath},
        ExitCase{"TreeNoFileNameColumn", {"tree", "--data-dir", "@DIR@"}, NoFileNameColumn, 1, kNoFileName,
                 kTreeLineWithoutPath},
        ExitCase{"TreeOnlyAFolderColumn", {"tree", "--data-dir", "@DIR@"}, OnlyAFolderColumn, 1, kOnlyAFolder,
                 kTreeLineWithoutPath},
        ExitCase{"TreeNoFolder", {"tree", "--data-dir", "@DIR@/nowhere"}, Nothing, 1, "数据库连接失败！", ""},
        ExitCase{"CheckReadable", {"check", "--data-dir", "@DIR@"}, Nothing, 0, "",
                 "1 atlases: 0 with their file, 1 whose file is missing, 0 without a path"},
        ExitCase{"CheckNoDatabase", {"check", "--data-dir", "@DIR@"}, NoDatabase, 1, "数据库连接失败！", ""},
        ExitCase{"CheckDamagedDatabase", {"check", "--data-dir", "@DIR@"}, DamagedDatabase, 1, "数据库连接失败！", ""},
        ExitCase{"CheckDamagedSheet", {"check", "--data-dir", "@DIR@"}, DamagedSheet, 1, kNotAWorkbook,
                 kCheckLineWithoutPath},
        ExitCase{"CheckNoSheet1", {"check", "--data-dir", "@DIR@"}, NoSheet1, 1, kNoSheet1, kCheckLineWithoutPath},
        ExitCase{"CheckNoFileNameColumn", {"check", "--data-dir", "@DIR@"}, NoFileNameColumn, 1, kNoFileName,
                 kCheckLineWithoutPath},
        ExitCase{"FindReadable", {"find", "--data-dir", "@DIR@", "16G"}, Nothing, 0, "",
                 "16G101-1\t有文件\t@DIR@/present.pdf"},
        ExitCase{"FindDamagedSheet", {"find", "--data-dir", "@DIR@", "16G"}, DamagedSheet, 1, kNotAWorkbook,
                 kFindLineWithoutPath},
        ExitCase{"FindNoSheet1", {"find", "--data-dir", "@DIR@", "16G"}, NoSheet1, 1, kNoSheet1,
                 kFindLineWithoutPath},
        ExitCase{"FindOnlyAFolderColumn", {"find", "--data-dir", "@DIR@", "16G"}, OnlyAFolderColumn, 1,
                 kOnlyAFolder, kFindLineWithoutPath},
        ExitCase{"FindNoDatabase", {"find", "--data-dir", "@DIR@", "16G"}, NoDatabase, 1, "数据库连接失败！", ""},
        ExitCase{"TreeUsage", {"tree", "--data"}, Nothing, 2, "usage", ""},
        ExitCase{"CheckUsage", {"check", "--data-dir"}, Nothing, 2, "usage", ""}),
    [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmoor
