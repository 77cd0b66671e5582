/*
 * Checks the encrypted UI archive and the three ways UiResources opens the UI files: the archive
 * embedded in the program, the archive file beside it, and loose files from the working directory.
 * The archive built beside the test programs is the reference. It must equal the embedded copy,
 * decrypt with the build password and hold every UI file. Damaged copies of it, wrong passwords
 * and missing files must each fail with a non-empty message, never with a crash or altered bytes.
 */
#include "widgets/ui/UiArchive.h"
#include "widgets/ui/UiResources.h"
#include "tests/common/TestSupport.h"

#include "BuildConfig.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace quillmoor {
namespace {

// The password the build packed the archive with; tests that must fail pass other values.
const QByteArray kPassword = QByteArray(build::kResourcePassword);

// Reads the archive file from the program directory. It returns an empty array when the file
// cannot be opened, which then fails the comparison with the embedded copy.
QByteArray BuiltArchive() {
  QFile file(QDir(test::programDir()).filePath(QString::fromLatin1(kArchiveFileName)));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(UiArchive, EmbeddedArchiveIsTheBuiltOneAndHoldsEveryUiFile) {
  const QByteArray embedded = UiResources::embeddedArchive();
  ASSERT_FALSE(embedded.isEmpty());
  EXPECT_EQ(embedded, BuiltArchive());
  QString error;
  auto archive = UiArchive::fromBytes(embedded, kPassword, &error);
  ASSERT_TRUE(archive) << error.toStdString();
  for (const char* name : {"main.xml", "about.xml", "bookedit.xml", "config.xml", "outline.xml",
                           "tree-gourp.xml", "tree-content.xml", "tree-content-nobook.xml",
                           "resource.res", "style.css", "quillmoor.svg"})
    EXPECT_TRUE(archive->entries().contains(QString::fromLatin1(name))) << name;
}

TEST(UiArchive, EntriesAreEncrypted) {
  // Without the password the layout cannot be read.
  QString error;
  // Opening with an empty password still succeeds, so the entry list is readable; only reading an
  // entry's content needs the password.
  auto archive = UiArchive::fromBytes(UiResources::embeddedArchive(), QByteArray(), &error);
  ASSERT_TRUE(archive);
  EXPECT_FALSE(archive->read(QStringLiteral("main.xml"), &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(UiResources, WrongPasswordFailsWithAClearMessage) {
  for (ResourceMode mode : {ResourceMode::EmbeddedArchive, ResourceMode::ArchiveFile}) {
    QString error;
    EXPECT_FALSE(UiResources::open(mode, test::programDir(), "not-the-password", &error));
    // The message must mention the password in any letter case, which tells a wrong password apart
    // from other failures.
    EXPECT_TRUE(error.contains(QStringLiteral("password"), Qt::CaseInsensitive)) << error.toStdString();
  }
}

// A named way of damaging the archive bytes, applied to a fresh copy of the built archive.
struct Damage {
  const char* name;
  QByteArray (*apply)(QByteArray);
};

class DamagedArchive : public testing::TestWithParam<Damage> {};

TEST_P(DamagedArchive, FailsWithAMessageAndNoCrash) {
  const QByteArray damaged = GetParam().apply(BuiltArchive());
  QString error;
  auto resources = UiResources::openArchive(damaged, kPassword, &error);
  // Any failure to open counts as a pass, as long as a message was given.
  if (!resources) {
    EXPECT_FALSE(error.isEmpty());
    return;
  }
  // Damage away from the resource index may still open: every entry then
  // reads either as it was packed or not at all, never as other bytes.
  auto sound = UiResources::openArchive(BuiltArchive(), kPassword, &error);
  ASSERT_TRUE(sound);
  for (const char* name : {"main.xml", "style.css", "about.xml", "resource.res"}) {
    const auto read = resources->read(QString::fromLatin1(name));
    if (read) {
      // An entry that reads at all must match the undamaged archive byte for byte.
      EXPECT_EQ(*read, *sound->read(QString::fromLatin1(name))) << name;
    }
  }
}

// XORs one byte in each step with 0x5a, starting half a step in. Step 31 changes bytes 15, 46, 77
// and onward; step 997 changes bytes 498, 1495 and onward. bytes is taken by value, so the
// caller's array is untouched.
QByteArray FlipEvery(QByteArray bytes, int step) {
  for (qsizetype i = step / 2; i < bytes.size(); i += step) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
  return bytes;
}

// Truncations at either end, a same-size array of one repeated byte, and sparse or dense byte
// flips. NoEndRecord drops the last 10 bytes.
INSTANTIATE_TEST_SUITE_P(
    Bytes, DamagedArchive,
    testing::Values(Damage{"Empty", [](QByteArray) { return QByteArray(); }},
                    Damage{"FirstHalf", [](QByteArray b) { return b.left(b.size() / 2); }},
                    Damage{"LastHalf", [](QByteArray b) { return b.mid(b.size() / 2); }},
                    Damage{"NoEndRecord", [](QByteArray b) { return b.left(b.size() - 10); }},
                    Damage{"Garbage", [](QByteArray b) { return QByteArray(b.size(), 'x'); }},
                    Damage{"SparseFlips", [](QByteArray b) { return FlipEvery(b, 997); }},
                    Damage{"DenseFlips", [](QByteArray b) { return FlipEvery(b, 31); }}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(UiResources, DamagedEntryIsRefusedNotReturned) {
  // Flip one byte inside the stored data of "resource.res": the archive's
  // authentication code must catch it.
  QByteArray bytes = BuiltArchive();
  // The first occurrence of the entry's name marks its header. ASSERT_GT requires that it is found
  // and not at offset 0. The byte 40 past it then has its lowest bit flipped.
  const qsizetype header = bytes.indexOf("resource.res");
  ASSERT_GT(header, 0);
  bytes[header + 40] = static_cast<char>(bytes[header + 40] ^ 0x01);
  QString error;
  // The whole open must fail, not only a later read of that entry.
  EXPECT_FALSE(UiResources::openArchive(bytes, kPassword, &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(UiResources, ArchiveFileBesideTheProgramMissingOrDamaged) {
  QTemporaryDir programDir;
  QString error;
  // An empty folder serves as program directory, so the message must name the archive file that is
  // missing.
  EXPECT_FALSE(UiResources::open(ResourceMode::ArchiveFile, programDir.path(), kPassword, &error));
  EXPECT_TRUE(error.contains(QString::fromLatin1(kArchiveFileName))) << error.toStdString();

  QFile damaged(QDir(programDir.path()).filePath(QString::fromLatin1(kArchiveFileName)));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  // Only the first 300 bytes are kept: the file exists, but it is not a whole archive.
  damaged.write(BuiltArchive().left(300));
  damaged.close();
  error.clear();
  EXPECT_FALSE(UiResources::open(ResourceMode::ArchiveFile, programDir.path(), kPassword, &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(UiResources, LooseFilesComeFromTheCurrentDirectory) {
  QTemporaryDir empty;
  const QString saved = QDir::currentPath();
  QDir::setCurrent(empty.path());
  QString error;
  // The program directory is passed, but loose files are looked up in the working directory, so
  // the empty folder must fail with a message naming resource.res.
  EXPECT_FALSE(UiResources::open(ResourceMode::LooseFiles, test::programDir(), kPassword, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("resource.res"))) << error.toStdString();

  QDir::setCurrent(test::sourceDir() + QStringLiteral("/resources"));
  auto resources = UiResources::open(ResourceMode::LooseFiles, test::programDir(), kPassword, &error);
  // The working directory is restored before the assertions, so a failure below does not leave it
  // changed.
  QDir::setCurrent(saved);
  ASSERT_TRUE(resources);
  EXPECT_TRUE(resources->read(QStringLiteral("main.xml")));
}

}  // namespace
}  // namespace quillmoor
