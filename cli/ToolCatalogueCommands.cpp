// Catalogue commands: build a keyed catalogue database from TSV files, and
// print one back.

#include "cli/ToolCommands.h"

#include "BuildConfig.h"
#include "catalogue/Edition.h"
#include "data/SqliteDatabase.h"
#include "data/SqliteStatement.h"
#include "cli/TsvTable.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillmoor::tool {

namespace {

using Rows = std::vector<std::vector<std::string>>;
using Options = std::map<std::string, std::string>;

// What a column may hold: Text is never checked, Id must be a non-empty run of ASCII digits, and
// IdOrEmpty also accepts the empty string.
enum class Content { Text, Id, IdOrEmpty };

// A column the program reads, its SQL type and what it may hold. Ids go into
// the program's SQL unquoted, so they must be digits.
struct Column {
  std::string name;
  std::string sqlType;
  Content content;
};
using TableShape = std::vector<Column>;

// Column order matters: ReadRows checks the value at index c against column c, and InsertRows
// binds the values in the same order as its column list.
const TableShape kCategoryShape{{"sublibid", "INTEGER", Content::Id},
                                {"sublibname", "TEXT", Content::Text},
                                {"upsublibid", "INTEGER", Content::IdOrEmpty}};  // empty: top
// code2 is declared NUMERIC but checked as Text, so the TSV may put any value in it.
const TableShape kAtlasShape{{"id", "INTEGER", Content::Id},
                             {"title", "TEXT", Content::Text},
                             {"code", "TEXT", Content::Text},
                             {"code2", "NUMERIC", Content::Text},
                             {"ClassID", "INTEGER", Content::Id}};
// Filepath is created with this shape, but create-catalogue inserts no rows into it.
const TableShape kPathShape{{"id", "INTEGER", Content::Id}, {"path", "TEXT", Content::Text}};

std::vector<std::string> Names(const TableShape& shape) {
  std::vector<std::string> names;
  for (const Column& column : shape) names.push_back(column.name);
  return names;
}

// Prints the reason with the tool's prefix and returns the status. The default of 1 is for failed
// work; callers pass kUsageError for bad arguments.
int Fail(const std::string& reason, int status = 1) {
  std::fprintf(stderr, "quillmoor-tool: %s\n", reason.c_str());
  return status;
}

// "--name value" pairs. Nothing, with `error` set, for an unknown name, a name
// without value, or a missing required one.
std::optional<Options> ParseOptions(const QStringList& args, const std::set<std::string>& required,
                                    const std::set<std::string>& optional, std::string& error) {
  Options options;
  // Arguments are taken in pairs. A later repeat of a name overwrites the earlier value.
  for (qsizetype i = 0; i < args.size(); i += 2) {
    const std::string name = args[i].toStdString();
    // Only a leading "--" makes a key. Anything else becomes the empty key, which no caller lists,
    // so a bare "db" is reported as unknown option 'db'.
    const std::string key = name.rfind("--", 0) == 0 ? name.substr(2) : std::string();
    if (!required.count(key) && !optional.count(key)) {
      error = "unknown option '" + name + "'";
      return std::nullopt;
    }
    // Example: "--db x --edition" has three arguments. At i = 2, i + 1 is 3, so --edition is
    // reported as needing a value.
    if (i + 1 >= args.size()) {
      error = "option " + name + " needs a value";
      return std::nullopt;
    }
    options[key] = args[i + 1].toStdString();
  }
  for (const std::string& name : required) {
    if (!options.count(name)) {
      error = "option --" + name + " is required";
      return std::nullopt;
    }
  }
  return options;
}

// The tables of the edition named by --edition, or of this build's edition.
std::optional<EditionFiles> EditionOf(const Options& options, std::string& error) {
  const auto given = options.find("edition");
  const std::string name = given == options.end() ? std::string(build::kEdition) : given->second;
  EditionFiles files = EditionFilesFor(EditionLabelForName(name));
  // An empty atlasTable is taken as the sign that the name matched no edition.
  if (files.atlasTable.empty()) {
    error = "unknown edition '" + name + "' (structure or architecture)";
    return std::nullopt;
  }
  return files;
}

bool Holds(const std::string& value, Content content) {
  if (content == Content::Text || (content == Content::IdOrEmpty && value.empty())) return true;
  // Example: "42" holds for Id, while "", "-3" and "4.0" do not. ReadRows reports each of them as
  // not a number.
  return !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
}

// The rows of a TSV file for `shape`, their ids checked.
std::optional<Rows> ReadRows(const std::string& path, const TableShape& shape, std::string& error) {
  std::optional<TsvTable> table = ReadTsv(path, error);
  std::optional<Rows> rows;
  if (table) rows = SelectColumns(*table, Names(shape), error);
  // Also reached when ReadTsv fails, since rows then stays empty. Either failure gets the path put
  // in front of its reason.
  if (!rows) {
    error = path + ": " + error;
    return std::nullopt;
  }
  for (std::size_t r = 0; r < rows->size(); ++r) {
    for (std::size_t c = 0; c < shape.size(); ++c) {
      if (Holds((*rows)[r][c], shape[c].content)) continue;
      // r + 1 numbers the selected rows from 1. The first bad value ends the check.
      error = path + ": data row " + std::to_string(r + 1) + ": " + shape[c].name +
              " is not a number: '" + (*rows)[r][c] + "'";
      return std::nullopt;
    }
  }
  return rows;
}

std::string Joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string text;
  // A separator goes in only once text is non-empty, so {"a", "b", "c"} with ", " gives "a, b, c".
  // An empty first part would also drop the separator before the next one.
  for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
  return text;
}

bool CreateTable(SqliteDatabase& database, const std::string& table, const TableShape& shape) {
  std::vector<std::string> definitions;
  for (const Column& column : shape) definitions.push_back(column.name + " " + column.sqlType);
  // Table and column names are pasted into the SQL unquoted; only the row values of InsertRows go
  // through placeholders.
  return database.Exec("CREATE TABLE " + table + "(" + Joined(definitions, ", ") + ")");
}

bool InsertRows(SqliteDatabase& database, const std::string& table, const TableShape& shape,
                const Rows& rows) {
  // One "?" per column, e.g. "?,?,?" for the three category columns. Every row of `rows` is bound
  // to them.
  const std::vector<std::string> placeholders(shape.size(), "?");
  return database.ExecWithValues("INSERT INTO " + table + "(" + Joined(Names(shape), ",") +
                                     ") VALUES (" + Joined(placeholders, ",") + ")",
                                 rows);
}

// The program reads atlases by category in code2 order and categories by
// parent, once per category at every start: indexes keep each query from
// reading the whole table.
bool CreateLookupIndexes(SqliteDatabase& database, const EditionFiles& edition) {
  return database.Exec("CREATE INDEX " + edition.atlasTable + "_by_category ON " + edition.atlasTable +
                       "(ClassID, code2)") &&
         database.Exec("CREATE INDEX " + edition.categoryTable + "_by_parent ON " + edition.categoryTable +
                       "(upsublibid)");
}

// Writes the three tables in one transaction; the reason on failure.
std::optional<std::string> WriteCatalogue(const std::string& path, const EditionFiles& edition,
                                          const Rows& categories, const Rows& atlases) {
  SqliteDatabase database;
  // The && chain stops at the first step that fails, so COMMIT runs only when every table, row and
  // index was written. No ROLLBACK is issued; the caller deletes the file instead.
  const bool written =
      database.OpenWithKey(path, true, build::kResourcePassword) && database.Exec("BEGIN") &&
      CreateTable(database, edition.categoryTable, kCategoryShape) &&
      CreateTable(database, edition.atlasTable, kAtlasShape) &&
      CreateTable(database, "Filepath", kPathShape) &&
      InsertRows(database, edition.categoryTable, kCategoryShape, categories) &&
      InsertRows(database, edition.atlasTable, kAtlasShape, atlases) &&
      CreateLookupIndexes(database, edition) && database.Exec("COMMIT");
  if (written) return std::nullopt;
  return "cannot write " + path + ": " + database.ErrorText();
}

int CreateCatalogue(const QStringList& args) {
  std::string error;
  const std::optional<Options> options =
      ParseOptions(args, {"db", "categories", "atlases"}, {"edition"}, error);
  // Option and edition errors return kUsageError so the dispatcher adds the usage line. Input and
  // write errors below return 1.
  if (!options) return Fail(error, kUsageError);
  const std::optional<EditionFiles> edition = EditionOf(*options, error);
  if (!edition) return Fail(error, kUsageError);
  // Both TSV files are read and checked before the database path is looked at, so bad input never
  // leaves a file behind.
  const std::optional<Rows> categories = ReadRows(options->at("categories"), kCategoryShape, error);
  if (!categories) return Fail(error);
  const std::optional<Rows> atlases = ReadRows(options->at("atlases"), kAtlasShape, error);
  if (!atlases) return Fail(error);
  const std::string& path = options->at("db");
  std::error_code ignored;
  // An error from exists is ignored and counts as absence, so the write is still tried.
  if (std::filesystem::exists(path, ignored))
    return Fail(path + " already exists; not overwriting it (remove it first)");
  const std::optional<std::string> failure = WriteCatalogue(path, *edition, *categories, *atlases);
  if (failure) {
    // The path did not exist before WriteCatalogue ran, so whatever is there now was made by this
    // run.
    std::filesystem::remove(path, ignored);  // ours, half-written
    return Fail(*failure);
  }
  return 0;
}

// Appends every row of `sql` to `lines` as `kind` and its values, tab-separated.
bool AppendRows(SqliteStatement& statement, const std::string& kind, const std::string& sql,
                std::string& lines) {
  TextGrid grid;
  int rowCount = 0;
  // Grid rows and columns are counted from 1. The loop starts at row 2, so the grid's first row is
  // never printed.
  if (!statement.QueryToGrid(sql, grid, &rowCount)) return false;
  for (int r = 2; r <= rowCount; ++r) {
    lines += kind;
    // Example: a category with id 5, name Walls and an empty parent becomes
    // "category\t5\tWalls\t".
    for (int c = 1; c <= grid.ColumnCount(); ++c) lines += "\t" + grid[r][c];
    lines += "\n";
  }
  return true;
}

std::string SelectAll(const TableShape& shape, const std::string& table) {
  return "select " + Joined(Names(shape), ",") + " from " + table;
}

int Dump(const QStringList& args) {
  std::string error;
  const std::optional<Options> options = ParseOptions(args, {"db"}, {"edition"}, error);
  if (!options) return Fail(error, kUsageError);
  const std::optional<EditionFiles> edition = EditionOf(*options, error);
  if (!edition) return Fail(error, kUsageError);
  SqliteDatabase database;
  SqliteStatement statement;
  const std::string& path = options->at("db");
  std::string lines;
  // Output is gathered in `lines` and printed only when both tables were read, so a failure leaves
  // standard output empty. Categories always come before atlases.
  const bool read =
      database.OpenWithKey(path, build::kResourcePassword) && statement.BindDatabase(database) &&
      AppendRows(statement, "category", SelectAll(kCategoryShape, edition->categoryTable), lines) &&
      AppendRows(statement, "atlas", SelectAll(kAtlasShape, edition->atlasTable), lines);
  if (!read) return Fail("cannot read " + path + ": " + database.ErrorText());
  std::fputs(lines.c_str(), stdout);
  return 0;
}

}  // namespace

std::vector<ToolCommand> catalogueCommands() {
  return {
      {"create-catalogue",
       "--db FILE --categories CATEGORIES.tsv --atlases ATLASES.tsv [--edition "
       "structure|architecture]",
       "make a keyed catalogue database from a table of categories and a table of atlases", CreateCatalogue},
      {"dump", "--db FILE [--edition structure|architecture]",
       "print the categories and atlases of a catalogue database, one per line", Dump},
  };
}

}  // namespace quillmoor::tool
