// The installed layout and the Debian package: `cmake --install` into a
// staging prefix, the installed program started from its link in bin/ under
// a virtual X server, and the package `cpack -G DEB` makes.

#include "tests/common/TestSupport.h"
#include "tests/e2e/CatalogueFacts.h"
#include "tests/e2e/RunningProgram.h"
#include "tests/e2e/WindowSpots.h"
#include "tests/e2e/WindowSteps.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <utility>

namespace quillmoor::e2e {
namespace {

// Three minutes, the limit for the slow external steps: cmake --install, cpack and lintian.
constexpr int kToolMs = 180000;
constexpr char kDesktopEntry[] = "share/applications/quillmoor.desktop";

// Files of the installed layout, relative to the prefix.
const char* const kInstalledFiles[] = {
    "lib/quillmoor/quillmoor",
    "lib/quillmoor/quillmoor-program",
    "lib/quillmoor/struct.dll",
    "lib/quillmoor/结构.xls",
    "lib/quillmoor/16G101-1.pdf",
    "lib/quillmoor/atlases/16G101-3.pdf",
    kDesktopEntry,
    "share/icons/hicolor/scalable/apps/quillmoor.svg",
    "share/man/man1/quillmoor.1.gz",
    "share/man/man1/quillmoor-tool.1.gz",
    "share/doc/quillmoor/copyright",
    "share/doc/quillmoor/changelog.gz",
};
// The tool is the program's own executable under another name; quillmoor is
// the launcher that starts the program.
const char* const kInstalledLinks[][2] = {
    {"lib/quillmoor/quillmoor-tool", "quillmoor-program"},
    {"bin/quillmoor", "../lib/quillmoor/quillmoor"},
    {"bin/quillmoor-tool", "../lib/quillmoor/quillmoor-tool"},
};

// What the program needs at run time, linked or loaded.
const char* const kRuntimePackages[] = {
    "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6uitools6", "libqt6svg6",     "libsqlcipher0",
    "libfreexl1",  "libzip4",    "libcups2",       "libpcre2-8-0",   "fonts-noto-cjk",
};

// Every sub-command, run through the installed link on the installed data;
// @LIB@ is the installed program folder, @OUT@ a scratch folder. The print
// scheduler asked is one that is not there, so that printers fails alike on
// every machine.
struct ToolRun {
  // Tool arguments whose placeholders are replaced before the run; @SRC@ becomes the source tree,
  // for the sample TSV files that create-catalogue reads.
  QStringList args;
  // The exit code expected; only the printers entry expects 1.
  int exitCode = 0;
};
const ToolRun kToolRuns[] = {
    {{"info", "@LIB@/16G101-1.pdf"}},
    {{"outline", "@LIB@/16G101-1.pdf"}},
    {{"export-page", "@LIB@/16G101-1.pdf", "--page", "1", "--dpi", "30", "--out", "@OUT@/page.jpg"}},
    {{"printers"}, 1},
    {{"dump", "--db", "@LIB@/struct.dll"}},
    {{"create-catalogue", "--db", "@OUT@/new.dll", "--categories", "@SRC@/tools/sample-data/categories.tsv",
      "--atlases", "@SRC@/tools/sample-data/atlases.tsv"}},
    {{"tree"}},
    {{"check"}},
};

// Decompresses with gzip -dc to standard output and decodes it as UTF-8; used for the changelog
// and man pages, where an empty result fails the checks made on it.
QString Gunzipped(const QString& file) {
  return QString::fromUtf8(test::runProcess(QStringLiteral("gzip"), {QStringLiteral("-dc"), file}).out);
}

// Splits a Depends field on commas and keeps each entry's first word, dropping version limits:
// "libc6 (>= 2.34), libzip4" gives libc6 and libzip4; of "a | b" only a is kept, and trimmed()
// removes the newline that ends dpkg-deb's output.
QStringList PackageNames(const QByteArray& dependsField) {
  QStringList names;
  for (const QString& entry : QString::fromUtf8(dependsField).split(QLatin1Char(','), Qt::SkipEmptyParts))
    names << entry.trimmed().section(QLatin1Char(' '), 0, 0);
  return names;
}

TEST(Installed, ProgramStartsFromItsLinkOnTheInstalledData) {
  QTemporaryDir stage;
  const QDir prefix(stage.path());
  // Installs the configured build tree into the fresh temporary prefix, so every check below sees
  // only what the install rules put there.
  const test::ProcessResult install = test::runProcess(
      QStringLiteral(QUILLMOOR_CMAKE_COMMAND),
      {QStringLiteral("--install"), QStringLiteral(QUILLMOOR_BINARY_DIR), QStringLiteral("--prefix"), stage.path()}, {},
      kToolMs);
  ASSERT_TRUE(install.finished && install.exitCode == 0) << install.err.toStdString();
  for (const char* file : kInstalledFiles)
    EXPECT_TRUE(QFileInfo(prefix.filePath(QString::fromUtf8(file))).isFile()) << file;
  // symLinkTarget gives the absolute path the link points to, and is empty for a file that is no
  // link; the expected target is resolved from the link's own folder, so bin/quillmoor with
  // ../lib/quillmoor/quillmoor must reach prefix/lib/quillmoor/quillmoor.
  for (const auto& [link, target] : kInstalledLinks) {
    const QFileInfo installed(prefix.filePath(QString::fromLatin1(link)));
    EXPECT_EQ(installed.symLinkTarget(),
              QFileInfo(installed.dir().filePath(QString::fromLatin1(target))).absoluteFilePath())
        << link;
  }
  const test::ProcessResult desktopEntry =
      test::runProcess(QStringLiteral("desktop-file-validate"), {prefix.filePath(QString::fromLatin1(kDesktopEntry))});
  // Any output counts as a failure, as well as a nonzero exit.
  EXPECT_TRUE(desktopEntry.finished && desktopEntry.exitCode == 0 && desktopEntry.out.isEmpty())
      << desktopEntry.out.toStdString();
  // A PDF opened from the file manager comes to the program, its path as the argument.
  QFile entry(prefix.filePath(QString::fromLatin1(kDesktopEntry)));
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  const QByteArrayList lines = entry.readAll().split('\n');
  // Whole lines are compared, so extra spaces or other values on these keys fail.
  EXPECT_TRUE(lines.contains("MimeType=application/pdf;"));
  EXPECT_TRUE(lines.contains("Exec=quillmoor %f"));

  // The tool, also started from its link, reads the data beside its real path.
  const CatalogueFacts facts(prefix.filePath(QStringLiteral("bin/quillmoor-tool")));
  const std::optional<CatalogueRowFacts> atlas = facts.row(spot::kFirstAtlasRow);
  ASSERT_TRUE(atlas) << facts.treeText().toStdString();
  EXPECT_TRUE(atlas->file.startsWith(prefix.filePath(QStringLiteral("lib/quillmoor/atlases/"))))
      << atlas->file.toStdString();

  QTemporaryDir scratch;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The socket path lies in the fresh scratch folder and so does not exist.
  environment.insert(QStringLiteral("CUPS_SERVER"), scratch.filePath(QStringLiteral("no-scheduler.sock")));
  for (const auto& [toolArgs, exitCode] : kToolRuns) {
    // A copy, since the table entries are const and the placeholders are replaced in place.
    QStringList args = toolArgs;
    args.replaceInStrings(QStringLiteral("@LIB@"), prefix.filePath(QStringLiteral("lib/quillmoor")));
    args.replaceInStrings(QStringLiteral("@OUT@"), scratch.path());
    args.replaceInStrings(QStringLiteral("@SRC@"), test::sourceDir());
    // Each run through the installed bin/ link gets a minute and the environment with the missing
    // print scheduler.
    const test::ProcessResult run =
        test::runProcess(prefix.filePath(QStringLiteral("bin/quillmoor-tool")), args, {}, 60000, environment);
    EXPECT_TRUE(run.finished && run.exitCode == exitCode) << args.join(' ').toStdString() << "\n" << run.err.toStdString();
  }

  RunningProgram program(QStringLiteral("installed"));
  // The launcher link in bin/ starts the program; the page count expected comes from pdfinfo on
  // the installed default atlas.
  ASSERT_TRUE(program.start(prefix.filePath(QStringLiteral("bin/quillmoor")))) << program.error().toStdString();
  QImage picture;
  ASSERT_TRUE(ShowsDefaultAtlas(program, facts.pageCount(prefix.filePath(QStringLiteral("lib/quillmoor/16G101-1.pdf"))),
                                &picture));
  ASSERT_TRUE(TurnsPage(program, "next-button", Click(spot::kNextButton), 2, &picture));
  // Opening the first atlas row must show the page count pdfinfo gives for that atlas's file,
  // found under the installed atlases folder above.
  ASSERT_TRUE(OpensAtlasFromCatalogue(program, spot::kFirstAtlasRow, facts.pageCount(atlas->file), &picture));
  EXPECT_TRUE(EndsCleanlyWhenClosed(program));
}

TEST(DebianPackage, DependsOnTheRuntimePackagesInstallsUnderUsrAndPassesLintian) {
  QTemporaryDir out;
  // Builds the package from the build tree's CPack configuration into a temporary folder, with the
  // same three-minute limit.
  const test::ProcessResult cpack =
      test::runProcess(QStringLiteral(QUILLMOOR_CPACK_COMMAND),
                       {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                        QStringLiteral(QUILLMOOR_BINARY_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), out.path()},
                       {}, kToolMs);
  ASSERT_TRUE(cpack.finished && cpack.exitCode == 0) << cpack.out.toStdString() << cpack.err.toStdString();
  const QStringList debs = QDir(out.path()).entryList({QStringLiteral("quillmoor_*.deb")}, QDir::Files);
  // The name pattern must match a single file, the one inspected below.
  ASSERT_EQ(debs.size(), 1);
  const QString deb = QDir(out.path()).filePath(debs.first());
  // MuPDF and its fonts once, not once per executable.
  EXPECT_LT(QFileInfo(deb).size(), 40'000'000);

  // Only package names are compared, so any version limit in Depends is accepted.
  const QStringList depends = PackageNames(
      test::runProcess(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Depends")}).out);
  for (const char* package : kRuntimePackages)
    EXPECT_TRUE(depends.contains(QString::fromLatin1(package)))
        << package << " in " << depends.join(QStringLiteral(", ")).toStdString();

  // dpkg-deb -c lists the archive much as ls -l does: a regular file's line ends with its path,
  // and a link's with "path -> target". That is why the file check requires a newline right after
  // the path, and the link check requires the exact relative target.
  const QString contents =
      QString::fromUtf8(test::runProcess(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb}).out);
  for (const char* file : kInstalledFiles)
    EXPECT_TRUE(contents.contains(QStringLiteral(" ./usr/") + QString::fromUtf8(file) + QLatin1Char('\n'))) << file;
  for (const auto& [link, target] : kInstalledLinks)
    EXPECT_TRUE(contents.contains(
        QStringLiteral(" ./usr/%1 -> %2\n").arg(QString::fromLatin1(link), QString::fromLatin1(target))))
        << link;

  // The path sheet names the folders of the installed package, not the staging place the package was made in.
  const QString root = QDir(out.path()).filePath(QStringLiteral("root"));
  ASSERT_EQ(test::runProcess(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, root}).exitCode, 0);
  const QString doc = root + QStringLiteral("/usr/share/doc/quillmoor/");
  QFile copyright(doc + QStringLiteral("copyright"));
  ASSERT_TRUE(copyright.open(QIODevice::ReadOnly));
  const QString copyrightText = QString::fromUtf8(copyright.readAll());
  for (const char* paragraph :
       {"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", "\nFiles: *\n",
        "\nFiles: mupdf/*\n", "\nFiles: mupdf/resources/fonts/urw/*\n", "\nLicense: AGPL-3+\n",
        "\nLicense: OFL-1.1\n", "GNU AFFERO GENERAL PUBLIC LICENSE"})
    EXPECT_TRUE(copyrightText.contains(QString::fromUtf8(paragraph))) << paragraph;
  EXPECT_TRUE(Gunzipped(doc + QStringLiteral("changelog.gz")).startsWith(QStringLiteral("quillmoor (3.0) ")));
  // Beside what help2man makes of --help, the sections it cannot tell.
  const std::pair<const char*, QStringList> manuals[] = {
      {"quillmoor", {".SH KEYS", ".SH \"EXIT STATUS\"", ".SH ENVIRONMENT", ".SH FILES"}},
      {"quillmoor-tool", {".SH \"EXIT STATUS\"", ".SH ENVIRONMENT", ".SH FILES"}},
  };
  for (const auto& [page, sections] : manuals) {
    // Each manual must carry a synopsis, the escaped --help option, the extra sections listed
    // above and the data file's name in its original characters.
    const QString manual = Gunzipped(root + QStringLiteral("/usr/share/man/man1/%1.1.gz").arg(QString::fromLatin1(page)));
    EXPECT_TRUE(manual.contains(QStringLiteral(".SH SYNOPSIS"))) << page;
    EXPECT_TRUE(manual.contains(QStringLiteral("\\-\\-help"))) << page;
    for (const QString& section : sections) EXPECT_TRUE(manual.contains(section)) << page << ": " << section.toStdString();
    EXPECT_TRUE(manual.contains(QStringLiteral("结构.xls"))) << page << ": the data files' names, whole";
  }
  const test::ProcessResult lintian = test::runProcess(
      QStringLiteral("lintian"), {QStringLiteral("--fail-on"), QStringLiteral("error,warning"), deb}, {}, kToolMs);
  EXPECT_TRUE(lintian.finished && lintian.exitCode == 0) << lintian.out.toStdString() << lintian.err.toStdString();
  // Error tags at a line start and warning tags anywhere fail the test even if lintian's exit code
  // let them through.
  EXPECT_FALSE(lintian.out.contains("\nE: ") || lintian.out.startsWith("E: ") || lintian.out.contains("W: "))
      << lintian.out.toStdString();

  // The tool in the extracted tree, with no data folder, reads the package's own catalogue and
  // path sheet.
  const CatalogueFacts facts(root + QStringLiteral("/usr/bin/quillmoor-tool"));
  const std::optional<CatalogueRowFacts> atlas = facts.row(spot::kFirstAtlasRow);
  ASSERT_TRUE(atlas) << facts.treeText().toStdString();
  // The atlas path must start at /usr, not at the extraction root or the cpack staging folder.
  EXPECT_TRUE(atlas->file.startsWith(QStringLiteral("/usr/lib/quillmoor/atlases/"))) << atlas->file.toStdString();
}

}  // namespace
}  // namespace quillmoor::e2e
