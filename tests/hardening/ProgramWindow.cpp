/*
 * Drives the started program's main window as a user would, with Qt Test mouse and key events on
 * the widgets it built. The constructor starts the program on a data directory and keeps the
 * start-up result, and the other members work through the state and window that result holds, so
 * they can only be used when running() is true. Catalogue and outline items are integer handles of
 * their tree adapters; they become model indexes, then points inside the tree's viewport, before a
 * click. viewer() waits for the page to settle before reading it. saveInPathEditor registers its
 * handler for the modal editor before clicking the button that opens it.
 */
#include "tests/hardening/ProgramWindow.h"

#include "app/MainWindowWiring.h"
#include "app/StatusLine.h"
#include "widgets/catalogue/CatalogueTree.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueTreeText.h"
#include "widgets/ui/UiElements.h"
#include "widgets/picture/UiPictureShape.h"
#include "widgets/ui/UiTreeAdapter.h"
#include "tests/common/MainWindowFixture.h"
#include "tests/common/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTreeView>

#include <algorithm>

namespace quillmoor::test {
namespace {

// Elements of the path editor.
constexpr int kIdEdit = 33;
constexpr int kPathEdit = 34;
constexpr int kSaveButton = 36;

// A missing box gives "(no box)", which differs from any page number a test expects, so the
// comparison fails instead of dereferencing null.
QString BoxText(QWidget* window, int id) {
  const auto* box = FindElementAs<QLineEdit>(window, id);
  return box ? box->text() : QStringLiteral("(no box)");
}

}  // namespace

// When start-up failed, window_ stays null and nothing else is touched; otherwise expandAll opens
// every category, so any atlas item has an on-screen rectangle for pointOf to aim at.
ProgramWindow::ProgramWindow(const QString& dataDir) : started_(StartShownMainWindow(dataDir)) {
  if (!running()) return;
  window_ = state().mainWindow.get();
  if (tree()) tree()->expandAll();
}

QTreeView* ProgramWindow::tree() { return state().catalogueTree; }

std::string ProgramWindow::catalogueText() { return CatalogueTreeText(*state().catalogueModel); }

std::string ProgramWindow::status() { return StatusText(window_); }

// The wait lets a pending render finish, so hasImage and the box texts describe the settled page;
// a missing picture element counts as no picture.
ViewerShows ProgramWindow::viewer() {
  const auto* picture = FindElementAs<UiPictureShape>(window_, element::kPagePicture);
  WaitUntilPageSettled(state());
  return {BoxText(window_, element::kPageBox), BoxText(window_, element::kPageCountBox),
          picture && picture->hasImage(), state().outlineAdapter->itemCount()};
}

// Walks the adapter's items in order and keeps only the first non-category item whose atlas-id
// column equals `id`; the `!found` guard ignores later matches, and 0 is returned when nothing
// matches.
int ProgramWindow::atlasWithId(const QString& id) {
  const UiTreeAdapter& adapter = *state().catalogueAdapter;
  int found = 0;
  ForEachItem(adapter, [&](int item, int) {
    if (!found && !IsCategoryItem(adapter, item) && adapter.itemText(item, column::kAtlasId) == id) found = item;
  });
  return found;
}

// scrollTo comes first so the item's visual rectangle, and therefore its centre, lies inside the
// viewport where the click lands.
QPoint ProgramWindow::pointOf(int item) {
  const QModelIndex index = state().catalogueAdapter->indexOf(item);
  tree()->scrollTo(index);
  return tree()->visualRect(index).center();
}

void ProgramWindow::select(int item) { QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, pointOf(item)); }

// A double-click alone does not reach the tree's item signal in Qt Test:
// click first, as a user's first press does.
void ProgramWindow::doubleClickAt(QTreeView* tree, const QModelIndex& index) {
  tree->scrollTo(index);
  const QPoint at = tree->visualRect(index).center();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

void ProgramWindow::doubleClick(int item) { doubleClickAt(tree(), state().catalogueAdapter->indexOf(item)); }

// The bound is min(most, rowCount()), so with 7 outline rows and most = 10 rows 0 to 6 are opened,
// and an empty outline opens nothing.
void ProgramWindow::openOutlineEntries(int most) {
  UiTreeAdapter& outline = *state().outlineAdapter;
  for (int row = 0; row < std::min(most, outline.rowCount()); ++row)
    doubleClickAt(state().outlineTree, outline.index(row, 0));
}

// Selecting by click makes the item current, and focus is set so the Return key reaches the tree
// rather than another widget.
void ProgramWindow::pressEnterOn(int item) {
  select(item);
  tree()->setFocus();
  QTest::keyClick(tree(), Qt::Key_Return);
}

void ProgramWindow::clickButton(int id) {
  if (auto* button = FindElementAs<QAbstractButton>(window_, id)) QTest::mouseClick(button, Qt::LeftButton);
}

void ProgramWindow::pressKey(Qt::Key key) {
  // Keys go to whatever has focus, falling back to the main window when no widget has it.
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window_;
  QTest::keyClick(target, key);
}

void ProgramWindow::turnPages() {
  clickButton(element::kNextPageButton);
  pressKey(Qt::Key_End);
  clickButton(element::kPrevPageButton);
  pressKey(Qt::Key_Home);
  // grab() paints the picture widget into a pixmap, running its drawing code on whatever page the
  // turns left shown.
  if (auto* picture = FindElementAs<UiPictureShape>(window_, element::kPagePicture)) picture->grab();
}

SeenMessage ProgramWindow::saveInPathEditor(const QString& id, const QString& path, QStringList* stillShown) {
  // Results live in shared pointers because the handler is a copied lambda that fills them while
  // the editor is up; they are read only after the opening click returns.
  auto seen = std::make_shared<SeenMessage>();
  auto shown = std::make_shared<QStringList>();
  whenModalAppears([seen, shown, id, path](QWidget* modal) {
    QPointer<QWidget> editor(modal);
    auto* idEdit = FindElementAs<QLineEdit>(modal, kIdEdit);
    auto* pathEdit = FindElementAs<QLineEdit>(modal, kPathEdit);
    auto* save = FindElementAs<QAbstractButton>(modal, kSaveButton);
    if (idEdit && pathEdit && save) {
      idEdit->setText(id);
      pathEdit->setText(path);
      // The answer is armed before the save click, since the message that save shows is modal too.
      const auto answer = AnswerNextMessageBox();
      QTest::mouseClick(save, Qt::LeftButton);
      *seen = *answer;
      if (editor && editor->isVisible()) *shown = {idEdit->text(), pathEdit->text()};
    }
    // The editor is closed in every case, including when an element is missing and nothing was
    // filled in; then `seen` stays default.
    if (editor && editor->isVisible()) editor->close();
  });
  clickButton(element::kPathEditorButton);
  if (stillShown) *stillShown = *shown;
  return *seen;
}

}  // namespace quillmoor::test
