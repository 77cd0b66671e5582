#pragma once
// Data directories for the catalogue tests, made at test time with the
// project's own tools: a keyed catalogue from TSV tables (quillmoor-tool
// create-catalogue) and a path sheet (tools/make-path-sheet.py).

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillmoor::test {

struct CatalogueTables {
  std::string categories;            // TSV: sublibid, sublibname, upsublibid
  std::string atlases;               // TSV: id, title, code, code2, ClassID
  std::optional<std::string> paths;  // TSV: id, 图集所在文件夹, 文件名; none: no sheet
};

// A catalogue of edge cases: top categories in the database's order, level 2
// as well (Y before X), levels 3 and 4 by name, a fifth level that must not
// show, an empty category, atlases with and without a path at levels 1 to 4.
extern const CatalogueTables kEdgeCaseTables;
// Its tree as CatalogueTreeText prints it, made in `dir`.
std::string ExpectedEdgeCaseTree(const QString& dir);

// A fresh directory "catalogue-<name>-XXXXXX" in the fixture folder, kept
// until the test process ends, holding
// struct.dll and, when paths are given, 结构.xls. "@ATLASES@" in the paths
// stands for the built sample atlases' folder, "@DIR@" for this directory.
QString MakeCatalogueDir(const QString& name, const CatalogueTables& tables);

// Writes the path sheet 结构.xls of `dir` anew from TSV rows (see
// kEdgeCaseTables.paths), with make-path-sheet.py `options`.
void WritePathSheet(const QString& dir, const std::string& tsv, const QStringList& options = {});

// Rows (id, path) put into table Filepath of the catalogue in `dir`, as the
// path editor records them; "@DIR@" in a path stands for `dir`.
void RecordPaths(const QString& dir, const std::vector<std::pair<std::string, std::string>>& rows);
// Drops table Filepath, as in a catalogue made before the path editor.
void DropRecordedPaths(const QString& dir);

// Collects what reaches the diagnostic logging category while it lives,
// switched on for the time.
class DiagnosticCapture {
 public:
  DiagnosticCapture();
  ~DiagnosticCapture();
  DiagnosticCapture(const DiagnosticCapture&) = delete;
  DiagnosticCapture& operator=(const DiagnosticCapture&) = delete;

  const QStringList& Messages() const;
};

}  // namespace quillmoor::test
