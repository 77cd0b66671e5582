#pragma once
// A generated catalogue for the benchmarks: a keyed database of N atlases in
// categories over four levels (a few hundred by default), and a path sheet of
// N rows, made with the program's own tools as the sample data is.

#include <QList>
#include <QString>

namespace quillmoor::bench {

struct BenchCatalogueShape {
  int atlases = 0;
  int topCategories = 6;
  int childrenPerCategory = 4;  // at levels 2 and 3
  int childrenAtLastLevel = 3;  // level 4
};

// A shape whose categories grow with its atlases: one top category, with its
// 68 sub-categories, for about every 333 atlases, so that 2000 atlases sit in
// the default 414 categories and doubling the atlases doubles the categories.
BenchCatalogueShape ShapeGrowingWith(int atlases);

// Writes struct.dll and 结构.xls into `dir` (and the default atlas when one
// lies beside the benchmark). False, with `error` set, when a tool fails.
bool MakeBenchCatalogue(const QString& dir, const BenchCatalogueShape& shape, QString* error);

struct BenchAtlas {
  QString code;
  QString file;  // absolute
};

// Writes struct.dll and 结构.xls into `dir` for `atlases`, all in one
// category, each with its file, and the default atlas beside them.
bool MakeCatalogueOf(const QString& dir, const QList<BenchAtlas>& atlases, QString* error);

// How many categories the shape makes.
int CategoryCount(const BenchCatalogueShape& shape);

}  // namespace quillmoor::bench
