/*
 * Writes tab-separated tables of categories, atlases and file paths into a directory. It then
 * turns them into the catalogue database with quillmoor-tool and into the path sheet with a Python
 * script. A generated shape lays its categories out breadth-first over four levels and spreads the
 * atlases over all of them by id. MakeCatalogueOf writes the same three tables for given files,
 * all in one category. Either way the old database is removed and the default atlas copied in
 * before the two tools run, and the sheet is made only after the database step succeeded.
 */
#include "bench/BenchCatalogue.h"

#include "BuildConfig.h"
#include "catalogue/Edition.h"
#include "widgets/viewer/DocumentSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace quillmoor::bench {
namespace {

// Each external tool gets up to ten minutes before Run gives up and reports it as failed.
constexpr int kToolTimeoutMs = 10 * 60 * 1000;
// A double, so that ShapeGrowingWith divides without truncating: 2000 atlases give 6.006, rounded
// to 6 top categories.
constexpr double kAtlasesPerTopCategory = 333.0;

// One row of categories.tsv; ids run from 1 in the order Categories creates them.
struct Category {
  int id;
  int parent;  // 0: top
  int level;
};

// Builds the tree breadth-first: the top categories first, then, walking the growing list by
// index, children for each category of levels 1 to 3, so ids rise level by level. With the default
// shape that is 6 + 24 + 96 + 288 = 414 categories, 69 under each top category counting itself.
std::vector<Category> Categories(const BenchCatalogueShape& shape) {
  std::vector<Category> all;
  for (int i = 0; i < shape.topCategories; ++i) all.push_back({static_cast<int>(all.size()) + 1, 0, 1});
  for (std::size_t i = 0; i < all.size(); ++i) {
    // A copy, not a reference, because the push_back below can reallocate the vector.
    const Category parent = all[i];
    if (parent.level == 4) continue;
    const int children = parent.level == 3 ? shape.childrenAtLastLevel : shape.childrenPerCategory;
    for (int c = 0; c < children; ++c) all.push_back({static_cast<int>(all.size()) + 1, parent.id, parent.level + 1});
  }
  return all;
}

// A code-like string derived only from the id; for id 20 it gives 17G102-7 (10 + 20 % 13, 100 + 20
// / 7, 20 % 7 + 1).
QString AtlasCode(int id) { return QStringLiteral("%1G%2-%3").arg(10 + id % 13).arg(100 + id / 7 % 900).arg(id % 7 + 1); }

// True only when the file opened and the stream reports no error after the header and every row
// from `rows`; an existing file is truncated.
bool WriteTsv(const QString& path, const QString& header, const std::function<void(QTextStream&)>& rows) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QTextStream out(&file);
  out << header << '\n';
  rows(out);
  return out.status() == QTextStream::Ok;
}

// The titles of the sample table, so that the filter meets real Chinese
// titles; one stand-in title when the table is not there.
QStringList SampleTitles() {
  QStringList titles;
  QFile table(QStringLiteral(QUILLMOOR_SAMPLE_ATLAS_TABLE));
  if (table.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QTextStream in(&table);
    in.readLine();  // the header
    while (!in.atEnd()) {
      const QStringList fields = in.readLine().split('\t');
      if (fields.size() > 2) titles << fields[2];
    }
  }
  if (titles.isEmpty()) titles << QStringLiteral("混凝土结构施工图平面整体表示方法制图规则和构造详图");
  return titles;
}

bool WriteTables(const QString& dir, const BenchCatalogueShape& shape) {
  const std::vector<Category> categories = Categories(shape);
  const QStringList titles = SampleTitles();
  // Atlas ids map onto category positions modulo the count, so atlases land in categories of every
  // level, not only the leaves; with 414 categories atlas 415 goes to category 2.
  const auto categoryOf = [&](int atlas) { return categories[static_cast<std::size_t>(atlas) % categories.size()].id; };
  return WriteTsv(dir + "/categories.tsv", "sublibid\tsublibname\tupsublibid",
                  [&](QTextStream& out) {
                    // The parent column stays empty for top categories, whose parent is 0.
                    for (const Category& c : categories)
                      out << c.id << "\t第" << c.level << "级分类" << c.id << '\t'
                          << (c.parent ? QString::number(c.parent) : QString()) << '\n';
                  }) &&
         WriteTsv(dir + "/atlases.tsv", "id\ttitle\tcode\tcode2\tClassID", [&](QTextStream& out) {
           // Titles cycle through the sample titles by id, each with the volume number appended,
           // so no two titles are equal.
           for (int id = 1; id <= shape.atlases; ++id)
             out << id << '\t' << titles[id % titles.size()] << "（第" << id << "册）\t"
                 << AtlasCode(id) << '\t' << id << '\t' << categoryOf(id) << '\n';
         }) &&
         // The sheet lists the atlases in the reverse order of their ids.
         WriteTsv(dir + "/paths.tsv", "id\t图集所在文件夹\t文件名", [&](QTextStream& out) {
           for (int id = shape.atlases; id >= 1; --id)
             out << id << "\t/srv/atlases/" << categoryOf(id) << '\t' << AtlasCode(id) << ".pdf\n";
         });
}

// Succeeds only when the program ends within the timeout, normally and with exit code 0; otherwise
// `error` gets the program name and whatever the process wrote to stderr.
bool Run(const QString& program, const QStringList& args, QString* error) {
  QProcess process;
  process.start(program, args);
  if (process.waitForFinished(kToolTimeoutMs) && process.exitStatus() == QProcess::NormalExit &&
      process.exitCode() == 0)
    return true;
  *error = program + ": " + QString::fromLocal8Bit(process.readAllStandardError());
  return false;
}

}  // namespace

BenchCatalogueShape ShapeGrowingWith(int atlases) {
  BenchCatalogueShape shape;
  shape.atlases = atlases;
  // At least one top category even for few atlases: 100 atlases give 0.3, rounded to 0, raised to
  // 1.
  shape.topCategories = std::max(1, static_cast<int>(std::lround(atlases / kAtlasesPerTopCategory)));
  return shape;
}

// Builds the whole category list just to count it.
int CategoryCount(const BenchCatalogueShape& shape) { return static_cast<int>(Categories(shape).size()); }

namespace {

// The database and the sheet from the tables just written into `dir`.
bool MakeFromTables(const QString& dir, QString* error) {
  // The file names of the database and the sheet come from the build's edition, so the benchmark
  // writes the files this build reads.
  const EditionFiles files = EditionFilesFor(BuildEditionLabel());
  const QString database = dir + "/" + QString::fromStdString(files.databaseFile);
  const QString sheet = dir + "/" + QString::fromStdString(files.pathSheetFile);
  // Removed first so that create-catalogue starts with no database in place.
  QFile::remove(database);
  const QString programDir = QCoreApplication::applicationDirPath();
  // The copy's result is ignored: a missing default atlas does not stop the catalogue from being
  // made.
  QFile::copy(programDir + "/" + kDefaultAtlasName, dir + "/" + kDefaultAtlasName);
  // The && runs the sheet script only after the database was created; `error` holds the message of
  // whichever step failed.
  return Run(programDir + "/quillmoor-tool",
             {"create-catalogue", "--db", database, "--categories", dir + "/categories.tsv", "--atlases",
              dir + "/atlases.tsv"},
             error) &&
         Run("/usr/bin/python3",
             {QString::fromLatin1(build::kSourceDir) + "/tools/make-path-sheet.py", dir + "/paths.tsv", sheet},
             error);
}

}  // namespace

bool MakeBenchCatalogue(const QString& dir, const BenchCatalogueShape& shape, QString* error) {
  if (!WriteTables(dir, shape)) {
    *error = QStringLiteral("cannot write the tables into ") + dir;
    return false;
  }
  return MakeFromTables(dir, error);
}

bool MakeCatalogueOf(const QString& dir, const QList<BenchAtlas>& atlases, QString* error) {
  // One category, id 1 with no parent; atlas i gets id i + 1, its code as both code and title
  // suffix, and ClassID 1.
  const bool written =
      WriteTsv(dir + "/categories.tsv", "sublibid\tsublibname\tupsublibid",
               [](QTextStream& out) { out << "1\t结构\t\n"; }) &&
      WriteTsv(dir + "/atlases.tsv", "id\ttitle\tcode\tcode2\tClassID",
               [&](QTextStream& out) {
                 for (qsizetype i = 0; i < atlases.size(); ++i)
                   out << i + 1 << "\t图集" << atlases[i].code << '\t' << atlases[i].code << '\t' << i + 1 << "\t1\n";
               }) &&
      WriteTsv(dir + "/paths.tsv", "id\t图集所在文件夹\t文件名", [&](QTextStream& out) {
        for (qsizetype i = 0; i < atlases.size(); ++i) {
          const QFileInfo file(atlases[i].file);
          // The folder and file-name columns come from splitting the file's absolute path.
          out << i + 1 << '\t' << file.absolutePath() << '\t' << file.fileName() << '\n';
        }
      });
  if (!written) {
    *error = QStringLiteral("cannot write the tables into ") + dir;
    return false;
  }
  return MakeFromTables(dir, error);
}

}  // namespace quillmoor::bench
