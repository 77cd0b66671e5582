// quillmoor-tool refs over a catalogue whose atlas 22G101-2 is the
// references fixture, run as a maintainer runs it.

#include "tests/catalogue/CatalogueFixtures.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

namespace quillmoor {
namespace {

test::ProcessResult RunTool(const QStringList& args) {
  return test::runProcess(test::programDir() + "/quillmoor-tool", args);
}

std::string PdfFixtureDir() { return (test::fixtureDir() + "/pdf").toStdString(); }

// 22G101-2 is references.pdf; 22G101-3 is recorded in a file that is no
// PDF, 16G362 in a file that is not there; 15G107-1 has no path; 10SG813
// is a PDF whose second page cannot be loaded.
QString ReferencesCatalogueDir() {
  static const QString dir = [] {
    const QString made = test::MakeCatalogueDir(
        "refs", {"sublibid\tsublibname\tupsublibid\n1\t结构专业\t\n",
                 "id\ttitle\tcode\tcode2\tClassID\n"
                 "1\t甲\t16G101-1\t1\t1\n2\t乙\t22G101-1\t2\t1\n3\t丙\t18G901-1\t3\t1\n4\t丁\t12g614-1\t4\t1\n"
                 "5\t戊\t22G101-2\t5\t1\n6\t己\t22G101-3\t6\t1\n7\t庚\t16G362\t7\t1\n8\t辛\t15G107-1\t8\t1\n"
                 "9\t壬\t10SG813\t9\t1\n",
                 "id\t图集所在文件夹\t文件名\n5\t" + PdfFixtureDir() + "\treferences.pdf\n6\t@DIR@\tnot-a-pdf.pdf\n"
                     "7\t@DIR@\tgone.pdf\n9\t" + PdfFixtureDir() + "\tdamaged-page.pdf\n"});
    QFile notPdf(made + "/not-a-pdf.pdf");
    if (notPdf.open(QIODevice::WriteOnly)) notPdf.write("plain text, no PDF");
    return made;
  }();
  return dir;
}

// The fixture's last page prints its own code (22G101-2), which is left out.
TEST(ReferencesCommand, PrintsEveryReferenceWithItsPageAndMarksCodesTheCatalogueLacks) {
  const test::ProcessResult listed = RunTool({"refs", "--data-dir", ReferencesCatalogueDir(), "２２ｇ１０１－２"});
  ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(listed.out).toStdString(),
            "1\t16G101-1\t25\n"
            "1\t22G101-1\t-\n"
            "1\t18G901-1\t3\n"
            "1\t12g614-1\t-\n"
            "1\t16G101-1\t25\n"
            "1\t22G101-1\t62\n"
            "2\t11G101-1\t5\tmissing\n");
}

// The sample edition 22G101-1 refers to other atlases on the pages it
// inserts, with a page and without.
TEST(ReferencesCommand, FindsTheReferencesOfTheSampleEdition) {
  const test::ProcessResult listed = RunTool({"refs", "--data-dir", test::programDir(), "22G101-1"});
  ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(listed.out).toStdString(),
            "11\t18G901-1\t12\n11\t15G107-1\t-\n12\t18G901-1\t12\n12\t15G107-1\t-\n"
            "13\t16G101-1\t19\n13\t22G101-3\t-\n14\t16G101-1\t19\n14\t22G101-3\t-\n");
}

TEST(ReferencesCommand, AnAtlasThatCannotBeReadFailsWithTheReason) {
  struct FailureCase {
    const char* code;
    const char* reason;
  };
  const FailureCase cases[] = {
      {"99Z999-9", "图集目录中没有 99Z999-9"},
      {"22G101-3", "not a readable PDF document"},
      {"16G362", "its PDF file is missing"},
      {"15G107-1", "no PDF file is recorded"},
  };
  for (const FailureCase& c : cases) {
    const test::ProcessResult run = RunTool({"refs", "--data-dir", ReferencesCatalogueDir(), c.code});
    EXPECT_EQ(run.exitCode, 1) << c.code;
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(QString::fromUtf8(c.reason))) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << c.code;
  }
}

// The pages that can be read are still listed; the command fails all the same.
TEST(ReferencesCommand, APageThatCannotBeReadIsSaidAndFails) {
  const test::ProcessResult run = RunTool({"refs", "--data-dir", ReferencesCatalogueDir(), "10SG813"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains("cannot read the text of page 2")) << run.err.toStdString();
}

TEST(ReferencesCommand, UsageErrorsExitTwo) {
  for (const QStringList& args : {QStringList{"refs"}, QStringList{"refs", "--data-dir", "x"},
                                  QStringList{"refs", "a", "b"}, QStringList{"refs", " "}}) {
    const test::ProcessResult run = RunTool(args);
    EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains("usage: quillmoor-tool refs")) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
  }
}

}  // namespace
}  // namespace quillmoor
