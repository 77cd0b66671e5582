// quillmoor-tool find on the sample data, run as a maintainer runs it.

#include "tests/catalogue/CatalogueFixtures.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

namespace quillmoor {
namespace {

// Runs the built quillmoor-tool from the test program's directory, as a maintainer would.
test::ProcessResult RunTool(const QStringList& args) {
  return test::runProcess(test::programDir() + "/quillmoor-tool", args);
}

TEST(FindCommand, ListsTheMatchingAtlasesInTreeOrderThenTheCount) {
  const QString atlases = test::programDir() + "/atlases/";
  const test::ProcessResult found = RunTool({"find", QString::fromUtf8("楼梯")});
  ASSERT_EQ(found.exitCode, 0) << found.err.toStdString();
  // Each match is code, title and PDF path, tab-separated, in tree order, then a count line. Paths
  // sit under programDir()/atlases/. 15G310-1 has no file, yet its line still ends with a tab
  // before an empty field.
  EXPECT_EQ(QString::fromUtf8(found.out),
            "16G101-2\t混凝土结构施工图平面整体表示方法制图规则和构造详图（现浇混凝土板式楼梯）\t" + atlases +
                "16G101-2.pdf\n"
                "22G101-2\t混凝土结构施工图平面整体表示方法制图规则和构造详图（现浇混凝土板式楼梯）\t" + atlases +
                "22G101-2.pdf\n"
                "18G901-2\t混凝土结构施工钢筋排布规则与构造详图（现浇混凝土板式楼梯）\t" + atlases +
                "18G901-2.pdf\n"
                "15G310-1\t装配式混凝土结构连接节点构造（楼盖结构和楼梯）\t\n"
                "4 atlases found\n");
}

TEST(FindCommand, TakesADataDirectoryAndPinyin) {
  const QString dir = test::MakeCatalogueDir(
      "find", {"sublibid\tsublibname\tupsublibid\n1\t结构专业\t\n",
               "id\ttitle\tcode\tcode2\tClassID\n1\t长螺旋钻孔压灌桩\t10SG614-2\t1\t1\n2\t重型设备基础\t20G908-1\t2\t1\n",
               std::nullopt});
  // Upper-case "CH" matches both titles, since 长 and 重 each have a ch reading. The fixture gives
  // neither atlas a file, so the path field is empty. No match is not an error: it is exit 0 with
  // a zero count.
  const test::ProcessResult found = RunTool({"find", "--data-dir", dir, "CH"});
  ASSERT_EQ(found.exitCode, 0) << found.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(found.out),
            QString::fromUtf8("10SG614-2\t长螺旋钻孔压灌桩\t\n20G908-1\t重型设备基础\t\n2 atlases found\n"));
  const test::ProcessResult none = RunTool({"find", "--data-dir", dir, "xyzq"});
  ASSERT_EQ(none.exitCode, 0);
  EXPECT_EQ(none.out.toStdString(), "0 atlases found\n");
}

TEST(FindCommand, UsageErrorsExitTwo) {
  // Each must be a usage error: no text, text of spaces only, two texts, --data-dir taking the
  // only argument as its directory so no text is left, and an unknown option.
  for (const QStringList& args : {QStringList{"find"}, QStringList{"find", "   "}, QStringList{"find", "a", "b"},
                                  QStringList{"find", "--data-dir", "x"}, QStringList{"find", "--dir", "x", "a"}}) {
    const test::ProcessResult run = RunTool(args);
    EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains("usage: quillmoor-tool find")) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
  }
}

TEST(FindCommand, AnUnreadableCatalogueIsReportedWithExitOne) {
  const QString empty = test::MakeCatalogueDir("find-missing", {"sublibid\tsublibname\tupsublibid\n", "id\ttitle\tcode\tcode2\tClassID\n", std::nullopt});
  // The damaged file is checked first, then the same directory with the file removed. Both must
  // give exit 1 with the same message.
  QFile database(empty + "/struct.dll");
  ASSERT_TRUE(database.open(QIODevice::WriteOnly | QIODevice::Truncate));
  database.write(QByteArray(4096, 'x'));
  database.close();
  const test::ProcessResult damaged = RunTool({"find", "--data-dir", empty, "16G"});
  EXPECT_EQ(damaged.exitCode, 1);
  EXPECT_TRUE(damaged.err.contains("cannot read the catalogue")) << damaged.err.toStdString();
  EXPECT_TRUE(damaged.out.isEmpty());
  ASSERT_TRUE(QFile::remove(empty + "/struct.dll"));
  const test::ProcessResult missing = RunTool({"find", "--data-dir", empty, "16G"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.err.contains("cannot read the catalogue")) << missing.err.toStdString();
}

}  // namespace
}  // namespace quillmoor
