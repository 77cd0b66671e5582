// What the engine makes of files that are not good PDFs: every answer is a
// result (a load code, a count, a null image), never a crash or a hang.

#include "document/PdfDocument.h"
#include "widgets/viewer/DocumentSession.h"
#include "tests/viewer/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace quillmoor {
namespace {

using test::PdfFixture;
using test::SampleAtlas;

// A viewer's session: the document it opened last, kept when a later one
// fails to open.
DocumentSession& Engine() {
  // One session is shared by every test in this file, so a test starts with whatever the test
  // before it left loaded; tests that depend on the loaded document open a known one first.
  static DocumentSession session{QString()};
  return session;
}

QByteArray ReadAll(const std::string& path) { return test::ReadFileBytes(QString::fromStdString(path)); }

bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // True only when the file opens and every byte is written; empty bytes write 0 of 0 and give an
  // empty file.
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Takes its own copy of the bytes; the same seed gives the same flips, and one position can be hit
// twice, undoing its earlier flip.
QByteArray FlipBits(QByteArray bytes, unsigned seed, int flips) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<qsizetype> position(0, bytes.size() - 1);
  std::uniform_int_distribution<int> bit(0, 7);
  for (int i = 0; i < flips; ++i) {
    const qsizetype at = position(random);
    // XOR with one set bit flips exactly that bit of the byte.
    bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit(random)));
  }
  return bytes;
}

// What the engine has loaded, to see that a failed load keeps it.
struct Loaded {
  std::string path;
  int pageCount;
  int outlineCount;
  // Defaulted comparison lets a before and after snapshot be compared in one check.
  bool operator==(const Loaded&) const = default;
};

Loaded NowLoaded() { return {Engine().documentPath(), Engine().pageCount(), Engine().outlineCount()}; }

// Loads `path`; whatever the load said, the engine's answers agree with it
// and every call returns. A failed load leaves the document loaded before.
void ExpectConsistentLoad(const std::string& path, const std::string& password = {}) {
  const Loaded before = NowLoaded();
  // Whatever openDocument returns must also be what loadResult reports afterwards.
  const PdfOpenStatus result = Engine().openDocument(path, password);
  EXPECT_EQ(result, Engine().loadResult());
  if (result != PdfOpenStatus::Opened) {
    EXPECT_EQ(NowLoaded(), before);
    // After a failed load a page still renders exactly when a document with pages was loaded
    // before.
    EXPECT_EQ(Engine().renderPage(1, 20).isNull(), before.pageCount == 0);
    return;
  }
  EXPECT_EQ(Engine().documentPath(), path);
  EXPECT_GT(Engine().pageCount(), 0);
  EXPECT_LE(Engine().outlineCount(), kMaxOutlineEntries);
  for (int i = 1; i <= Engine().outlineCount(); ++i) {
    // The title's value is not checked; the call only has to return.
    Engine().outlineTitle(i);
    EXPECT_GE(Engine().outlinePage(i), 0);
  }
  for (int page : {1, Engine().pageCount()}) Engine().renderPage(page, 20);
  // One page past the last must give a null image rather than a crash.
  EXPECT_TRUE(Engine().renderPage(Engine().pageCount() + 1, 20).isNull());
}

struct BadFile {
  const char* name;
  // Builds the bad file at the given path; the missing-file case builds nothing.
  std::function<bool(const QString& path)> make;  // false when the case cannot be set up
  PdfOpenStatus status;
};

// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

class BadFileTest : public testing::TestWithParam<BadFile> {};

TEST_P(BadFileTest, DoesNotLoadAndKeepsTheOpenDocument) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QString::fromUtf8(GetParam().name));
  ASSERT_TRUE(GetParam().make(path));
  ASSERT_EQ(Engine().openDocument(SampleAtlas("16G101-1.pdf")), PdfOpenStatus::Opened);
  // Drawn before the bad load, so the same page drawn after it must be identical.
  const QImage shown = Engine().renderPage(2, 30);
  ExpectConsistentLoad(path.toStdString());
  EXPECT_EQ(Engine().loadResult(), GetParam().status);
  EXPECT_EQ(Engine().documentPath(), SampleAtlas("16G101-1.pdf"));
  // The page count is checked against pdfinfo's count for the atlas, not against a fixed number.
  EXPECT_EQ(Engine().pageCount(), test::PdfInfoPageCount(QString::fromStdString(SampleAtlas("16G101-1.pdf"))));
  EXPECT_EQ(Engine().renderPage(2, 30), shown);
}

INSTANTIATE_TEST_SUITE_P(
    PdfEngine, BadFileTest,
    testing::Values(BadFile{"missing.pdf", [](const QString&) { return true; }, PdfOpenStatus::NotFound},
                    BadFile{"empty.pdf", [](const QString& p) { return WriteAll(p, {}); }, PdfOpenStatus::Damaged},
                    BadFile{"notes.pdf", [](const QString& p) { return WriteAll(p, "这不是PDF文件。\nJust text.\n"); },
                            PdfOpenStatus::Damaged},
                    BadFile{"folder.pdf", [](const QString& p) { return QDir().mkdir(p); }, PdfOpenStatus::NotFound},
                    BadFile{"header-only.pdf", [](const QString& p) { return WriteAll(p, "%PDF-1.7\n"); },
                            PdfOpenStatus::Damaged},
                    BadFile{"ten-bytes.pdf",
                            [](const QString& p) { return WriteAll(p, ReadAll(SampleAtlas("16G101-1.pdf")).left(10)); },
                            PdfOpenStatus::Damaged},
                    BadFile{"no-pages.pdf",
                            [](const QString& p) { return WriteAll(p, test::ZeroPagePdf()); },
                            PdfOpenStatus::NoPages},
                    BadFile{"encrypted.pdf", [](const QString& p) { return QFile::copy(
                                QString::fromStdString(PdfFixture("encrypted.pdf")), p); },
                            PdfOpenStatus::Encrypted}),
    [](const testing::TestParamInfo<BadFile>& info) { return test::TestNameOf(info.param.name); });

// Cut short anywhere, a file either loads what MuPDF can repair or does not
// load at all.
TEST(PdfEngine, TruncatedFilesGiveConsistentAnswers) {
  QTemporaryDir dir;
  // cairo writes the page tree last, the hand-written file first.
  for (const std::string& source : {SampleAtlas("16G101-1.pdf"), PdfFixture("bad-outline.pdf")}) {
    const QByteArray whole = ReadAll(source);
    ASSERT_FALSE(whole.isEmpty());
    for (double fraction : {0.001, 0.05, 0.25, 0.5, 0.75, 0.9, 0.99, 0.9999}) {
      SCOPED_TRACE(source + " cut at " + std::to_string(fraction));
      const QString path = dir.filePath(QStringLiteral("cut.pdf"));
      // The cut length is the size times the fraction, rounded down, e.g. 0.5 of 1001 bytes keeps
      // 500.
      ASSERT_TRUE(WriteAll(path, whole.left(static_cast<qsizetype>(whole.size() * fraction))));
      ExpectConsistentLoad(path.toStdString());
    }
  }
}

TEST(PdfEngine, FilesWithFlippedBitsGiveConsistentAnswers) {
  QTemporaryDir dir;
  for (const std::string& source : {SampleAtlas("atlases/16G362.pdf"), PdfFixture("bad-outline.pdf")}) {
    const QByteArray original = ReadAll(source);
    ASSERT_FALSE(original.isEmpty());
    // Seeds 1 to 12 flip 4 to 48 bits, so later files are more damaged.
    for (unsigned seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(source + " seed " + std::to_string(seed));
      const QString path = dir.filePath(QStringLiteral("flipped.pdf"));
      ASSERT_TRUE(WriteAll(path, FlipBits(original, seed, static_cast<int>(seed) * 4)));
      ExpectConsistentLoad(path.toStdString());
    }
  }
}

TEST(PdfEngine, EncryptedFileNeedsItsPassword) {
  const std::string path = PdfFixture("encrypted.pdf");
  ASSERT_EQ(Engine().openDocument(SampleAtlas("16G101-1.pdf")), PdfOpenStatus::Opened);
  EXPECT_EQ(Engine().openDocument(path), PdfOpenStatus::Encrypted);
  EXPECT_EQ(Engine().loadResult(), PdfOpenStatus::Encrypted);
  EXPECT_EQ(Engine().openDocument(path, "wrong"), PdfOpenStatus::Encrypted);
  // A refused password must leave the earlier document loaded.
  EXPECT_EQ(Engine().documentPath(), SampleAtlas("16G101-1.pdf"));
  for (const char* password : {"user", "owner"}) {
    // The user password and the owner password each open the file.
    ASSERT_EQ(Engine().openDocument(path, password), PdfOpenStatus::Opened) << password;
    EXPECT_EQ(Engine().pageCount(), 2);
    // More than 100 inked pixels shows the decrypted page really draws.
    EXPECT_GT(test::InkedPixels(Engine().renderPage(1, 50)), 100);
  }
}

TEST(PdfEngine, HugePageIsRefusedAtDisplayResolutionsNotAtSmallOnes) {
  ASSERT_EQ(Engine().openDocument(PdfFixture("huge-page.pdf")), PdfOpenStatus::Opened);
  EXPECT_EQ(Engine().pageCount(), 1);
  for (double dpi : {72.0, 200.0, 300.0}) EXPECT_TRUE(Engine().renderPage(1, dpi).isNull()) << dpi;
  // 5000 mm at 10 dpi: 1969 pixels a side.
  const QImage small = Engine().renderPage(1, 10);
  // 1968.5 pixels may round either way, hence the tolerance of one pixel.
  EXPECT_NEAR(small.width(), 1969, 1);
  EXPECT_NEAR(small.height(), 1969, 1);
}

TEST(PdfEngine, FileOfThousandsOfPagesLoadsAndCounts) {
  ASSERT_EQ(Engine().openDocument(PdfFixture("many-pages.pdf")), PdfOpenStatus::Opened);
  EXPECT_EQ(Engine().pageCount(), 3000);
  // At 72 dpi the last page comes out 72 pixels a side, that is one inch square.
  EXPECT_EQ(Engine().renderPage(3000, 72).size(), QSize(72, 72));
  EXPECT_TRUE(Engine().renderPage(3001, 72).isNull());
}

// Entries whose target cannot be read keep their titles and point at page 0,
// which renders nothing; entries after them are still read.
TEST(PdfEngine, OutlineEntriesAimedAtNoPageKeepTheirTitles) {
  ASSERT_EQ(Engine().openDocument(PdfFixture("bad-outline.pdf")), PdfOpenStatus::Opened);
  ASSERT_EQ(Engine().outlineCount(), 7);
  const std::vector<std::string> titles = {"Sheet 2", "Page zero", "Past the end", "No target",
                                           "Missing named destination", "Not a page", "Sheet 3"};
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(Engine().outlineTitle(i), titles[i - 1]);
    // Every target lies between page 0 and the page count, including entry 6, whose page is not
    // otherwise checked.
    EXPECT_GE(Engine().outlinePage(i), 0);
    EXPECT_LE(Engine().outlinePage(i), Engine().pageCount());
  }
  EXPECT_EQ(Engine().outlinePage(1), 2);
  for (int index : {2, 3, 4, 5}) EXPECT_EQ(Engine().outlinePage(index), 0) << index;
  EXPECT_EQ(Engine().outlinePage(7), 3);
  // Page 0 is the target of unreadable entries and renders as a null image.
  EXPECT_TRUE(Engine().renderPage(Engine().outlinePage(2), 200).isNull());
}

TEST(PdfEngine, OutlineThatLoopsListsEachEntryOnce) {
  ASSERT_EQ(Engine().openDocument(PdfFixture("outline-loop.pdf")), PdfOpenStatus::Opened);
  ASSERT_EQ(Engine().outlineCount(), 2);
  EXPECT_EQ(Engine().outlineTitle(1), "Loop A");
  EXPECT_EQ(Engine().outlinePage(1), 1);
  EXPECT_EQ(Engine().outlineTitle(2), "Loop B");
  EXPECT_EQ(Engine().outlinePage(2), 2);
  // The child that loops back is left out; its parent's sibling stays a top entry.
  EXPECT_EQ(Engine().outlineLevel(1), 1);
  EXPECT_EQ(Engine().outlineLevel(2), 1);
  // Asking for an entry past the last gives level 0.
  EXPECT_EQ(Engine().outlineLevel(3), 0);
}

}  // namespace
}  // namespace quillmoor
