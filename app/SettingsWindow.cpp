/*
 * Turns SettingsFacts into the label texts of the settings layout and shows that layout modally
 * over the main window. Each file's text is a path line followed by a state line. FileLine puts a
 * placeholder in place of an empty path.
 */
#include "app/SettingsWindow.h"

#include "app/AppState.h"
#include "app/SettingsFacts.h"
#include "app/WindowLayout.h"
#include "widgets/dialogs/UiDialogs.h"
#include "widgets/ui/UiElements.h"

#include <QLabel>

#include <string>

namespace quillmoor {
namespace {

std::string FileLine(const DataFileFacts& file, const std::string& state) {
  // For example, path "/d/c.db" with state "已找到" gives "/d/c.db\n已找到".
  return (file.path.empty() ? std::string("（本版本没有此文件）") : file.path) + "\n" + state;
}

std::string CatalogueText(const SettingsFacts& facts) {
  // A missing file is decided first, so the readable flag is not consulted.
  if (!facts.catalogueDatabase.found) return FileLine(facts.catalogueDatabase, "未找到，图集目录为空");
  return FileLine(facts.catalogueDatabase,
                  facts.catalogueReadable ? "已找到，可以读取" : "已找到，但无法读取（密钥不符或文件已损坏）");
}

std::string PathSheetText(const SettingsFacts& facts) {
  if (!facts.pathSheet.found) return FileLine(facts.pathSheet, "未找到，图集均无 PDF 路径");
  // Any problem text is appended after the colon.
  if (!facts.pathSheetProblem.empty()) return FileLine(facts.pathSheet, "已找到，但无法使用：" + facts.pathSheetProblem);
  return FileLine(facts.pathSheet, "已找到");
}

std::string AtlasText(const SettingsFacts& facts) {
  // For example, counts 120 and 98 give "共 120 本，其中 98 本的 PDF 文件存在".
  return "共 " + std::to_string(facts.atlasCount) + " 本，其中 " + std::to_string(facts.atlasFilesPresent) +
         " 本的 PDF 文件存在";
}

void SetText(QWidget* window, int id, const std::string& text) {
  // A label the layout lacks is skipped without notice.
  if (auto* label = FindElementAs<QLabel>(window, id)) label->setText(QString::fromStdString(text));
}

}  // namespace

void FillSettingsWindow(QWidget* window, const SettingsFacts& facts) {
  SetText(window, settings_element::kDataDir, facts.dataDir);
  SetText(window, settings_element::kEdition, facts.editionLabel + " " + facts.versionText);
  SetText(window, settings_element::kCatalogueDatabase, CatalogueText(facts));
  SetText(window, settings_element::kPathSheet, PathSheetText(facts));
  SetText(window, settings_element::kAtlases, AtlasText(facts));
  SetText(window, settings_element::kDefaultAtlas,
          FileLine(facts.defaultAtlas, facts.defaultAtlas.found ? "已找到" : "未找到"));
}

void ShowSettingsWindow(AppState& state) {
  QWidget* parent = state.mainWindow.get();
  // Without a loader, or when the layout fails to load, nothing is shown.
  QWidget* window =
      state.loader ? state.loader->loadLayout(QString::fromLatin1(kSettingsLayoutName), parent) : nullptr;
  if (!window) return;
  // The facts are gathered at each opening, so they reflect the state at that moment.
  FillSettingsWindow(window, GatherSettingsFacts(state));
  // The texts are set before the layout is adjusted, so it sees the final texts.
  AdjustLayout(window);
  RunModal(window, parent);
}

}  // namespace quillmoor
