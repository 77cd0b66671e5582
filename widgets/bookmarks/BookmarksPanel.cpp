/*
 * Runs the bookmarks tab over a BookmarkTreeModel: the owner's actions supply the bookmarks and
 * carry out every change, and the panel reloads the model after each change the owner reports
 * made. Filtering goes through a BookmarkFilter built on first use, plus a stack of narrowing
 * queries, so each keystroke searches only the previous result. Reloads and filter changes reset
 * the model, so the current bookmark is carried across by its id and found again afterwards.
 * Double-clicks, Enter, Delete, F2 and the context menu all lead to the same open, rename, note,
 * remove and undo methods.
 */
#include "widgets/bookmarks/BookmarksPanel.h"

#include "widgets/bookmarks/BookmarkPrompts.h"
#include "widgets/bookmarks/BookmarkTreeModel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTreeView>

#include <utility>

namespace quillmoor {

BookmarksPanel::BookmarksPanel(QLineEdit* box, QTreeView* tree, BookmarkPanelActions actions)
    : box_(box), tree_(tree), actions_(std::move(actions)), model_(new BookmarkTreeModel(this)) {
  tree_->setModel(model_);
  tree_->setHeaderHidden(true);
  // Every row is one line: the view need not ask each row its height.
  tree_->setUniformRowHeights(true);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Key presses reach eventFilter before the tree's own handling, so Enter, Delete and F2 on a
  // bookmark never reach the tree.
  tree_->installEventFilter(this);
  connect(tree_, &QTreeView::doubleClicked, this, &BookmarksPanel::openAt);
  connect(tree_, &QWidget::customContextMenuRequested, this, &BookmarksPanel::showContextMenu);
  installUndoShortcut();
  // Without a box the panel never filters: refresh then reads an empty text and shows every
  // bookmark.
  if (box_) connect(box_, &QLineEdit::textChanged, this, &BookmarksPanel::filter);
  refresh();
}

BookmarksPanel::~BookmarksPanel() = default;

// In the tree only: in the box, Ctrl+Z undoes the typing.
void BookmarksPanel::installUndoShortcut() {
  auto* undo = new QShortcut(QKeySequence::Undo, tree_, nullptr, nullptr, Qt::WidgetShortcut);
  connect(undo, &QShortcut::activated, this, &BookmarksPanel::undoRemove);
}

void BookmarksPanel::setActions(BookmarkPanelActions actions) {
  actions_ = std::move(actions);
  refresh();
}

void BookmarksPanel::refresh() {
  // Read before setBookmarks resets the model; after the reset the view's current index no longer
  // names the same bookmark.
  const std::optional<std::int64_t> keep = currentId();
  model_->setBookmarks(actions_.bookmarks ? actions_.bookmarks() : std::vector<Bookmark>{}, actions_.fileMissing);
  // Both hold positions in the old bookmark vector, so the next query must build its index and
  // results from the new one.
  filter_.reset();
  typed_.clear();
  // The result of showOnly is ignored here: setBookmarks has already reset the rows, so unfold
  // must run either way.
  if (const FilterQuery query(box_ ? box_->text() : QString()); !query.isEmpty()) model_->showOnly(found(query));
  unfold(keep);
}

void BookmarksPanel::filter(const QString& text) {
  const FilterQuery query(text);
  // Clearing the stack makes the next typed text search the whole index again.
  if (query.isEmpty()) {
    typed_.clear();
    show(nullptr);
    return;
  }
  const std::vector<int> positions = found(query);
  show(&positions);
}

// Compared by folded words, as the catalogue filter compares them.
std::vector<int> BookmarksPanel::found(const FilterQuery& query) {
  while (!typed_.empty() && !query.narrows(typed_.back().query)) typed_.pop_back();
  // Entries that the new query does not narrow were popped above, so a query equal to the last one
  // kept reuses its positions without searching.
  if (!typed_.empty() && typed_.back().query == query) return typed_.back().found;
  // A narrowing query searches only the previous result's positions; with an empty stack it
  // searches every bookmark.
  std::vector<int> positions =
      typed_.empty() ? filterIndex().apply(query) : filterIndex().apply(query, typed_.back().found);
  typed_.push_back({query, positions});
  return positions;
}

const BookmarkFilter& BookmarksPanel::filterIndex() {
  // Built from the model's vector, so the positions it returns are positions in bookmarks(), as
  // showOnly expects.
  if (!filter_) filter_ = std::make_unique<BookmarkFilter>(model_->bookmarks());
  return *filter_;
}

void BookmarksPanel::show(const std::vector<int>* positions) {
  const std::optional<std::int64_t> keep = currentId();
  // A false return means no reset happened, so the view's unfolding and current row are still
  // intact and unfold is skipped.
  if (positions ? model_->showOnly(*positions) : model_->showAll()) unfold(keep);
}

// Every atlas unfolded: the tab is a list of bookmarks, the atlases its
// headings. The bookmark current before stays current while it is shown.
void BookmarksPanel::unfold(std::optional<std::int64_t> current) {
  if (!tree_) return;
  // A model reset makes the view forget which rows were unfolded, so every reset needs this.
  tree_->expandAll();
  // A bookmark filtered out gives an invalid index, and then no row is current.
  if (current) tree_->setCurrentIndex(model_->indexOfBookmark(*current));
}

std::optional<std::int64_t> BookmarksPanel::currentId() const {
  const Bookmark* current = currentBookmark();
  return current ? std::optional(current->id) : std::nullopt;
}

const Bookmark* BookmarksPanel::currentBookmark() const {
  return tree_ ? model_->bookmarkAt(tree_->currentIndex()) : nullptr;
}

void BookmarksPanel::openAt(const QModelIndex& index) {
  const Bookmark* bookmark = model_->bookmarkAt(index);
  if (!bookmark || !actions_.open) return;
  // A copy: opening may well refresh the panel under the reference.
  const Bookmark chosen = *bookmark;
  actions_.open(chosen);
}

void BookmarksPanel::rename(const Bookmark& bookmark) {
  changeText(bookmark, &AskBookmarkName, &Bookmark::name, actions_.rename);
}

void BookmarksPanel::editNote(const Bookmark& bookmark) {
  changeText(bookmark, &AskBookmarkNote, &Bookmark::note, actions_.editNote);
}

// Asks for the new text of a bookmark's field and has the owner change it.
void BookmarksPanel::changeText(const Bookmark& bookmark, TextQuestion ask, std::string Bookmark::*field,
                                TextChange change) {
  // Copied before the question: while the dialog runs, a refresh can replace the vector that the
  // reference points into.
  const Bookmark chosen = bookmark;
  if (!change) return;
  // Tells, once the dialog returns, whether the panel was destroyed while it was open.
  QPointer<BookmarksPanel> alive(this);
  const std::optional<std::string> text = ask(tree_, chosen);
  // A cancelled question or unchanged text asks nothing of the owner.
  if (!alive || !text || *text == chosen.*field) return;
  if (change(chosen, *text)) refresh();
}

void BookmarksPanel::remove(const Bookmark& bookmark) {
  const Bookmark chosen = bookmark;
  // Only a removal the owner made replaces lastRemoved_, so a failed delete keeps the earlier
  // bookmark for undo.
  if (!actions_.remove || !actions_.remove(chosen)) return;
  lastRemoved_ = chosen;
  refresh();
}

bool BookmarksPanel::undoRemove() {
  // A failed restore keeps lastRemoved_, so undo can be tried again.
  if (!lastRemoved_ || !actions_.restore || !actions_.restore(*lastRemoved_)) return false;
  lastRemoved_.reset();
  refresh();
  return true;
}

std::unique_ptr<QMenu> BookmarksPanel::contextMenuFor(const QModelIndex& index) {
  auto menu = std::make_unique<QMenu>(tree_);
  if (const Bookmark* bookmark = model_->bookmarkAt(index)) {
    // Each entry's lambda captures its own copy, which stays valid after the model's rows change.
    const Bookmark chosen = *bookmark;
    // Each entry is enabled only when its action is set; unset entries stay in the menu, greyed.
    const std::pair<const char*, std::pair<bool, void (BookmarksPanel::*)(const Bookmark&)>> entries[] = {
        {"重命名", {bool(actions_.rename), &BookmarksPanel::rename}},
        {"编辑备注", {bool(actions_.editNote), &BookmarksPanel::editNote}},
        {"删除", {bool(actions_.remove), &BookmarksPanel::remove}},
    };
    for (const auto& [text, offered] : entries) {
      QAction* action = menu->addAction(QString::fromUtf8(text));
      action->setEnabled(offered.first);
      connect(action, &QAction::triggered, this, [this, chosen, act = offered.second] { (this->*act)(chosen); });
    }
    menu->addSeparator();
  }
  QAction* undo = menu->addAction(QStringLiteral("撤销删除"));
  // Named in the menu only; the panel's own shortcut does the work.
  undo->setShortcut(QKeySequence::Undo);
  undo->setShortcutContext(Qt::WidgetShortcut);
  // Enabled only when there is a removed bookmark and the owner can restore it.
  undo->setEnabled(lastRemoved_.has_value() && actions_.restore);
  connect(undo, &QAction::triggered, this, &BookmarksPanel::undoRemove);
  return menu;
}

void BookmarksPanel::showContextMenu(const QPoint& position) {
  if (!tree_) return;
  // The tree parents the menu, and WA_DeleteOnClose deletes it once closed.
  QMenu* menu = contextMenuFor(tree_->indexAt(position)).release();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The view reports the position in viewport coordinates, so the viewport maps it to the screen.
  menu->popup(tree_->viewport()->mapToGlobal(position));
}

// Enter opens, Delete deletes and F2 renames the current bookmark.
bool BookmarksPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched != tree_ || event->type() != QEvent::KeyPress) return false;
  const Bookmark* current = currentBookmark();
  // On an atlas row, or with no row, every key is left to the tree.
  if (!current) return false;
  switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      openAt(tree_->currentIndex());
      return true;
    case Qt::Key_Delete:
      remove(*current);
      return true;
    case Qt::Key_F2:
      rename(*current);
      return true;
    default:
      return false;
  }
}

}  // namespace quillmoor
