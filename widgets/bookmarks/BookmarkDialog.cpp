/*
 * A modal dialog that asks for a new bookmark's name and note; the name box starts with the
 * proposed name, fully selected. On OK, texts() returns both trimmed, as UTF-8. AskNewBookmark
 * runs the dialog and gives nothing when it is cancelled or closed.
 */
#include "widgets/bookmarks/BookmarkDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quillmoor {

BookmarkDialog::BookmarkDialog(const QString& proposedName, QWidget* parent)
    : QDialog(parent), name_(new QLineEdit(proposedName, this)), note_(new QPlainTextEdit(this)) {
  setWindowTitle(QStringLiteral("添加收藏"));
  // Selected so that typing replaces the proposed name rather than adding to it.
  name_->selectAll();
  // Tab goes on to the buttons rather than into the note.
  note_->setTabChangesFocus(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Created with the dialog as parent, which makes it the dialog's layout.
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("名称："), name_);
  form->addRow(QStringLiteral("备注："), note_);
  form->addRow(buttons);
}

BookmarkTexts BookmarkDialog::texts() const {
  return {name_->text().trimmed().toStdString(), note_->toPlainText().trimmed().toStdString()};
}

std::optional<BookmarkTexts> AskNewBookmark(QWidget* parent, const QString& proposedName) {
  BookmarkDialog dialog(proposedName, parent);
  // Anything but OK, closing the window included, counts as cancelled.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.texts();
}

}  // namespace quillmoor
