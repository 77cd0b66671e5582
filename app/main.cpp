// quillmoor-program: the standard drawing atlas viewer, and its command-line
// companion quillmoor-tool. One executable holds both, so that the PDF engine
// and its fonts are shipped once; the name it is started under (a symbolic
// link, as busybox does) chooses which one runs. People start the viewer
// through the small `quillmoor` launcher (app/launcher), which starts this
// with its own arguments, its name included.

#include "app/CommandLine.h"
#include "app/HandOver.h"
#include "app/Startup.h"
#include "cli/ToolMain.h"

#include "BuildConfig.h"
#include "data/WorkbookReaderChild.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// The name the executable was started under, without its folder.
const char* BaseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// --help, --version and usage errors, answered before anything needs a
// display; the parsed command line when the window is to start.
std::optional<int> AnswerWithoutWindow(const quillmoor::ParsedCommandLine& parsed) {
  using Action = quillmoor::ParsedCommandLine::Action;
  switch (parsed.action) {
    case Action::ShowHelp:
      std::fputs(qPrintable(quillmoor::CommandLineHelp()), stdout);
      return 0;
    case Action::ShowVersion:
      std::printf("%s %s\n", quillmoor::kProgramName, quillmoor::build::kVersionText);
      return 0;
    case Action::UsageError:
      std::fprintf(stderr, "%s: %s\n%s", quillmoor::kProgramName, qPrintable(parsed.error),
                   qPrintable(quillmoor::CommandLineHelp()));
      return 2;
    case Action::Run:
      break;
  }
  return std::nullopt;
}

int RunViewer(int argc, char** argv) {
  const quillmoor::ParsedCommandLine parsed = quillmoor::ParseCommandLine(quillmoor::CommandLineArguments(argc, argv));
  if (const std::optional<int> status = AnswerWithoutWindow(parsed)) return *status;
  // Without a display Qt would abort with a message about the xcb plugin; say
  // what is missing and how to run the program instead.
  if (!quillmoor::DisplayIsNamed()) {
    std::fprintf(stderr,
                 "quillmoor: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                 "Start it from a desktop session, or under a virtual display:\n"
                 "  xvfb-run -s '-screen 0 1600x1000x24' %s\n",
                 argv[0]);
    return 2;
  }
  // Before the application object is made: a start that only hands its
  // request to the running window spares the display's connection and the
  // platform's plugins. Started by the launcher, it was tried there.
  if (!quillmoor::TakeHandOverTried())
    if (const std::optional<int> status = quillmoor::HandOverToRunningWindow(parsed.line.request)) return *status;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillmoor"));
  // The program speaks Chinese; Qt's own dialogs and buttons should too.
  QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);
  return quillmoor::RunApplication(quillmoor::BuildStartupOptions(parsed.line));
}

}  // namespace

int main(int argc, char** argv) {
  // Started again by the sheet reader: read, answer, end; no display needed.
  if (const auto status = quillmoor::RunWorkbookReaderIfAsked(argc, argv)) return *status;
  if (argc > 0 && std::strcmp(BaseName(argv[0]), quillmoor::tool::kToolName) == 0)
    return quillmoor::tool::RunTool(argc, argv);
  return RunViewer(argc, argv);
}
