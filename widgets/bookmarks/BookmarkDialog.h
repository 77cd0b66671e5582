#pragma once
// The dialog Ctrl+D opens to mark the page shown: an optional name, which
// starts as the one the caller proposes (the outline entry's title of the
// page), and an optional note.

#include <QDialog>
#include <QString>

#include <optional>
#include <string>

class QLineEdit;
class QPlainTextEdit;

namespace quillmoor {

// What the reader gave a new bookmark (UTF-8, trimmed).
struct BookmarkTexts {
  std::string name;
  std::string note;
};

class BookmarkDialog : public QDialog {
  Q_OBJECT

 public:
  explicit BookmarkDialog(const QString& proposedName, QWidget* parent = nullptr);

  BookmarkTexts texts() const;
  QLineEdit* nameBox() const { return name_; }
  QPlainTextEdit* noteBox() const { return note_; }

 private:
  QLineEdit* name_;
  QPlainTextEdit* note_;
};

// Asks for a new bookmark's name and note; nothing when cancelled.
std::optional<BookmarkTexts> AskNewBookmark(QWidget* parent, const QString& proposedName);

}  // namespace quillmoor
