/*
 * Shared test helpers. It gives the build's program, source and fixture directories from
 * compile-time values, and runs child processes with a time limit. The pdfinfo and mutool readers
 * build on that runner to get page counts and outline titles. It also writes a minimal zero-page
 * PDF byte by byte, and provides a scoped guard that makes a path unwritable through its mode bits
 * and, when running as root, the Linux immutable flag. The last helper is a polling timer that
 * runs an action on the first modal or popup widget to appear.
 */
#include "tests/common/TestSupport.h"

#include "BuildConfig.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillmoor::test {

QString programDir() { return QStringLiteral(QUILLMOOR_PROGRAM_DIR); }

// Not from __FILE__: compiling through ccache makes that path relative.
QString sourceDir() { return QString::fromUtf8(build::kSourceDir); }

// Creates the folder on every call; mkpath also succeeds when the folder already exists.
QString fixtureDir() {
  const QString dir = QStringLiteral(QUILLMOOR_FIXTURE_DIR);
  QDir().mkpath(dir);
  return dir;
}

ProcessResult runProcess(const QString& program, const QStringList& args,
                         const QString& workingDir, int timeoutMs,
                         const QProcessEnvironment& environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  if (!workingDir.isEmpty()) process.setWorkingDirectory(workingDir);
  process.start(program, args);
  ProcessResult result;
  // A program that never starts leaves the defaults: not finished, exit code -1, no output.
  if (!process.waitForStarted(timeoutMs)) return result;
  result.finished = process.waitForFinished(timeoutMs);
  // After a timeout the process is killed, then waited for (with Qt's default limit) so its output
  // can still be read below.
  if (!result.finished) {
    process.kill();
    process.waitForFinished();
  }
  // A crash or a kill gives -1, so an abnormal end never looks like exit code 0.
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.out = process.readAllStandardOutput();
  result.err = process.readAllStandardError();
  return result;
}

int PdfInfoPageCount(const QString& file) {
  const ProcessResult info = runProcess(QStringLiteral("pdfinfo"), {file});
  const QRegularExpressionMatch pages =
      QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
          .match(QString::fromUtf8(info.out));
  // The MultilineOption lets ^ match at the start of any line of pdfinfo's report. The result is
  // -1 when pdfinfo exits non-zero or prints no "Pages:" line.
  return info.exitCode == 0 && pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

QByteArray ZeroPagePdf() {
  // Object 1 is the catalog pointing at object 2, a page tree with an empty Kids array and Count
  // 0.
  const QByteArray objects[] = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"};
  QByteArray pdf = "%PDF-1.4\n";
  QByteArray xref = "xref\n0 3\n0000000000 65535 f \n";
  for (int i = 0; i < 2; ++i) {
    // Each xref entry records the byte offset where its object starts, taken before that object is
    // appended and zero-padded to 10 digits. Object 1 starts right after "%PDF-1.4\n" at offset 9,
    // so its entry reads 0000000009.
    xref += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  // startxref must give the offset of the "xref" keyword, which is the PDF's size before the table
  // is appended.
  const QByteArray startXref = QByteArray::number(pdf.size());
  return pdf + xref + "trailer\n<< /Size 3 /Root 1 0 R >>\nstartxref\n" + startXref + "\n%%EOF\n";
}

int MutoolPageCount(const QString& file) {
  // The length of the page tree as mutool reads (and, if need be, repairs)
  // it: what a viewer's page count shows, pages that cannot be drawn included.
  const ProcessResult info = runProcess(QStringLiteral("mutool"), {QStringLiteral("info"), file});
  const QRegularExpressionMatch count =
      QRegularExpression(QStringLiteral("^Pages: (\\d+)$"), QRegularExpression::MultilineOption).match(info.out);
  // The count is 0 when mutool timed out or printed no "Pages:" line. Unlike the pdfinfo reader,
  // the exit code is not checked, so a "Pages:" line printed alongside an error still counts.
  return info.finished && count.hasMatch() ? count.captured(1).toInt() : 0;
}

QStringList MutoolOutlineTitles(const QString& file) {
  const ProcessResult shown =
      runProcess(QStringLiteral("mutool"), {QStringLiteral("show"), file, QStringLiteral("outline")});
  QStringList titles;
  // Each line: the tree marks, then the title in double quotes, then the target.
  for (const QString& line : QString::fromUtf8(shown.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    // The first and last quote on the line are used, so a title that itself contains quotes is
    // kept whole. Lines with fewer than two quotes are skipped.
    const qsizetype open = line.indexOf(QLatin1Char('"'));
    const qsizetype close = line.lastIndexOf(QLatin1Char('"'));
    if (open >= 0 && close > open) titles << line.mid(open + 1, close - open - 1);
  }
  return titles;
}

UnwritablePath::UnwritablePath(const QString& path)
    : path_(path.toStdString()), folder_(QFileInfo(path).isDir()) {
  ::chmod(path_.c_str(), folder_ ? 0555 : 0444);
  if (::geteuid() == 0) SetImmutable(true);
}

UnwritablePath::~UnwritablePath() {
  // The immutable flag is cleared before chmod, because chmod on an immutable file is refused even
  // for root.
  if (::geteuid() == 0) SetImmutable(false);
  ::chmod(path_.c_str(), folder_ ? 0755 : 0644);
}

bool UnwritablePath::Holds() const {
  // For a folder, the test is creating a new probe file; O_EXCL makes this fail rather than reuse
  // a file already there. For a file, the test is opening it for writing.
  const std::string probe = folder_ ? path_ + "/.write-probe" : path_;
  const int fd = ::open(probe.c_str(), folder_ ? (O_WRONLY | O_CREAT | O_EXCL) : O_WRONLY, 0644);
  if (fd >= 0) {
    ::close(fd);
    // A probe that did get created is removed, so the folder is left as it was.
    if (folder_) ::unlink(probe.c_str());
  }
  // True when the write attempt failed, meaning the path really is unwritable here.
  return fd < 0;
}

void UnwritablePath::SetImmutable(bool on) const {
  // The flags are read, changed and written back, so other flags on the file are kept. If the open
  // or the read fails, nothing changes.
  const int fd = ::open(path_.c_str(), O_RDONLY);
  if (fd < 0) return;
  int flags = 0;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
  }
  ::close(fd);
}

void whenModalAppears(std::function<void(QWidget*)> action, int timeoutMs) {
  // The timer is parented to qApp, so it outlives the caller, which returns at once.
  auto* timer = new QTimer(qApp);
  // The clock is held through a shared pointer so the lambda's copies all see one start time.
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  timer->setInterval(10);
  // Every 10 ms the timer looks for an active modal widget, falling back to an active popup. It
  // stops itself before running `action`, so a nested event loop inside `action` cannot trigger it
  // again.
  QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, action, timeoutMs] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) modal = QApplication::activePopupWidget();
    if (modal && modal->isVisible()) {
      timer->stop();
      timer->deleteLater();
      action(modal);
    } else if (clock->elapsed() > timeoutMs) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start();
}

}  // namespace quillmoor::test
