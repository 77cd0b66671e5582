/*
 * Both prompts share one input dialog that starts with the bookmark's current text. It returns the
 * new text trimmed, or nothing when not accepted. The note gets a multi-line box and the name a
 * single line.
 */
#include "widgets/bookmarks/BookmarkPrompts.h"

#include <QInputDialog>

namespace quillmoor {
namespace {

std::optional<std::string> AskText(QWidget* parent, const QString& title, const QString& label,
                                   const std::string& current, bool multiLine) {
  QInputDialog dialog(parent);
  dialog.setWindowTitle(title);
  dialog.setLabelText(label);
  dialog.setOkButtonText(QStringLiteral("确定"));
  dialog.setCancelButtonText(QStringLiteral("取消"));
  // The plain text edit lets a note hold line breaks.
  dialog.setOption(QInputDialog::UsePlainTextEditForTextInput, multiLine);
  dialog.setTextValue(QString::fromStdString(current));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Text the user emptied comes back as an empty string, not as nothing, so clearing a name or a
  // note is a real answer.
  return dialog.textValue().trimmed().toStdString();
}

}  // namespace

std::optional<std::string> AskBookmarkName(QWidget* parent, const Bookmark& bookmark) {
  return AskText(parent, QStringLiteral("重命名"), QStringLiteral("名称："), bookmark.name, false);
}

std::optional<std::string> AskBookmarkNote(QWidget* parent, const Bookmark& bookmark) {
  return AskText(parent, QStringLiteral("编辑备注"), QStringLiteral("备注："), bookmark.note, true);
}

}  // namespace quillmoor
