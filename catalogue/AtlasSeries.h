#pragma once
// The edition series an atlas code names. Atlases are revised under the same
// series with a new year: "11G101-1", "16G101-1" and "22G101-1" are three
// editions of "G101-1". The code itself says so: two digits of the year, then
// the series, which begins with letters and a digit and holds only letters,
// digits and single hyphens ("10SG813", "16G362"). Other codes ("S0-2020",
// "20G.32") name no series.

#include <QString>

#include <optional>
#include <string>

namespace quillmoor {

struct AtlasSeriesCode {
  int year = 0;        // four digits: 50 to 99 are 19xx, 00 to 49 are 20xx
  std::string series;  // in upper case, as "G101-1"
};

// The year and series of `code`, read the way people type it: full-width
// letters and digits, either case and spaces anywhere are all the same code.
// Nothing when the code names no series.
std::optional<AtlasSeriesCode> ParseAtlasSeries(const QString& code);

}  // namespace quillmoor
