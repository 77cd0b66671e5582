// Two or more running copies write bookmarks to one store at the same time:
// none is lost and the file stays sound.

#include "tests/common/TestSupport.h"
#include "tests/user/UserFixtures.h"
#include "user/UserStore.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <memory>
#include <set>
#include <vector>

namespace quillmoor {
namespace {

// Three processes each add 300 bookmarks named w<writer>-<n>, so 900 distinct names must come back
// and the file must pass its integrity check.
TEST(SharedStoreTest, CopiesWritingAtOnceLoseNoBookmark) {
  constexpr int kWriters = 3;
  constexpr int kEach = 300;
  test::UserFolder folder;
  const std::string atlas = folder.file("22G101-1.pdf");
  test::WriteAtlasFile(atlas, "22G101-1");
  { UserStore(folder.storePath()).recordReading(test::OutsideAtlas(atlas), {}); }

  std::vector<std::unique_ptr<QProcess>> writers;
  for (int w = 0; w < kWriters; ++w) {
    auto writer = std::make_unique<QProcess>();
    // Every writer is started before any is waited on, so their writes overlap.
    writer->start(QStringLiteral(QUILLMOOR_USER_STORE_WRITER),
                  {"add-bookmarks", QString::fromStdString(folder.storePath()), QString::fromStdString(atlas),
                   QString::number(kEach), QStringLiteral("w%1").arg(w)});
    writers.push_back(std::move(writer));
  }
  for (const auto& writer : writers) {
    // Each writer gets up to 120000 ms, two minutes, to finish.
    ASSERT_TRUE(writer->waitForFinished(120000));
    EXPECT_EQ(writer->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardError().toStdString();
  }

  std::set<std::string> names;
  for (const Bookmark& bookmark : UserStore(folder.storePath()).bookmarks()) names.insert(bookmark.name);
  // A set collapses equal names, so a bookmark that was lost or written twice both show up as a
  // count other than 900.
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kWriters * kEach));
  for (int w = 0; w < kWriters; ++w)
    for (int n = 0; n < kEach; ++n)
      EXPECT_TRUE(names.count("w" + std::to_string(w) + "-" + std::to_string(n))) << w << "-" << n;
  EXPECT_EQ(test::IntegrityOf(folder.storePath()), "ok");
  EXPECT_EQ(UserStore(folder.storePath()).recentAtlases().size(), 1u) << "the copies took one atlas for several";
}

}  // namespace
}  // namespace quillmoor
