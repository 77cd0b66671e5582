/*
 * Tests the PDF document session through one shared instance: opening sample atlases and fixtures,
 * reading the outline as flat (page, title) pairs, reading the page tree ahead, rendering pages to
 * images and writing pages as JPEG files. Because the session outlives each test and keeps its
 * document, each test opens the file it needs before using it. Opening is checked as a
 * replace-on-success step, so a failed open must leave the earlier document, its path and its
 * pictures as they were. Rendered sizes are compared with A3 pixel counts, and written JPEGs with
 * the density fields of their JFIF header.
 */
#include "document/PdfDocument.h"
#include "widgets/viewer/DocumentSession.h"
#include "tests/viewer/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace quillmoor {
namespace {

using test::PdfFixture;
using test::SampleAtlas;

// A3 landscape (420 x 297 mm) in pixels.
constexpr int kA3WidthAt200 = 3307, kA3HeightAt200 = 2339;
// Pixels are millimetres / 25.4 × dpi, rounded: 420 / 25.4 × 300 = 4960.6 gives 4961, and 297 /
// 25.4 × 200 = 2338.6 gives 2339; the tests allow ±1 for the renderer's own rounding.
constexpr int kA3WidthAt300 = 4961, kA3HeightAt300 = 3508;

// A viewer's session: the document it opened last, kept when a later one
// fails to open.
DocumentSession& Engine() {
  // Built on first call with an empty path and shared by every test in the binary, so what one
  // test opened is still open in the next.
  static DocumentSession session{QString()};
  return session;
}

std::vector<std::pair<int, std::string>> Outline() {
  std::vector<std::pair<int, std::string>> entries;
  // Entries are numbered from 1 to outlineCount(); numbers outside that range give an empty title
  // and page 0.
  for (int i = 1; i <= Engine().outlineCount(); ++i) {
    entries.emplace_back(Engine().outlinePage(i), Engine().outlineTitle(i));
  }
  return entries;
}

// PageMark(3) gives "第3页", the suffix a sheet's entry carries and a heading's lacks.
std::string PageMark(int page) { return "第" + std::to_string(page) + "页"; }

struct AtlasCase {
  const char* file;
  int pages;
};

// Lets gtest name a failing case by its file instead of dumping the struct's bytes.
void PrintTo(const AtlasCase& atlas, std::ostream* out) { *out << atlas.file; }

class SampleAtlasTest : public testing::TestWithParam<AtlasCase> {};

TEST_P(SampleAtlasTest, LoadsWithItsPageCount) {
  ASSERT_EQ(Engine().openDocument(SampleAtlas(GetParam().file)), PdfOpenStatus::Opened);
  EXPECT_EQ(Engine().pageCount(), GetParam().pages);
  EXPECT_EQ(Engine().documentPath(), SampleAtlas(GetParam().file));
}

// Chapters and sections stand right before their first child, which shares
// their page; each sheet's entry names its page and points at it.
TEST_P(SampleAtlasTest, NestedOutlineComesOutFlatInDepthFirstOrder) {
  ASSERT_EQ(Engine().openDocument(SampleAtlas(GetParam().file)), PdfOpenStatus::Opened);
  const auto outline = Outline();
  ASSERT_FALSE(outline.empty());
  int sheets = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const auto& [page, title] = outline[i];
    // A title holding its own page mark is a sheet; sheets must come in page order 1, 2, 3, and so
    // on, so the first sheet found must be on page 1.
    if (title.find(PageMark(page)) != std::string::npos) {
      EXPECT_EQ(page, ++sheets) << title;
    } else {
      // Guards the look at the next entry, which a heading needs because it shares its first
      // child's page, as "总则" on page 1 before "总则（一） 第1页".
      ASSERT_LT(i + 1, outline.size()) << "a heading ends the outline: " << title;
      EXPECT_EQ(outline[i + 1].first, page) << title;
    }
  }
  // Sheets counted in strict order and matching the page count means each page has exactly one
  // sheet entry.
  EXPECT_EQ(sheets, GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(PdfEngine, SampleAtlasTest,
                         testing::Values(AtlasCase{"16G101-1.pdf", 24}, AtlasCase{"atlases/16G101-2.pdf", 8},
                                         AtlasCase{"atlases/16G101-3.pdf", 12}, AtlasCase{"atlases/22G101-1.pdf", 25},
                                         AtlasCase{"atlases/22G101-2.pdf", 6}, AtlasCase{"atlases/22G101-3.pdf", 10},
                                         AtlasCase{"atlases/18G901-1.pdf", 14}, AtlasCase{"atlases/12G614-1.pdf", 6},
                                         AtlasCase{"atlases/15G107-1.pdf", 8}, AtlasCase{"atlases/16G362.pdf", 7}),
                         [](const testing::TestParamInfo<AtlasCase>& info) { return test::TestNameOf(info.param.file); });

TEST(PdfEngine, DefaultAtlasOutlineIsTheBooksContentsInReadingOrder) {
  ASSERT_EQ(Engine().openDocument(SampleAtlas("16G101-1.pdf")), PdfOpenStatus::Opened);
  const std::vector<std::pair<int, std::string>> expected = {
      {1, "第一部分 制图规则"},
      {1, "总则"},
      {1, "总则（一） 第1页"},
      {2, "总则（二） 第2页"},
      {3, "柱平法施工图制图规则"},
      {3, "柱平法施工图制图规则（一） 第3页"},
      {4, "柱平法施工图制图规则（二） 第4页"},
      {5, "柱平法施工图制图规则（三） 第5页"},
      {6, "剪力墙平法施工图制图规则"},
      {6, "剪力墙平法施工图制图规则（一） 第6页"},
      {7, "剪力墙平法施工图制图规则（二） 第7页"},
      {8, "梁平法施工图制图规则"},
      {8, "梁平法施工图制图规则（一） 第8页"},
      {9, "梁平法施工图制图规则（二） 第9页"},
      {10, "梁平法施工图制图规则（三） 第10页"},
      {11, "第二部分 标准构造详图"},
      {11, "框架柱钢筋构造"},
      {11, "框架柱钢筋构造（一） 第11页"},
      {12, "框架柱钢筋构造（二） 第12页"},
      {13, "框架柱钢筋构造（三） 第13页"},
      {14, "框架柱钢筋构造（四） 第14页"},
      {15, "剪力墙钢筋构造"},
      {15, "剪力墙钢筋构造（一） 第15页"},
      {16, "剪力墙钢筋构造（二） 第16页"},
      {17, "剪力墙钢筋构造（三） 第17页"},
      {18, "框架梁钢筋构造"},
      {18, "框架梁钢筋构造（一） 第18页"},
      {19, "框架梁钢筋构造（二） 第19页"},
      {20, "框架梁钢筋构造（三） 第20页"},
      {21, "框架梁钢筋构造（四） 第21页"},
      {22, "楼板钢筋构造"},
      {22, "楼板钢筋构造（一） 第22页"},
      {23, "楼板钢筋构造（二） 第23页"},
      {24, "楼板钢筋构造（三） 第24页"},
  };
  EXPECT_EQ(Outline(), expected);
}

TEST(PdfEngine, OutlineEntriesOutsideTheOutlineNameNothing) {
  ASSERT_EQ(Engine().openDocument(SampleAtlas("16G101-1.pdf")), PdfOpenStatus::Opened);
  // Zero, negative, one past the end and INT_MAX all fall outside 1..outlineCount().
  for (int entry : {0, -1, Engine().outlineCount() + 1, std::numeric_limits<int>::max()}) {
    EXPECT_EQ(Engine().outlineTitle(entry), "") << entry;
    EXPECT_EQ(Engine().outlinePage(entry), 0) << entry;
  }
}

TEST(PdfEngine, DocumentWithoutOutlineHasNoEntries) {
  ASSERT_EQ(Engine().openDocument(PdfFixture("no-outline.pdf")), PdfOpenStatus::Opened);
  EXPECT_EQ(Engine().pageCount(), 3);
  EXPECT_EQ(Engine().outlineCount(), 0);
}

// Reading the page tree ahead ends, on sound and damaged files alike, and
// every page keeps the size it had without it.
struct PageTreeCase {
  const char* name;
  std::string path;
  std::vector<int> pages;
  friend std::ostream& operator<<(std::ostream& os, const PageTreeCase& c) { return os << c.name; }
};

class PageTreeAhead : public testing::TestWithParam<PageTreeCase> {};

TEST_P(PageTreeAhead, EndsAndLeavesEveryPageItsSize) {
  const PageTreeCase& c = GetParam();
  ASSERT_EQ(Engine().openDocument(c.path), PdfOpenStatus::Opened);
  std::vector<QSizeF> sizes;
  for (int page : c.pages) sizes.push_back(Engine().pageSize(page));
  // The first open supplies reference sizes read on demand; for the 3000-page file page 3001 lies
  // outside it, so its empty size must match too.
  ASSERT_EQ(Engine().openDocument(c.path), PdfOpenStatus::Opened);  // afresh: nothing read yet
  int goes = 0;
  while (Engine().readPageTreeAhead()) ASSERT_LT(++goes, 100'000) << "never ends";
  // Once finished, further calls keep reporting nothing left.
  EXPECT_FALSE(Engine().readPageTreeAhead());
  for (size_t i = 0; i < c.pages.size(); ++i) EXPECT_EQ(Engine().pageSize(c.pages[i]), sizes[i]) << c.pages[i];
}

INSTANTIATE_TEST_SUITE_P(
    Files, PageTreeAhead,
    testing::Values(PageTreeCase{"sample_atlas", SampleAtlas("16G101-1.pdf"), {1, 24}},
                    PageTreeCase{"three_thousand_pages", PdfFixture("many-pages.pdf"), {1, 1500, 3000, 3001}},
                    PageTreeCase{"hollow_second_page", PdfFixture("damaged-page.pdf"), {1, 2, 3}}),
    [](const testing::TestParamInfo<PageTreeCase>& info) { return std::string(info.param.name); });

TEST(PdfEngine, RendersAnA3SheetAt200DpiWithDrawingOnWhite) {
  ASSERT_EQ(Engine().openDocument(SampleAtlas("16G101-1.pdf")), PdfOpenStatus::Opened);
  const QImage page = Engine().renderPage(1, 200);
  ASSERT_FALSE(page.isNull());
  EXPECT_NEAR(page.width(), kA3WidthAt200, 1);
  EXPECT_NEAR(page.height(), kA3HeightAt200, 1);
  // Pixel (2, 2) lies in the sheet's margin, which must be plain white.
  EXPECT_EQ(page.pixelColor(2, 2), QColor(Qt::white));
  const long long inked = test::InkedPixels(page);
  EXPECT_GT(inked, 10000);
  // At 3307 × 2339 that is 7,735,073 pixels, so ink must stay below about 3.87 million: a drawing,
  // not a dark or inverted page.
  EXPECT_LT(inked, static_cast<long long>(page.width()) * page.height() / 2);
}

TEST(PdfEngine, PagesRenderDifferently) {
  ASSERT_EQ(Engine().openDocument(SampleAtlas("16G101-1.pdf")), PdfOpenStatus::Opened);
  EXPECT_NE(Engine().renderPage(1, 50), Engine().renderPage(2, 50));
  // The same page at the same resolution must render identically each time.
  EXPECT_EQ(Engine().renderPage(2, 50), Engine().renderPage(2, 50));
}

TEST(PdfEngine, NoImageForAPageOutsideTheDocumentOrAnUnusableResolution) {
  ASSERT_EQ(Engine().openDocument(SampleAtlas("16G101-1.pdf")), PdfOpenStatus::Opened);
  // Page 25 is one past the end of the 24-page atlas; INT_MIN and INT_MAX probe overflow in page
  // arithmetic.
  for (int page : {0, -5, 25, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
    EXPECT_TRUE(Engine().renderPage(page, 200).isNull()) << page;
  for (double dpi : {0.0, -200.0, std::nan(""), std::numeric_limits<double>::infinity()})
    EXPECT_TRUE(Engine().renderPage(1, dpi).isNull()) << dpi;
  // A very low resolution still renders, so the rejections above come from the values themselves.
  EXPECT_FALSE(Engine().renderPage(24, 20).isNull());
}

TEST(PdfEngine, SecondLoadReplacesTheFirst) {
  ASSERT_EQ(Engine().openDocument(SampleAtlas("16G101-1.pdf")), PdfOpenStatus::Opened);
  ASSERT_EQ(Engine().openDocument(SampleAtlas("atlases/16G362.pdf")), PdfOpenStatus::Opened);
  EXPECT_EQ(Engine().pageCount(), 7);
  const auto outline = Outline();
  // The 7-page atlas has 12 outline entries; nothing of the first atlas's 34 may remain.
  ASSERT_EQ(outline.size(), 12u);
  EXPECT_EQ(outline.front(), (std::pair<int, std::string>{1, "第一部分 一般规定"}));
  EXPECT_EQ(outline.back(), (std::pair<int, std::string>{7, "吊环构造（二） 第7页"}));
  EXPECT_TRUE(Engine().renderPage(8, 20).isNull());
  EXPECT_FALSE(Engine().renderPage(7, 20).isNull());
}

// The open document is dropped only once the next one has loaded.
TEST(PdfEngine, FailedLoadKeepsTheOpenDocument) {
  ASSERT_EQ(Engine().openDocument(SampleAtlas("16G101-1.pdf")), PdfOpenStatus::Opened);
  const QImage shown = Engine().renderPage(3, 30);
  EXPECT_EQ(Engine().openDocument(SampleAtlas("no-such-atlas.pdf")), PdfOpenStatus::NotFound);
  EXPECT_EQ(Engine().loadResult(), PdfOpenStatus::NotFound);
  // Compared with a page count taken by the test helpers, not with the session's own earlier
  // answer.
  EXPECT_EQ(Engine().pageCount(), test::PdfInfoPageCount(QString::fromStdString(SampleAtlas("16G101-1.pdf"))));
  EXPECT_EQ(Engine().documentPath(), SampleAtlas("16G101-1.pdf"));
  EXPECT_EQ(Engine().renderPage(3, 30), shown);
}

struct JfifDensity {
  int units = -1;  // 1: dots per inch
  int x = 0, y = 0;
};

// The density fields of the JFIF APP0 segment that opens a JPEG file.
std::optional<JfifDensity> ReadJfifDensity(const QByteArray& jpeg) {
  const auto byte = [&](int i) { return static_cast<unsigned char>(jpeg[i]); };
  // A JFIF file opens with FF D8, then the APP0 marker FF E0, a two-byte length and "JFIF\0" at
  // offset 6; the 18-byte minimum makes byte 17 readable.
  if (jpeg.size() < 18 || byte(0) != 0xFF || byte(1) != 0xD8 || byte(2) != 0xFF || byte(3) != 0xE0 ||
      jpeg.mid(6, 5) != QByteArray("JFIF\0", 5))
    return std::nullopt;
  // Byte 13 is the unit, and bytes 14–15 and 16–17 are big-endian densities: 300 dpi is stored as
  // 01, 01 2C.
  return JfifDensity{byte(13), byte(14) << 8 | byte(15), byte(16) << 8 | byte(17)};
}

TEST(PdfEngine, WritesAPageAsAJpegAt300Dpi) {
  QTemporaryDir dir;
  // A non-ASCII name checks that the path survives conversion to std::string.
  const QString path = dir.filePath(QStringLiteral("第3页.jpg"));
  ASSERT_EQ(Engine().openDocument(SampleAtlas("16G101-1.pdf")), PdfOpenStatus::Opened);
  ASSERT_TRUE(Engine().writePageJpeg(3, 300, path.toStdString()));

  QImageReader reader(path);
  EXPECT_EQ(reader.format(), "jpeg");
  EXPECT_NEAR(reader.size().width(), kA3WidthAt300, 1);
  EXPECT_NEAR(reader.size().height(), kA3HeightAt300, 1);
  // The written JPEG must be exactly as large as the page rendered at the same resolution.
  EXPECT_EQ(reader.size(), Engine().renderPage(3, 300).size());

  const std::optional<JfifDensity> density = ReadJfifDensity(test::ReadFileBytes(path));
  ASSERT_TRUE(density);
  EXPECT_EQ(density->units, 1);
  EXPECT_EQ(density->x, 300);
  EXPECT_EQ(density->y, 300);
}

TEST(PdfEngine, WritesNoJpegWhenThereIsNoPageOrNoPlace) {
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("page.jpg")).toStdString();
  ASSERT_EQ(Engine().openDocument(SampleAtlas("16G101-1.pdf")), PdfOpenStatus::Opened);
  EXPECT_FALSE(Engine().writePageJpeg(0, 300, path));
  EXPECT_FALSE(Engine().writePageJpeg(25, 300, path));
  // A refused page leaves no file behind at the target path.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
  EXPECT_FALSE(Engine().writePageJpeg(1, 300, ""));
  // A folder that does not exist cannot be written into, so the call must report failure.
  EXPECT_FALSE(Engine().writePageJpeg(1, 300, dir.filePath(QStringLiteral("missing/page.jpg")).toStdString()));
}

}  // namespace
}  // namespace quillmoor
