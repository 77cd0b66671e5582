// Reading the series and year from atlas codes: every code of the sample
// atlas list, the ways people type codes, and codes that name no series.

#include "catalogue/AtlasSeries.h"

#include <gtest/gtest.h>

#include <QString>

#include <optional>
#include <string>

namespace quillmoor {
namespace {

// A year of 0 means parsing must fail; the series is then not checked.
struct SeriesCase {
  const char* code;
  int year;            // 0: no series
  const char* series;  // ignored without one
};

// When no series is expected, the failure message shows what the parser wrongly produced. The
// cases show two-digit years 00–49 read as 20xx and 50–99 as 19xx, for example 49J101 → 2049 and
// 50J101 → 1950.
void ExpectSeries(const SeriesCase& c) {
  const std::optional<AtlasSeriesCode> parsed = ParseAtlasSeries(QString::fromUtf8(c.code));
  if (c.year == 0) {
    EXPECT_FALSE(parsed) << c.code << " gave " << (parsed ? parsed->series : std::string());
    return;
  }
  ASSERT_TRUE(parsed) << c.code;
  EXPECT_EQ(parsed->year, c.year) << c.code;
  EXPECT_EQ(parsed->series, c.series) << c.code;
}

// In each sample code, the series is the code without its two leading year digits, e.g. 16G101-1 →
// 2016, G101-1.
TEST(AtlasSeries, EveryCodeOfTheSampleAtlasList) {
  const SeriesCase cases[] = {
      {"16G101-1", 2016, "G101-1"}, {"16G101-2", 2016, "G101-2"}, {"16G101-3", 2016, "G101-3"},
      {"22G101-1", 2022, "G101-1"}, {"22G101-2", 2022, "G101-2"}, {"22G101-3", 2022, "G101-3"},
      {"18G901-1", 2018, "G901-1"}, {"18G901-2", 2018, "G901-2"}, {"18G901-3", 2018, "G901-3"},
      {"12G614-1", 2012, "G614-1"}, {"15G107-1", 2015, "G107-1"}, {"15G310-1", 2015, "G310-1"},
      {"15G310-2", 2015, "G310-2"}, {"15G366-1", 2015, "G366-1"}, {"15G367-1", 2015, "G367-1"},
      {"11G329-1", 2011, "G329-1"}, {"11G329-2", 2011, "G329-2"}, {"11G329-3", 2011, "G329-3"},
      {"16G519", 2016, "G519"},     {"16G362", 2016, "G362"},     {"13G311-1", 2013, "G311-1"},
  };
  for (const SeriesCase& c : cases) ExpectSeries(c);
}

// Full-width forms, lower case, surrounding whitespace and an inner ideographic space all give the
// same year and series. Letter prefixes longer than one, such as SG, are kept whole.
TEST(AtlasSeries, FullWidthFormsCaseAndSpacesReadAsTheSameCode) {
  const SeriesCase cases[] = {
      {"１６Ｇ１０１－１", 2016, "G101-1"},
      {"16g101-1", 2016, "G101-1"},
      {" 16G101-1 ", 2016, "G101-1"},
      {"\t22G101-1\n", 2022, "G101-1"},
      {"16G101\u3000-1", 2016, "G101-1"},  // an ideographic space inside
      {"１６ｇ１０１－１", 2016, "G101-1"},
      {"10SG813", 2010, "SG813"},
      {"10sg614-2", 2010, "SG614-2"},
      {"04G101-4", 2004, "G101-4"},
      {"96G101", 1996, "G101"},
      {"49J101", 2049, "J101"},
      {"50J101", 1950, "J101"},
      {"16G101-1-2", 2016, "G101-1-2"},
  };
  for (const SeriesCase& c : cases) ExpectSeries(c);
}

// Rejected are: no letters, a year of one or three digits, a trailing or doubled hyphen, an
// underscore, a non-Latin letter, Arabic-Indic digits, and a hyphen straight after the letters.
TEST(AtlasSeries, CodesOfOtherFormsNameNoSeries) {
  const SeriesCase cases[] = {
      {"S0-2020", 0, ""},   {"20G.32", 0, ""},    {"", 0, ""},           {"   ", 0, ""},
      {"16", 0, ""},        {"16G", 0, ""},       {"G101-1", 0, ""},     {"116G101-1", 0, ""},
      {"6G101-1", 0, ""},   {"16-101", 0, ""},    {"16G101-", 0, ""},    {"16G101--1", 0, ""},
      {"16G101_1", 0, ""},  {"16图101-1", 0, ""}, {"١٦G101-1", 0, ""},   {"16G-101", 0, ""},
  };
  for (const SeriesCase& c : cases) ExpectSeries(c);
}

}  // namespace
}  // namespace quillmoor
