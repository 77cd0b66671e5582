// The open and save file dialogs, driven as a user drives them: names typed
// into Qt's file dialog, its buttons and file-type box used, its questions
// answered.

#include "widgets/dialogs/DialogHelper.h"

#include "tests/common/TestSupport.h"
#include "tests/patheditor/DialogDriving.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>

namespace quillmoor {
namespace {

using Act = std::function<void(QFileDialog*)>;

// Fixture for the file dialogs. Each test gets a new temporary folder holding an empty a.jpg, an
// empty b.pdf, an empty PDF whose name has Chinese, a quote and a blank, and an empty folder
// "sub". Open and Save start DialogHelper in that folder and hand the dialog it shows to an Act
// through Run.
class FileDialogs : public testing::Test {
 protected:
  void SetUp() override {
    // ASSERT in SetUp stops the test before its body runs, so no case works in a folder that could
    // not be made.
    ASSERT_TRUE(dir_.isValid());
    for (const char* name : {"a.jpg", "b.pdf", "图集 O'Neil.pdf"}) Touch(name);
    // SaveIntoSubfolder types into "sub"; no other case writes there.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("sub")));
  }

  // Opening WriteOnly creates an empty file, and the QFile destructor closes it. An ASSERT here
  // only returns from Touch, so SetUp goes on with the next name and the test is marked failed.
  void Touch(const QString& name) {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  // Expected results are built the same way: Path("b.pdf") gives "<temp>/b.pdf", the form the
  // helpers return.
  QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
  // The start folder is passed with a trailing '/'.
  std::string Folder() const { return (dir_.path() + QLatin1Char('/')).toStdString(); }

  // Runs `call`, lets `act` use the dialog it shows, and returns its result.
  // The working directory must be the same afterwards.
  std::string Run(const std::function<std::string()>& call, const Act& act) {
    // Taken before the dialog opens, so the check after it shows that browsing inside the dialog
    // did not change the process's working directory.
    const QString workingDir = QDir::currentPath();
    bool shown = false;
    // The handler is registered before call(), because call() does not return until the dialog has
    // closed. Modal widgets that are not file dialogs are left alone.
    test::whenModalAppears([&shown, act](QWidget* modal) {
      QFileDialog* dialog = test::AsFileDialog(modal);
      if (!dialog) return;
      shown = true;
      act(dialog);
      // If act left the dialog open, call() would never return. Rejecting it here ends the test
      // with a failure instead of a hang.
      if (dialog->isVisible()) {
        ADD_FAILURE() << "the dialog was left open";
        dialog->reject();
      }
    });
    const std::string result = call();
    // Catches a helper that returned without ever showing a dialog, in which case act never ran.
    EXPECT_TRUE(shown) << "no file dialog appeared";
    EXPECT_EQ(QDir::currentPath(), workingDir);
    return result;
  }

  // The filter offers PDFs only, and ".pdf" is the default extension. Open takes fileMustExist
  // first, but DialogHelper gets the flags in the order createPrompt, fileMustExist,
  // pathMustExist; the default name is empty.
  std::string Open(const Act& act, bool fileMustExist = true, bool pathMustExist = true,
                   bool createPrompt = false) {
    return Run([&] { return DialogHelper().OpenFile("打开", {}, "PDF文件(*.pdf)|*.pdf", Folder(), ".pdf",
                                                    createPrompt, fileMustExist, pathMustExist); },
               act);
  }

  // Offers JPG only with ".jpg" as the default extension. Asking before an overwrite is on unless
  // a test turns it off.
  std::string Save(const Act& act, bool overwritePrompt = true, bool pathMustExist = true) {
    return Run([&] { return DialogHelper().SaveFile("保存", {}, "图片文件(*.jpg)|*.jpg", Folder(), ".jpg",
                                                    overwritePrompt, pathMustExist); },
               act);
  }

  QTemporaryDir dir_;
};

// Builds an Act that types the whole name into the dialog's name box and then presses its accept
// button.
Act TypeAndAccept(const QString& name) {
  return [name](QFileDialog* dialog) {
    test::TypeFileName(dialog, name);
    test::ClickAccept(dialog);
  };
}

// A plain function, so it converts to Act wherever one is expected.
void Cancel(QFileDialog* dialog) { test::ClickCancel(dialog); }

// A name typed and accepted, or the dialog cancelled: what comes back.
struct TypedCase {
  const char* name;
  bool save;
  const char* typed;     // null: the user cancels
  const char* expected;  // in the test folder; null: the empty text
};

// Worked cases. "b" opened becomes "<temp>/b.pdf" from the default extension. "page.png" keeps its
// own extension even though only JPG is offered. "sub/第1页" becomes "<temp>/sub/第1页.jpg".
const TypedCase kTypedCases[] = {
    {"OpenCancelled", false, nullptr, nullptr},
    {"SaveCancelled", true, nullptr, nullptr},
    {"OpenExistingFile", false, "b.pdf", "b.pdf"},
    {"OpenChineseNameWithQuoteAndBlank", false, "图集 O'Neil.pdf", "图集 O'Neil.pdf"},
    {"OpenAddsDefaultExtension", false, "b", "b.pdf"},
    {"SaveAddsDefaultExtension", true, "page", "page.jpg"},
    {"SaveKeepsTypedExtension", true, "page.png", "page.png"},
    {"SaveIntoSubfolder", true, "sub/第1页", "sub/第1页.jpg"},
};

class TypedName : public FileDialogs, public testing::WithParamInterface<TypedCase> {};

TEST_P(TypedName, GivesTheFullPathOrNothing) {
  const TypedCase& c = GetParam();
  // Act(Cancel) gives both branches of the conditional one type; a bare function name would not
  // match the lambda type.
  const Act act = c.typed ? TypeAndAccept(QString::fromUtf8(c.typed)) : Act(Cancel);
  const std::string result = c.save ? Save(act) : Open(act);
  // A cancel, with expected null, must give the empty string and not a path.
  EXPECT_EQ(result, c.expected ? Path(QString::fromUtf8(c.expected)).toStdString() : std::string());
}

// Each case's name becomes its test name, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Dialogs, TypedName, testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialogs, ShowsTitleFolderAndDefaultName) {
  QString title, folder, name;
  // A non-empty default name ("Quillmoor图片") is passed here; the other tests pass none.
  Run([&] { return DialogHelper().SaveFile("请选择图片的保存位置", "Quillmoor图片", "图片文件(*.jpg)|*.jpg",
                                           Folder(), ".jpg", true, true); },
      [&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        folder = dialog->directory().absolutePath();
        // "fileNameEdit" is the object name of the name box in Qt's own widget-based dialog. The
        // lookup depends on that dialog being the one shown.
        name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        Cancel(dialog);
      });
  EXPECT_EQ(title, QStringLiteral("请选择图片的保存位置"));
  EXPECT_EQ(folder, QDir(dir_.path()).absolutePath());
  EXPECT_EQ(name, QStringLiteral("Quillmoor图片"));
}

// The file types offered, in order, and the patterns each one applies.
struct FilterCase {
  const char* name;
  const char* filter;
  QStringList offered;
  QList<QStringList> patterns;
};

class FilterTypes : public FileDialogs, public testing::WithParamInterface<FilterCase> {};

TEST_P(FilterTypes, OfferedInOrder) {
  const FilterCase& c = GetParam();
  QStringList offered;
  QList<QStringList> patterns;
  Run([&] { return DialogHelper().OpenFile("打开", {}, c.filter, Folder()); },
      [&](QFileDialog* dialog) {
        // "fileTypeCombo" is the file-type box of Qt's widget dialog. The dialog's
        // QFileSystemModel holds the name filters it applies.
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* model = dialog->findChild<QFileSystemModel*>();
        for (int i = 0; i < types->count(); ++i) {
          offered << types->itemText(i);
          // Setting the index alone does not make the dialog apply the type. The activated signal
          // does, and after it the model's nameFilters are the patterns in effect.
          types->setCurrentIndex(i);
          emit types->activated(i);  // what choosing it with the mouse raises
          patterns << model->nameFilters();
        }
        Cancel(dialog);
      });
  EXPECT_EQ(offered, c.offered);
  EXPECT_EQ(patterns, c.patterns);
}

// Filter text is "label|patterns" pairs joined by '|', with patterns split on ';'. In the third
// case the empty part between "||" ends the list, so "其他|*.txt" is never offered.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, FilterTypes,
    testing::Values(
        FilterCase{"TwoTypes", "图片文件(*.jpg)|*.jpg|所有文件(*.*)|*.*",
                   {QStringLiteral("图片文件(*.jpg)"), QStringLiteral("所有文件(*.*)")},
                   {{QStringLiteral("*.jpg")}, {QStringLiteral("*.*")}}},
        FilterCase{"SeveralPatterns", "图片(*.jpg;*.jpeg)|*.jpg;*.jpeg",
                   {QStringLiteral("图片(*.jpg;*.jpeg)")},
                   {{QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}}},
        FilterCase{"EmptyPartEndsTheList", "PDF文件(*.pdf)|*.pdf||其他|*.txt",
                   {QStringLiteral("PDF文件(*.pdf)")},
                   {{QStringLiteral("*.pdf")}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialogs, MissingFileIsRefusedWhenItMustExist) {
  // Both start opposite to the outcome expected, so a callback that never ran cannot pass the
  // checks.
  bool acceptable = true, stayed = false;
  const std::string result = Open([&](QFileDialog* dialog) {
    test::TypeFileName(dialog, QStringLiteral("missing.pdf"));
    acceptable = test::AcceptEnabled(dialog);
    // An answer is primed so that any warning box closes by itself instead of blocking the key
    // click.
    test::AnswerNextMessageBox();  // should the dialog warn rather than ignore the key
    QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
    stayed = dialog->isVisible();
    Cancel(dialog);
  });
  EXPECT_FALSE(acceptable);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(result, "");
}

// With fileMustExist false, "new.pdf" comes back as "<temp>/new.pdf" although no such file exists.
TEST_F(FileDialogs, MissingFileIsTakenWhenItNeedNotExist) {
  EXPECT_EQ(Open(TypeAndAccept(QStringLiteral("new.pdf")), false),
            Path(QStringLiteral("new.pdf")).toStdString());
}

// A name in a folder that does not exist: refused with a warning when the
// path must exist, taken otherwise.
struct FolderCase {
  const char* name;
  bool save;
  bool pathMustExist;
};

class MissingFolder : public FileDialogs, public testing::WithParamInterface<FolderCase> {};

// "no-such-folder/x" is refused with a warning when the path must exist. Otherwise it gives
// "<temp>/no-such-folder/x.pdf" on open or ".../x.jpg" on save, with the default extension added.
// Open passes fileMustExist false so that only the folder check applies.
TEST_P(MissingFolder, RefusedOnlyWhenThePathMustExist) {
  const FolderCase& c = GetParam();
  std::shared_ptr<test::SeenMessage> warning;
  bool stayed = false;
  const Act act = [&](QFileDialog* dialog) {
    test::TypeFileName(dialog, QStringLiteral("no-such-folder/x"));
    // Kept as a shared_ptr so that the box's shown, title and text can still be read after the
    // dialog has gone.
    warning = test::AnswerNextMessageBox();
    test::ClickAccept(dialog);
    stayed = dialog->isVisible();
    // Cancel only when the dialog stayed open; an accepted dialog has already closed.
    if (stayed) Cancel(dialog);
  };
  const std::string result = c.save ? Save(act, true, c.pathMustExist) : Open(act, false, c.pathMustExist);
  const QString missing = Path(QStringLiteral("no-such-folder"));
  if (c.pathMustExist) {
    EXPECT_TRUE(warning->shown);
    // The warning must name the full missing folder and not only the typed text.
    EXPECT_TRUE(warning->text.contains(missing)) << warning->text.toStdString();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, "");
  } else {
    EXPECT_FALSE(warning->shown);
    EXPECT_EQ(result, (missing + (c.save ? "/x.jpg" : "/x.pdf")).toStdString());
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, MissingFolder,
                         testing::Values(FolderCase{"Open", false, true}, FolderCase{"Save", true, true},
                                         FolderCase{"OpenAnyPath", false, false},
                                         FolderCase{"SaveAnyPath", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The question before a missing file is taken (open) or an existing one is
// replaced (save): "no" keeps the dialog, "yes" gives the name.
struct QuestionCase {
  const char* name;
  bool save;
  const char* typed;
};

class AskFirst : public FileDialogs, public testing::WithParamInterface<QuestionCase> {};

// The first question is answered No and must leave the dialog open. The second is answered Yes and
// must give the typed name in the test folder.
TEST_P(AskFirst, NoKeepsTheDialogYesGivesTheName) {
  const QuestionCase& c = GetParam();
  std::shared_ptr<test::SeenMessage> first, second;
  bool stayed = false;
  const Act act = [&](QFileDialog* dialog) {
    test::TypeFileName(dialog, QString::fromUtf8(c.typed));
    first = test::AnswerNextMessageBox(QMessageBox::No);
    test::ClickAccept(dialog);
    stayed = dialog->isVisible();
    second = test::AnswerNextMessageBox(QMessageBox::Yes);
    test::ClickAccept(dialog);
  };
  // Open runs with createPrompt on and fileMustExist on, so "new.pdf" leads to a question instead
  // of a refusal.
  const std::string result = c.save ? Save(act, true) : Open(act, true, true, true);
  EXPECT_TRUE(first->shown);
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(second->shown);
  EXPECT_EQ(result, Path(QString::fromUtf8(c.typed)).toStdString());
  if (!c.save) {
    // Answering Yes only returns the name; the file itself must not be made.
    EXPECT_FALSE(QFile::exists(Path(QString::fromUtf8(c.typed))));  // asked, not created
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, AskFirst,
                         testing::Values(QuestionCase{"CreateMissingFile", false, "new.pdf"},
                                         QuestionCase{"OverwriteExistingFile", true, "a.jpg"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With overwritePrompt off, "a.jpg" is returned without a question. A Yes is still primed so that
// a box shown by mistake would not hang, and question->shown reports it.
TEST_F(FileDialogs, ExistingFileIsReplacedWithoutAQuestionWhenNotAsked) {
  std::shared_ptr<test::SeenMessage> question;
  const std::string result = Save(
      [&](QFileDialog* dialog) {
        test::TypeFileName(dialog, QStringLiteral("a.jpg"));
        question = test::AnswerNextMessageBox(QMessageBox::Yes);
        test::ClickAccept(dialog);
      },
      false);
  EXPECT_FALSE(question->shown);
  EXPECT_EQ(result, Path(QStringLiteral("a.jpg")).toStdString());
}

TEST_F(FileDialogs, OwnedByTheActiveWindow) {
  QWidget window;
  window.show();
  window.activateWindow();
  // The window must really be active before the dialog opens, since the dialog's parent is
  // compared with it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QWidget* owner = nullptr;
  Open([&](QFileDialog* dialog) {
    owner = dialog->parentWidget();
    Cancel(dialog);
  });
  EXPECT_EQ(owner, &window);
}

// DesktopFolder must read XDG_DESKTOP_DIR from user-dirs.dirs under XDG_CONFIG_HOME, expand $HOME,
// and end with '/': "$HOME/我的桌面" becomes "<home>/我的桌面/".
TEST_F(FileDialogs, DesktopFolderIsTheXdgDesktopWithATrailingSeparator) {
  QFile dirs(Path(QStringLiteral("user-dirs.dirs")));
  ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
  dirs.write("XDG_DESKTOP_DIR=\"$HOME/我的桌面\"\n");
  dirs.close();
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
  const std::string desktop = DesktopFolder();
  // The variable is restored before the check, so a failing expectation does not leave this folder
  // as the config home. isNull tells an unset variable apart from an empty one.
  if (saved.isNull())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", saved);
  EXPECT_EQ(desktop, (QDir::homePath() + QStringLiteral("/我的桌面/")).toStdString());
}

}  // namespace
}  // namespace quillmoor
