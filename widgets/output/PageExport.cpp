/*
 * Asks the user where to save a JPEG, starting on the desktop and confirming any overwrite. It
 * then renders the current page through the session at kExportDpi. Success goes to the status line
 * and failure to a message box. writePagePicture is the shared writer behind this, and it also
 * logs each failure.
 */
#include "widgets/output/PageExport.h"

#include "widgets/dialogs/UiDialogs.h"
#include "system/DiagnosticOutput.h"
#include "widgets/dialogs/DialogHelper.h"
#include "widgets/viewer/DocumentSession.h"

#include <QString>

namespace quillmoor {
namespace {

constexpr char kDialogTitle[] = "请选择图片的保存位置";
constexpr char kDefaultName[] = "Quillmoor图片";
constexpr char kFilter[] = "图片文件(*.jpg)|*.jpg";
constexpr char kDefaultExtension[] = ".jpg";
constexpr char kFailureTitle[] = "出错了";

std::string AskForPicturePath() {
  return DialogHelper().SaveFile(kDialogTitle, kDefaultName, kFilter, DesktopFolder(),
                                 kDefaultExtension, /*overwritePrompt=*/true, /*pathMustExist=*/true);
}

}  // namespace

bool writePagePicture(const DocumentSession& session, int page, const std::string& path, double dpi,
                      std::string* why) {
  if (session.writePageJpeg(page, dpi, path, why)) return true;
  // The reason goes back through why; this log line only records which page and which path failed.
  DiagnosticOutput("Page " + std::to_string(page) + " was not written to " + path);
  return false;
}

void exportPage(const DocumentSession& session, const std::function<void(const std::string&)>& status) {
  const std::string path = AskForPicturePath();
  if (path.empty()) return;  // cancelled: there is nowhere to write
  std::string why;
  if (writePagePicture(session, session.currentPage(), path, kExportDpi, &why))
    status("图片已保存：" + path);
  else
    ShowMessage(QString::fromStdString("导出失败：" + why), QString::fromUtf8(kFailureTitle));
}

}  // namespace quillmoor
