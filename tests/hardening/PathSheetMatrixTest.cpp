// The atlas path sheet 结构.xls in every bad state a data directory can hold
// it: the program starts with the whole catalogue, each atlas shows the file
// the sheet gives it (or none, marked "[×]"), selecting and opening give
// their hints, and nothing is written.

#include "tests/common/MainWindowFixture.h"
#include "tests/hardening/AtlasChecks.h"
#include "tests/hardening/CaseTimeLimit.h"
#include "tests/hardening/DamagedBytes.h"
#include "tests/hardening/DirectorySnapshot.h"
#include "tests/hardening/HardeningData.h"
#include "tests/hardening/ProgramWindow.h"
#include "tests/viewer/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <ostream>

namespace quillmoor {
namespace {

using test::ReplacePathSheet;
using test::SampleAtlasFile;

// The files the sheet gives atlases 1 and 2 (empty: none); `made` false when
// the case could not be set up.
struct SheetPaths {
  // The full path the sheet gives atlas 1. Empty means the sheet gives it none, and its tree line
  // is marked [×].
  QString atlas1;
  QString atlas2;
  // Set false through Unless when setup fails, which stops the case at ASSERT_TRUE before the
  // program starts.
  bool made = true;
};

QString SheetOf(const QString& dir) { return dir + "/结构.xls"; }

// Attaches a setup result to the expected paths. With no paths given, both atlases are expected
// without a file, as for any sheet the program cannot use.
SheetPaths Unless(bool made, SheetPaths paths = {}) {
  paths.made = made;
  return paths;
}

// The sound sheet written with make-path-sheet.py options.
template <const char* option, const char* value>
SheetPaths Written(const QString& dir) {
  // The option goes to the sheet writer as a flag and its value, e.g. --ids text. The rows stay
  // the sound ones, so atlas 1 gets its sample file and atlas 2 gets nothing.
  return Unless(ReplacePathSheet(dir, test::kSoundSheet, {option, value}), {SampleAtlasFile("16G101-2"), {}});
}

// MakeDataDir already wrote the sound sheet, so nothing is changed.
SheetPaths Sound(const QString&) { return {SampleAtlasFile("16G101-2"), {}}; }

SheetPaths Missing(const QString& dir) { return Unless(QFile::remove(SheetOf(dir))); }

// Something that is no file in the sheet's place.
template <bool (*make)(const QString& path)>
SheetPaths InPlace(const QString& dir) {
  // Short-circuits: if removal fails, nothing is put in place and the case is reported as not
  // made.
  return Unless(QFile::remove(SheetOf(dir)) && make(SheetOf(dir)));
}

SheetPaths EmptyFile(const QString& dir) { return Unless(test::WriteBytes(SheetOf(dir), {})); }

SheetPaths CutInHalf(const QString& dir) {
  const QByteArray whole = test::ReadFileBytes(SheetOf(dir));
  return Unless(test::WriteBytes(SheetOf(dir), whole.left(whole.size() / 2)));
}

SheetPaths RandomBytes(const QString& dir) {
  // Random bytes of the sound sheet's own length, seeded with 7 so every run sees the same
  // content.
  return Unless(test::WriteBytes(SheetOf(dir), test::RandomBytes(test::ReadFileBytes(SheetOf(dir)).size(), 7)));
}

SheetPaths ZeroSheets(const QString& dir) {
  return Unless(ReplacePathSheet(dir, test::kSoundSheet, {"--zero-sheets"}));
}

SheetPaths NoFileNameColumn(const QString& dir) {
  return Unless(ReplacePathSheet(dir, "id\t图集所在文件夹\n1\t@ATLASES@\n"));
}

SheetPaths NoIdColumn(const QString& dir) {
  return Unless(ReplacePathSheet(dir, "编号\t图集所在文件夹\t文件名\n1\t@ATLASES@\t16G101-2.pdf\n"));
}

// Atlas 2 halfway down, atlas 1 on the last of 10,000 rows.
SheetPaths TenThousandRows(const QString& dir) {
  std::string sheet = "id\t图集所在文件夹\t文件名\n";
  for (int row = 0; row < 10000; ++row) {
    // Row 5000 holds id 2 and row 9999 holds id 1. Every other id runs from 100 up, so none
    // collides with the catalogue's ids 1 and 2.
    const std::string id = row == 5000 ? "2" : row == 9999 ? "1" : std::to_string(100 + row);
    // Only id 1 points at a real file. Atlas 2 is expected at dir/none-2.pdf, which names nothing,
    // so its hints report a missing file.
    sheet += id + (id == "1" ? "\t@ATLASES@\t16G101-2.pdf\n" : "\t@DIR@\tnone-" + id + ".pdf\n");
  }
  return Unless(ReplacePathSheet(dir, sheet), {SampleAtlasFile("16G101-2"), dir + "/none-2.pdf"});
}

// The first row of an id counts.
SheetPaths DuplicateIds(const QString& dir) {
  // Only the first row of each id is expected to count: atlas 1 keeps 16G101-2 and atlas 2 keeps
  // first.pdf.
  return Unless(ReplacePathSheet(dir,
                                 "id\t图集所在文件夹\t文件名\n"
                                 "1\t@ATLASES@\t16G101-2.pdf\n"
                                 "2\t@DIR@\tfirst.pdf\n"
                                 "1\t@DIR@\tsecond.pdf\n"
                                 "2\t@ATLASES@\t16G101-3.pdf\n"),
                {SampleAtlasFile("16G101-2"), dir + "/first.pdf"});
}

// Ids that are no number are text cells that match no atlas.
SheetPaths NonNumericIds(const QString& dir) {
  // None of the first four rows (a Chinese numeral, a suffixed number, an SQL-like text, an empty
  // cell) may match id 1 or 2. So atlas 1 takes the last row and atlas 2 gets no file.
  return Unless(ReplacePathSheet(dir,
                                 "id\t图集所在文件夹\t文件名\n"
                                 "一\t@DIR@\ta.pdf\n"
                                 "2a\t@DIR@\tb.pdf\n"
                                 "1 or 1=1\t@DIR@\tc.pdf\n"
                                 "\t@DIR@\td.pdf\n"
                                 "1\t@ATLASES@\t16G101-2.pdf\n"),
                {SampleAtlasFile("16G101-2"), {}});
}

// An atlas in a folder 3,000 characters deep, which opens, and a path of
// 6,000 characters that names nothing; both shown whole.
SheetPaths VeryLongPaths(const QString& dir) {
  QString folder = dir;
  // Each level adds "/", 199 letters and 层, which is 201 characters, so 15 levels give 3,015
  // characters below dir.
  for (int level = 0; level < 15; ++level) folder += "/" + QString(199, QChar(u'a' + level)) + "层";
  QString missing = dir;
  // Each level adds "/" and 199 letters, so 30 levels give 6,000 characters. This folder is never
  // created.
  for (int level = 0; level < 30; ++level) missing += "/" + QString(199, QChar(u'z' - level));
  // Each step short-circuits, so a failed mkpath, copy or sheet write marks the case as not made.
  const bool made = QDir().mkpath(folder) && QFile::copy(SampleAtlasFile("16G101-2"), folder + "/16G101-2.pdf") &&
                    ReplacePathSheet(dir, "id\t图集所在文件夹\t文件名\n1\t" + folder.toStdString() +
                                              "\t16G101-2.pdf\n2\t" + missing.toStdString() + "\t图集.pdf\n");
  return Unless(made, {folder + "/16G101-2.pdf", missing + "/图集.pdf"});
}

// Options and values for Written, kept as named constexpr arrays because a const char* template
// argument must point to an object with static storage.
constexpr char kSheetName[] = "--sheet-name";
constexpr char kOtherName[] = "路径";
constexpr char kExtraSheet[] = "--extra-sheet";
constexpr char kNotes[] = "说明";
constexpr char kIds[] = "--ids";
constexpr char kText[] = "text";
constexpr char kFloat[] = "float";
constexpr char kFormula[] = "--formula";
constexpr char kSum[] = "1+2";

// The sound rows written under a sheet named 路径, so no sheet is called Sheet1.
SheetPaths NoSheet1(const QString& dir) {
  return Unless(ReplacePathSheet(dir, test::kSoundSheet, {kSheetName, kOtherName}));
}

struct PathSheetCase {
  const char* name;
  SheetPaths (*make)(const QString& dir);  // on a sound data directory
  // The time limit handed to CaseTimeLimit for this case. Only TenThousandRows gets the large
  // limit.
  std::chrono::seconds limit = test::kUsualCaseLimit;
  // Picks the expected status line: the unreadable-sheet message instead of the ready hint.
  bool unreadable = false;  // a sheet file that is there but cannot be used (read, Sheet1, columns)
};

void PrintTo(const PathSheetCase& c, std::ostream* out) { *out << c.name; }

class PathSheet : public testing::TestWithParam<PathSheetCase> {};

TEST_P(PathSheet, CatalogueShowsWhatTheSheetGivesAndNothingIsWritten) {
  const PathSheetCase& c = GetParam();
  const test::CaseTimeLimit limit(c.name, c.limit);
  // Every case starts from a sound data directory and then changes only its sheet.
  const QString dir = test::MakeDataDir(QString::fromLatin1(c.name), test::kSoundSheet);
  const SheetPaths paths = c.make(dir);
  ASSERT_TRUE(paths.made);
  // The snapshot is taken after setup, so only what the program does counts as a change.
  const test::DirectorySnapshot before = test::DirectorySnapshot::Take(dir);
  {
    test::ProgramWindow program(dir);
    ASSERT_TRUE(program.running()) << program.error().toStdString();
    // Every case shows all three categories and both atlases; only the file columns differ.
    EXPECT_EQ(program.catalogueText(), test::ExpectedTree(paths.atlas1, paths.atlas2));
    EXPECT_EQ(program.status(), c.unreadable ? "图集路径表无法读取，详情见设置" : test::kStartStatus);
    // Atlas 1 is opened first. So when atlas 2 has no file, the viewer must keep whatever atlas 1
    // opened.
    test::ExpectAtlasSelectAndOpen(program, QStringLiteral("1"), paths.atlas1);
    test::ExpectAtlasSelectAndOpen(program, QStringLiteral("2"), paths.atlas2);
  }
  EXPECT_EQ(test::DirectorySnapshot::Take(dir).ChangesSince(before), "");
}

// Cases that give no limit or flag use the usual limit and expect the ready status. That includes
// Missing, NamedPipe and Directory, where no usable sheet exists.
INSTANTIATE_TEST_SUITE_P(
    Matrix, PathSheet,
    testing::Values(PathSheetCase{"Sound", Sound},
                    PathSheetCase{"Missing", Missing},
                    PathSheetCase{"NamedPipe", InPlace<test::MakeNamedPipe>},
                    PathSheetCase{"Directory", InPlace<test::MakeDirectory>},
                    PathSheetCase{"EmptyFile", EmptyFile, test::kUsualCaseLimit, true},
                    PathSheetCase{"CutInHalf", CutInHalf, test::kUsualCaseLimit, true},
                    PathSheetCase{"RandomBytes", RandomBytes, test::kUsualCaseLimit, true},
                    PathSheetCase{"NoSheetNamedSheet1", NoSheet1, test::kUsualCaseLimit, true},
                    PathSheetCase{"OtherSheetsFirst", Written<kExtraSheet, kNotes>},
                    PathSheetCase{"NoSheetsAtAll", ZeroSheets, test::kUsualCaseLimit, true},
                    PathSheetCase{"NoFileNameColumn", NoFileNameColumn, test::kUsualCaseLimit, true},
                    PathSheetCase{"NoIdColumn", NoIdColumn, test::kUsualCaseLimit, true},
                    PathSheetCase{"TenThousandRows", TenThousandRows, test::kLargeCaseLimit},
                    PathSheetCase{"DuplicateIds", DuplicateIds},
                    PathSheetCase{"NonNumericIds", NonNumericIds},
                    PathSheetCase{"IdsStoredAsText", Written<kIds, kText>},
                    PathSheetCase{"IdsStoredAsFloats", Written<kIds, kFloat>},
                    PathSheetCase{"FormulaCells", Written<kFormula, kSum>},
                    PathSheetCase{"VeryLongPaths", VeryLongPaths}),
    [](const testing::TestParamInfo<PathSheetCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmoor
