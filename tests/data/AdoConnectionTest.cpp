/*
 * Tests that AdoConnection opens a workbook file, or a connection string that names one, and that
 * every failure leaves it closed with a non-empty reason and a failure kind that tells the cases
 * apart. Each broken file is made per case, either from a good sheet built by MakePathSheet or
 * from nothing, and one parameterised test checks it against its expected kind. A second open on a
 * bad file must close a connection that is already open, so nothing from an earlier success is
 * left after a failed open.
 */
#include "data/AdoConnection.h"

#include "tests/data/DataFixtures.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

namespace quillmoor {
namespace {

using test::FixturePath;
using test::MakePathSheet;

// A header of three tab-separated columns and one data row; the tests need only that it makes a
// valid workbook.
constexpr char kSheet[] = "id\t图集所在文件夹\t文件名\n5\t/data\ta.pdf\n";

// A fixed seed gives the same bytes on every run, so a failing case can be reproduced.
std::string RandomBytes(std::size_t count) {
  std::mt19937 generator(20260101);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}

// Files that are no usable workbook, each made from a good one or from nothing.
std::string MakeBrokenWorkbook(const std::string& kind) {
  if (kind == "zero sheets") return MakePathSheet(kSheet, {"--zero-sheets"});
  const std::string path = FixturePath(".xls");
  const std::string good = test::ReadFile(MakePathSheet(kSheet, {}, ".good.xls"));
  // The first 8 bytes of the good file; put before random bytes, they get past a signature check,
  // so the read fails later.
  const std::string compoundFileSignature = good.substr(0, 8);
  // Half of the good file: a valid start that is cut off.
  if (kind == "truncated") test::WriteFile(path, good.substr(0, good.size() / 2));
  if (kind == "random bytes") test::WriteFile(path, RandomBytes(good.size()));
  if (kind == "signature then random bytes")
    test::WriteFile(path, compoundFileSignature + RandomBytes(good.size() - 8));
  if (kind == "empty") test::WriteFile(path, "");
  return path;  // "missing": never written
}

struct BrokenCase {
  const char* kind;  // as MakeBrokenWorkbook makes it
  WorkbookFailureKind failure;
};

// gtest prints a parameter with PrintTo; this prints the kind name in failure output.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.kind; }

class BrokenWorkbook : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenWorkbook, StaysClosedWithAReason) {
  AdoConnection connection;
  EXPECT_FALSE(connection.OpenExcel(MakeBrokenWorkbook(GetParam().kind)));
  EXPECT_FALSE(connection.IsOpen());
  // FetchError is false after a failed open and true after a successful one, as OpensAWorkbook
  // checks.
  EXPECT_FALSE(connection.FetchError());
  EXPECT_NE(connection.ErrorText(), "");
  EXPECT_EQ(connection.FailureKind(), GetParam().failure) << connection.ErrorText();
  // No underlying object is kept after a failure.
  EXPECT_EQ(connection.GetObject(), nullptr);
}

using Kind = WorkbookFailureKind;

// A file FreeXL cannot open counts as one the reader could not finish, not
// as one that is no workbook.
INSTANTIATE_TEST_SUITE_P(Files, BrokenWorkbook,
                         ::testing::Values(BrokenCase{"truncated", Kind::kNotAWorkbook},
                                           BrokenCase{"random bytes", Kind::kNotAWorkbook},
                                           BrokenCase{"signature then random bytes", Kind::kNotAWorkbook},
                                           BrokenCase{"empty", Kind::kNotAWorkbook},
                                           BrokenCase{"zero sheets", Kind::kNoWorksheet},
                                           BrokenCase{"missing", Kind::kReaderStopped}),
                         [](const auto& info) {
                           // Test names allow no spaces, so "random bytes" becomes "random_bytes".
                           std::string name = info.param.kind;
                           for (char& c : name) c = (c == ' ') ? '_' : c;
                           return name;
                         });

TEST(AdoConnection, OpensAWorkbook) {
  AdoConnection connection;
  EXPECT_FALSE(connection.IsOpen());
  ASSERT_TRUE(connection.OpenExcel(MakePathSheet(kSheet)));
  EXPECT_TRUE(connection.IsOpen());
  EXPECT_TRUE(connection.FetchError());
  EXPECT_EQ(connection.ErrorText(), "");
  EXPECT_EQ(connection.FailureKind(), WorkbookFailureKind::kNone);
}

TEST(AdoConnection, ReopeningOnABadFileClosesIt) {
  AdoConnection connection;
  ASSERT_TRUE(connection.OpenExcel(MakePathSheet(kSheet)));
  // The second open uses a path that was never written; it must not leave the first workbook open.
  EXPECT_FALSE(connection.OpenExcel(FixturePath(".missing.xls")));
  EXPECT_FALSE(connection.IsOpen());
}

TEST(AdoConnection, ConnectionStringNamesTheWorkbook) {
  const std::string sheet = MakePathSheet(kSheet);
  AdoConnection connection;
  // The Data Source part names the workbook; the rest of the string does not stop the open.
  EXPECT_TRUE(connection.OpenConnectionString("Provider=Microsoft.Jet.OLEDB.4.0; Data Source=" +
                                              sheet + "; Extended Properties=Excel 8.0;"));
  EXPECT_TRUE(connection.IsOpen());
  // With no Data Source there is no file to open, so the kind is kNoFile, and the connection
  // opened just before is closed.
  EXPECT_FALSE(connection.OpenConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;"));
  EXPECT_FALSE(connection.IsOpen());
  EXPECT_NE(connection.ErrorText(), "");
  EXPECT_EQ(connection.FailureKind(), WorkbookFailureKind::kNoFile);
}

}  // namespace
}  // namespace quillmoor
