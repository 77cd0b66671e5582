/*
 * Offers the atlas context menu on the catalogue tree and runs a modal path editor loaded from a
 * layout file. A right-click remembers the atlas id, which prefills the editor's id box. Saving
 * hands the id and path to SaveAtlasPath; on success the tree refreshes that atlas's items and the
 * recorded callback runs before the message. report shows one message per outcome and closes the
 * window only on success. The window and its boxes are held in QPointers, so they read as null
 * once Qt deletes the widgets.
 */
#include "widgets/catalogue/PathEditor.h"

#include "catalogue/Catalogue.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "widgets/dialogs/UiDialogs.h"
#include "widgets/ui/UiElements.h"
#include "widgets/ui/UiEvents.h"
#include "widgets/ui/UiLayoutLoader.h"
#include "widgets/ui/UiMenu.h"
#include "widgets/ui/UiTreeAdapter.h"
#include "widgets/dialogs/DialogHelper.h"

#include <QLineEdit>
#include <QTreeView>

namespace quillmoor {
namespace {

constexpr char kLayoutName[] = "bookedit.xml";

// Elements of the editor window.
constexpr int kIdEdit = 33;
// Element ids looked up in the loaded layout; they must match the ids that layout gives its
// elements.
constexpr int kPathEdit = 34;
constexpr int kBrowseButton = 35;
constexpr int kSaveButton = 36;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// A missing or deleted box reads as an empty string.
std::string TextOf(const QLineEdit* edit) { return edit ? edit->text().toUtf8().toStdString() : std::string(); }

}  // namespace

PathEditor::PathEditor(const UiLayoutLoader& loader, SqliteDatabase& database, CatalogueTree& catalogue,
                       QWidget* mainWindow)
    : loader_(loader), database_(database), catalogue_(catalogue), mainWindow_(mainWindow) {}

void PathEditor::onTreeRightButtonUp(QTreeView* tree, const QPoint& point) {
  const int item = catalogue_.adapter().itemAt(tree->indexAt(point));
  if (item <= 0) return;  // empty space
  const CatalogueAtlas* atlas = catalogue_.atlasOfItem(item);
  // The remembered id is reset even for a category, so a later editor opened from the main-window
  // button is not prefilled with a stale id.
  pendingBookId_ = atlas ? atlas->id : std::string();
  if (pendingBookId_.empty()) return;  // a category
  UiMenu menu;
  menu.addItem(path_menu::kAddPath, Text("添加图集PDF文件路径"));
  menu.addItem(path_menu::kEditPath, Text("编辑图集PDF文件路径"));
  menu.addItem(path_menu::kOpenInNewTab, Text("在新标签页中打开"));
  // The point is in viewport coordinates, so it is mapped to global coordinates for the popup.
  menu.popup(mainWindow_, tree->viewport()->mapToGlobal(point));
}

void PathEditor::openPathEditor() {
  if (window_) return;  // already open (it is modal, so this is a stray call)
  QWidget* window = loader_.loadLayout(QString::fromLatin1(kLayoutName), nullptr);
  if (!window) return;
  // window_ is set only after a successful load, so a failed load leaves the editor free to be
  // opened again.
  window_ = window;
  idEdit_ = FindElementAs<QLineEdit>(window, kIdEdit);
  pathEdit_ = FindElementAs<QLineEdit>(window, kPathEdit);
  // With no remembered id, the id box keeps the text the layout gives it.
  if (idEdit_ && !pendingBookId_.empty()) idEdit_->setText(QString::fromStdString(pendingBookId_));
  RegisterEvent(FindElement(window, kSaveButton), EventRole::Click, [this](const UiEvent&) { save(); });
  RegisterEvent(FindElement(window, kBrowseButton), EventRole::Click, [this](const UiEvent&) { browse(); });
  RunModal(window, nullptr);
}

void PathEditor::browse() {
  const std::string chosen =
      DialogHelper().OpenFile("请选择该图集对应的PDF文件...", {}, "PDF文件(*.pdf)|*.pdf", DesktopFolder(), ".pdf",
                              false, true, true);
  // A cancelled dialog empties the box.
  if (pathEdit_) pathEdit_->setText(QString::fromStdString(chosen));
}

void PathEditor::save() {
  const std::string id = TextOf(idEdit_);
  const std::string path = TextOf(pathEdit_);
  // The same id and path strings that were saved are passed on to the tree, so the tree shows
  // exactly what was recorded.
  const PathSaveResult result = SaveAtlasPath(database_, id, path);
  // The tree shows the recorded path before the message, so the atlas can be
  // opened as soon as the user has read it.
  if (result == PathSaveResult::Saved) {
    catalogue_.showRecordedPath(id, path);
    if (recorded_) recorded_(id);
  }
  report(result);
}

// Refusals and failures leave the window open with the user's input.
void PathEditor::report(PathSaveResult result) {
  // Every case returns, and only Saved closes the window; a value outside these four shows no
  // message.
  switch (result) {
    case PathSaveResult::IdNotNumeric:
      ShowMessage(Text("图集ID必须是数字，请检查您的图集ID。"), Text("出错了"));
      return;
    case PathSaveResult::FileMissing:
      ShowMessage(Text("该路径指向的文件不存在，请检查。"), Text("出错了"));
      return;
    case PathSaveResult::WriteFailed:
      ShowMessage(Text("添加失败！"), Text("出错："));
      return;
    case PathSaveResult::Saved:
      ShowMessage(Text("添加成功！"), Text("提示："));
      // window_ is a QPointer, so it is null here if the window is already gone.
      if (window_) window_->close();
      return;
  }
}

}  // namespace quillmoor
