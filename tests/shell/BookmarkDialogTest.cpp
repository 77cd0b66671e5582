// The dialog Ctrl+D opens: the proposed name ready to keep or type over, an
// optional note, OK and Cancel.

#include "tests/common/TestSupport.h"
#include "widgets/bookmarks/BookmarkDialog.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace quillmoor {
namespace {

// Asks with `proposed` and lets `fill` answer the dialog.
std::optional<BookmarkTexts> AskAnswered(const QString& proposed, std::function<void(BookmarkDialog&)> fill) {
  // The callback is registered before AskNewBookmark, so it runs on the dialog while that dialog
  // is up. `fill` is expected to end the dialog by pressing OK or Cancel.
  test::whenModalAppears([fill](QWidget* modal) {
    auto* dialog = qobject_cast<BookmarkDialog*>(modal);
    // A failing ASSERT returns only from this lambda, so `fill` is skipped when the modal is not a
    // BookmarkDialog.
    ASSERT_NE(dialog, nullptr);
    fill(*dialog);
  });
  return AskNewBookmark(nullptr, proposed);
}

void Press(BookmarkDialog& dialog, QDialogButtonBox::StandardButton which) {
  // The button is taken from the dialog's QDialogButtonBox and clicked with the mouse, so the
  // dialog's own handling of that button decides the result.
  QPushButton* button = dialog.findChild<QDialogButtonBox*>()->button(which);
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
}

TEST(BookmarkDialog, OffersTheProposedNameSelectedWithChineseLabels) {
  BookmarkDialog dialog(QStringLiteral("4.2 柱箍筋加密区范围"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("添加收藏"));
  EXPECT_EQ(dialog.nameBox()->text(), QStringLiteral("4.2 柱箍筋加密区范围"));
  EXPECT_EQ(dialog.nameBox()->selectedText(), dialog.nameBox()->text()) << "typing replaces it";
  EXPECT_TRUE(dialog.noteBox()->toPlainText().isEmpty());
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
  EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
}

TEST(BookmarkDialog, OkGivesTheNameAndNoteTrimmed) {
  const auto texts = AskAnswered(QStringLiteral("第三章"), [](BookmarkDialog& dialog) {
    // The spaces at both ends are trimmed, but the inner newline must survive.
    dialog.noteBox()->setPlainText(QStringLiteral("  注意搭接长度\n见第 62 页  "));
    Press(dialog, QDialogButtonBox::Ok);
  });
  ASSERT_TRUE(texts.has_value());
  EXPECT_EQ(texts->name, "第三章");
  EXPECT_EQ(texts->note, "注意搭接长度\n见第 62 页");
}

TEST(BookmarkDialog, TheNameMayBeTypedOverOrLeftEmpty) {
  const auto typed = AskAnswered(QStringLiteral("第三章"), [](BookmarkDialog& dialog) {
    // Since the proposed name starts fully selected, the typed KZ1 replaces 第三章 instead of being
    // appended to it.
    QTest::keyClicks(dialog.nameBox(), QStringLiteral("KZ1"));
    Press(dialog, QDialogButtonBox::Ok);
  });
  ASSERT_TRUE(typed.has_value());
  EXPECT_EQ(typed->name, "KZ1");
  const auto empty = AskAnswered(QStringLiteral("第三章"), [](BookmarkDialog& dialog) {
    // OK is still accepted with the name cleared, and it gives an empty name instead of refusing.
    dialog.nameBox()->clear();
    Press(dialog, QDialogButtonBox::Ok);
  });
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->name, "");
}

TEST(BookmarkDialog, CancelGivesNothing) {
  const auto texts = AskAnswered(QStringLiteral("第三章"), [](BookmarkDialog& dialog) {
    dialog.noteBox()->setPlainText(QStringLiteral("不要"));
    Press(dialog, QDialogButtonBox::Cancel);
  });
  // Cancel gives no value even though a note was typed.
  EXPECT_FALSE(texts.has_value());
}

}  // namespace
}  // namespace quillmoor
