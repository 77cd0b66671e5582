/*
 * Builds Qt's own file dialog for open and save. The dialog turns the caller's UTF-8 texts and
 * flags into Qt name filters, modes and CheckedFileDialog checks, and returns the chosen path as
 * UTF-8 with native separators. Each call makes and drops its own dialog.
 */
#include "widgets/dialogs/DialogHelper.h"

#include "widgets/dialogs/CheckedFileDialog.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

namespace quillmoor {
namespace {

// The explicit length keeps the conversion from stopping at the first zero byte.
QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// "desc|pattern|desc|pattern" as Qt's name filters, in order. Qt reads the
// patterns from the last parentheses, separated by blanks; the description is
// shown as it stands (the details are hidden).
QStringList NameFilters(const std::string& filter) {
  // "Images|*.png;*.jpg|All|*.*" gives "Images (*.png *.jpg)" and "All (*.*)".
  const QStringList parts = FromUtf8(filter).split(QLatin1Char('|'));
  QStringList filters;
  // A description left without a pattern at the end is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& description = parts[i];
    QString patterns = parts[i + 1];
    if (description.isEmpty() || patterns.isEmpty()) break;
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters;
}

// What both dialogs are given before their own options.
struct DialogTexts {
  // References to the caller's strings, valid because OpenFile and SaveFile keep both the strings
  // and the dialog within one call.
  const std::string& title;
  const std::string& defaultName;
  const std::string& filter;
  const std::string& initialFolder;
  const std::string& defaultExtension;
};

// Qt's own dialog, modal over the active window. An empty title leaves Qt's
// default one.
class FileDialog : public CheckedFileDialog {
 public:
  explicit FileDialog(const DialogTexts& texts)
      : CheckedFileDialog(QApplication::activeWindow(), FromUtf8(texts.title), FromUtf8(texts.initialFolder)),
        texts_(texts) {
    // Qt's own dialog is required, since the folder and create checks live in
    // CheckedFileDialog::accept.
    setOption(QFileDialog::DontUseNativeDialog);
    // This option hides the parenthesised patterns, so each description shows as the caller wrote
    // it.
    setOption(QFileDialog::HideNameFilterDetails);
  }

  // The chosen path, or empty when cancelled; the options are set by now.
  std::string run() {
    const QStringList filters = NameFilters(texts_.filter);
    // An empty or malformed filter leaves Qt's default filter.
    if (!filters.isEmpty()) setNameFilters(filters);
    setDefaultSuffix(FromUtf8(texts_.defaultExtension));
    // The default name is selected last, after the filters and suffix, so it fills the name box.
    if (!texts_.defaultName.empty()) selectFile(FromUtf8(texts_.defaultName));
    if (exec() != QDialog::Accepted) return {};
    // Only the first selected file is returned; both modes set allow a single file.
    return QDir::toNativeSeparators(selectedFiles().value(0)).toUtf8().toStdString();
  }

 private:
  const DialogTexts& texts_;
};

}  // namespace

std::string DesktopFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  if (folder.isEmpty()) return {};
  // The separator is added before conversion, so "/home/u/Desktop" becomes "/home/u/Desktop/".
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return QDir::toNativeSeparators(folder).toUtf8().toStdString();
}

std::string DialogHelper::OpenFile(const std::string& title, const std::string& defaultName,
                                   const std::string& filter, const std::string& initialFolder,
                                   const std::string& defaultExtension, bool createPrompt, bool fileMustExist,
                                   bool pathMustExist) const {
  const DialogTexts texts{title, defaultName, filter, initialFolder, defaultExtension};
  FileDialog dialog(texts);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // With createPrompt on, a missing name must reach accept to be asked about, which ExistingFile
  // would refuse beforehand.
  dialog.setFileMode(fileMustExist && !createPrompt ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setCreatePrompt(createPrompt);
  dialog.setPathMustExist(pathMustExist);
  return dialog.run();
}

std::string DialogHelper::SaveFile(const std::string& title, const std::string& defaultName,
                                   const std::string& filter, const std::string& initialFolder,
                                   const std::string& defaultExtension, bool overwritePrompt,
                                   bool pathMustExist) const {
  const DialogTexts texts{title, defaultName, filter, initialFolder, defaultExtension};
  FileDialog dialog(texts);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Overwrite confirmation stays on only when overwritePrompt is set.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !overwritePrompt);
  dialog.setPathMustExist(pathMustExist);
  return dialog.run();
}

}  // namespace quillmoor
