#pragma once
// Small helpers shared by the test areas: where the build put things, running a
// child process, and closing the modal boxes a handler opens.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class QWidget;

namespace quillmoor::test {

// The built program's directory (bin/), where the sample data lies beside it.
QString programDir();
// The source tree (for fixture scripts and ui/ files).
QString sourceDir();
// A folder for fixtures generated at test time; created on demand.
QString fixtureDir();

struct ProcessResult {
  bool finished = false;  // false when it had to be killed at the time limit
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

// Runs a program to its end (killed after timeoutMs) and gathers its output.
ProcessResult runProcess(const QString& program, const QStringList& args,
                         const QString& workingDir = {}, int timeoutMs = 60000,
                         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// A PDF's page count as poppler's pdfinfo reads it, independent of the
// program's engine; -1 when pdfinfo cannot read the file.
int PdfInfoPageCount(const QString& file);

// A sound PDF (cross-reference table and all) whose page tree holds no page.
QByteArray ZeroPagePdf();

// A PDF's page count as `mutool pages` reads it in a process of its own (what
// MuPDF's repair makes of a damaged file); 0 when it finds no page or cannot
// read the file.
int MutoolPageCount(const QString& file);

// A PDF's outline titles in depth-first order, as `mutool show FILE outline`
// lists them in a process of its own.
QStringList MutoolOutlineTitles(const QString& file);

// A file or folder made unwritable while this lives, for root too (the
// immutable flag, where the file system has it); put back at the end.
class UnwritablePath {
 public:
  explicit UnwritablePath(const QString& path);
  ~UnwritablePath();
  UnwritablePath(const UnwritablePath&) = delete;
  UnwritablePath& operator=(const UnwritablePath&) = delete;
  // Whether writing (into) it really fails here.
  bool Holds() const;

 private:
  void SetImmutable(bool on) const;
  std::string path_;
  bool folder_;
};

// Schedules `action` to run on the first modal widget (message box, dialog,
// menu) that appears within timeoutMs, from inside its event loop; returns at once.
void whenModalAppears(std::function<void(QWidget*)> action, int timeoutMs = 5000);

}  // namespace quillmoor::test
