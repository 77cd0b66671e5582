/*
 * Builds catalogue folders for the tests. The category and atlas tables are written as TSV files
 * and passed to quillmoor-tool, which creates the struct.dll database. When path rows are given, a
 * Python script turns them into the 结构.xls path sheet. RecordPaths and DropRecordedPaths then
 * change the Filepath table of that database directly, opening it with the build's resource
 * password. DiagnosticCapture collects messages of the quillmoor.diagnostic category into a list
 * for as long as it lives, and kEdgeCaseTables is paired with ExpectedEdgeCaseTree, the tree dump
 * that catalogue should give.
 */
#include "tests/catalogue/CatalogueFixtures.h"

#include "tests/common/TestSupport.h"

#include "BuildConfig.h"
#include "data/SqliteDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace quillmoor::test {
namespace {

void WriteText(const QString& path, const std::string& text) {
  QFile file(path);
  // Truncate makes a second write replace the file. A failed ASSERT returns only from this helper.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(text.data(), static_cast<qint64>(text.size()));
}

void ExecInCatalogue(const QString& dir, const std::string& sql,
                     const std::vector<std::vector<std::string>>& rows) {
  SqliteDatabase database;
  ASSERT_TRUE(database.OpenWithKey((dir + "/struct.dll").toStdString(), build::kResourcePassword))
      << database.ErrorText();
  // Without rows the SQL runs as it stands; with rows their values are bound to the statement's
  // placeholders.
  ASSERT_TRUE(rows.empty() ? database.Exec(sql) : database.ExecWithValues(sql, rows)) << database.ErrorText();
}

void Run(const QString& program, const QStringList& args) {
  const ProcessResult result = runProcess(program, args);
  // A non-zero exit fails the test and shows the program's stderr.
  ASSERT_EQ(result.exitCode, 0) << program.toStdString() << ": " << result.err.toStdString();
}

// File-level state shared by every DiagnosticCapture, so only one capture at a time gives a
// coherent list and restores the right handler.
QStringList captured;
QtMessageHandler previousHandler = nullptr;

// Matching messages are kept and not passed on. Other messages go to the handler that was
// installed before, or are dropped if there was none.
void Capture(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (context.category && QLatin1String(context.category) == QLatin1String("quillmoor.diagnostic"))
    captured << message;
  else if (previousHandler)
    previousHandler(type, context, message);
}

}  // namespace

QString MakeCatalogueDir(const QString& name, const CatalogueTables& tables) {
  // One folder per call, removed when the test process ends: tests of the
  // same suite may run side by side in separate processes.
  static std::vector<std::unique_ptr<QTemporaryDir>> made;
  made.push_back(std::make_unique<QTemporaryDir>(fixtureDir() + "/catalogue-" + name + "-XXXXXX"));
  const QDir dir(made.back()->path());
  WriteText(dir.filePath("categories.tsv"), tables.categories);
  WriteText(dir.filePath("atlases.tsv"), tables.atlases);
  Run(programDir() + "/quillmoor-tool",
      {"create-catalogue", "--db", dir.filePath("struct.dll"), "--categories", dir.filePath("categories.tsv"),
       "--atlases", dir.filePath("atlases.tsv")});
  // paths is optional. Without it no path sheet is written, and only the database exists.
  if (tables.paths) WritePathSheet(dir.path(), *tables.paths);
  return dir.path();
}

void WritePathSheet(const QString& dir, const std::string& tsv, const QStringList& options) {
  QString paths = QString::fromStdString(tsv);
  // The placeholders are replaced before writing, so the script sees real paths. Any options are
  // added after the script's two file arguments.
  paths.replace("@ATLASES@", programDir() + "/atlases").replace("@DIR@", dir);
  WriteText(dir + "/paths.tsv", paths.toStdString());
  Run("/usr/bin/python3",
      QStringList{sourceDir() + "/tools/make-path-sheet.py", dir + "/paths.tsv", dir + "/结构.xls"} + options);
}

void RecordPaths(const QString& dir, const std::vector<std::pair<std::string, std::string>>& rows) {
  std::vector<std::vector<std::string>> values;
  for (const auto& [id, path] : rows)
    values.push_back({id, QString::fromStdString(path).replace("@DIR@", dir).toStdString()});
  ExecInCatalogue(dir, "INSERT INTO Filepath(id,path) VALUES (?, ?)", values);
}

void DropRecordedPaths(const QString& dir) { ExecInCatalogue(dir, "DROP TABLE Filepath", {}); }

DiagnosticCapture::DiagnosticCapture() {
  // The order matters: clear the previous capture, enable the category, then install the handler
  // while keeping the one it replaces.
  captured.clear();
  QLoggingCategory::setFilterRules(QStringLiteral("quillmoor.diagnostic=true"));
  previousHandler = qInstallMessageHandler(Capture);
}

DiagnosticCapture::~DiagnosticCapture() {
  // Restores the earlier handler and sets empty filter rules in place of the enabling one.
  qInstallMessageHandler(previousHandler);
  QLoggingCategory::setFilterRules(QString());
}

const QStringList& DiagnosticCapture::Messages() const { return captured; }

// The categories are listed out of id order (12 before 11), with atlases listed in reverse code
// order within category 1, a chain of categories 2→4→5→6, and an empty category 7. Atlas 105
// points at a file that does not exist, and 102–104 have no path row.
const CatalogueTables kEdgeCaseTables{
    "sublibid\tsublibname\tupsublibid\n"
    "1\t甲\t\n"
    "2\t二级\t1\n"
    "3\tB-三级\t2\n"
    "4\tA-三级\t2\n"
    "5\tL4-有图集\t4\n"
    "6\tL5-不显示\t5\n"
    "7\tC-空分类\t2\n"
    "10\t乙\t\n"
    "12\tY-二级\t10\n"
    "11\tX-二级\t10\n",
    "id\ttitle\tcode\tcode2\tClassID\n"
    "101\t第二\tA-2\t2\t1\n"
    "102\t第一\tA-1\t1\t1\n"
    "103\t第三\tB-1\t1\t2\n"
    "104\t第四\tC-1\t1\t3\n"
    "105\t第五\tD-1\t1\t5\n"
    "106\t第六\tE-1\t1\t6\n"
    "107\t第七\tF-1\t1\t12\n",
    "id\t图集所在文件夹\t文件名\n"
    "101\t/p\ta2.pdf\n"
    "105\t@DIR@\tmissing.pdf\n"
    "106\t/p\te1.pdf\n"
    "107\t/p\tf1.pdf\n"};

std::string ExpectedEdgeCaseTree(const QString& dir) {
  // One line per item, indented two spaces per level. C lines give name and id; A lines give code,
  // title, path (empty without a row) and id. Here [√] or [×] marks D-1 (which has a path) and C-1
  // (which has none). Category 6 and its atlas E-1 do not appear.
  return "C\t甲\t1\n"
         "  A\tA-1\t第一\t\t102\n"
         "  A\tA-2\t第二\t/p/a2.pdf\t101\n"
         "  C\t二级\t2\n"
         "    A\tB-1\t第三\t\t103\n"
         "    C\tA-三级\t4\n"
         "      C\tL4-有图集\t5\n"
         "        A\t[√]D-1\t第五\t" + dir.toStdString() + "/missing.pdf\t105\n"
         "    C\tB-三级\t3\n"
         "      A\t[×]C-1\t第四\t\t104\n"
         "    C\tC-空分类\t7\n"
         "C\t乙\t10\n"
         "  C\tY-二级\t12\n"
         "    A\tF-1\t第七\t/p/f1.pdf\t107\n"
         "  C\tX-二级\t11\n";
}

}  // namespace quillmoor::test
