// The main window's title names the open atlas: by its catalogue code and
// title, or by its file name for a PDF outside the catalogue; at start the
// default atlas is named as the catalogue has it.

#include "app/AppState.h"
#include "app/WindowRequests.h"
#include "tests/common/MainWindowFixture.h"
#include "tests/common/TestSupport.h"
#include "widgets/viewer/DocumentSession.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>

namespace quillmoor {
namespace {

QString Title(const StartupResult& started) { return started.state->mainWindow->windowTitle(); }

QString SampleAtlasFile(const char* relative) { return QDir(test::programDir()).filePath(QString::fromUtf8(relative)); }

TEST(WindowTitle, NamesTheOpenAtlas) {
  StartupResult started = test::StartShownMainWindow();
  ASSERT_TRUE(started.state) << started.error.toStdString();
  WindowRequests& requests = *started.state->requests;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString outside = dir.filePath(QStringLiteral("外来 文件.pdf"));
  ASSERT_TRUE(QFile::copy(SampleAtlasFile("atlases/12G614-1.pdf"), outside));

  struct Step {
    const char* what;
    std::function<bool()> open;
    const char* title;
  };
  const Step steps[] = {
      {"at start", [] { return true; },
       "16G101-1 混凝土结构施工图平面整体表示方法制图规则和构造详图（现浇混凝土框架、剪力墙、梁、板） – Quillmoor"},
      {"an atlas by its code", [&] { return requests.openAtlas(QStringLiteral("22G101-1"), 3); },
       "22G101-1 混凝土结构施工图平面整体表示方法制图规则和构造详图（现浇混凝土框架、剪力墙、梁、板） – Quillmoor"},
      {"a PDF outside the catalogue", [&] { return requests.openFile(outside, 1); }, "外来 文件.pdf – Quillmoor"},
      {"an atlas's own file", [&] { return requests.openFile(SampleAtlasFile("atlases/12G614-1.pdf"), 1); },
       "12G614-1 砌体填充墙结构构造 – Quillmoor"},
      {"a file that does not open", [&] { return !requests.openFile(dir.filePath(QStringLiteral("gone.pdf")), 1); },
       "12G614-1 砌体填充墙结构构造 – Quillmoor"},
  };
  for (const Step& step : steps) {
    EXPECT_TRUE(step.open()) << step.what;
    EXPECT_EQ(Title(started).toStdString(), step.title) << step.what;
  }
}

// A default atlas the catalogue does not have is named by its file.
TEST(WindowTitle, ADefaultAtlasOutsideTheCatalogueIsNamedByItsFile) {
  QTemporaryDir dataDir;
  ASSERT_TRUE(dataDir.isValid());
  ASSERT_TRUE(QFile::copy(SampleAtlasFile("atlases/12G614-1.pdf"), dataDir.filePath(QString::fromLatin1(kDefaultAtlasName))));
  StartupResult started = test::StartShownMainWindow(dataDir.path());
  ASSERT_TRUE(started.state) << started.error.toStdString();
  EXPECT_EQ(Title(started).toStdString(), "16G101-1.pdf – Quillmoor");
}

}  // namespace
}  // namespace quillmoor
