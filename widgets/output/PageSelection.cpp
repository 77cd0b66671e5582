/*
 * Keeps the reader's selection on the shown page as text boxes, read text and a picked area.
 * Signals from the picture shape start a text pick on the picks_ worker. That worker reads with
 * its own TextReader, then hands the result back to picked(). Copy, save and search go through
 * withText, so they wait for a read that is still running. Pictures are drawn and written on
 * worker_, and finishPicture reports the result. Any page turn runs clear(), which cancels the
 * pending pick and wipes all selection state.
 */
#include "widgets/output/PageSelection.h"

#include "document/PdfDocument.h"
#include "widgets/dialogs/DialogHelper.h"
#include "widgets/dialogs/UiDialogs.h"
#include "widgets/picture/UiPictureShape.h"
#include "widgets/viewer/DocumentSession.h"
#include "widgets/viewer/PageView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include <utility>

namespace quillmoor {
namespace {

constexpr char kSaveTitle[] = "保存选区为图片";
constexpr char kSaveDefaultName[] = "Quillmoor选区";
constexpr char kSaveFilter[] = "PNG 图片(*.png)|*.png|JPEG 图片(*.jpg)|*.jpg";
constexpr char kSaveDefaultExtension[] = ".png";

}  // namespace

// The page text reader of the selection's thread, opened on the file the
// session shows and opened again when another atlas is shown.
struct PageSelection::TextReader {
  PdfTextSelection pages;
  std::uint64_t generation = 0;

  // Reuses the open reader while the document generation is unchanged. If the generation changed,
  // it records the new one and reopens the file. When an open fails, isOpen stays false, so the
  // next pick tries again.
  bool readyFor(const std::string& path, const std::string& password, std::uint64_t opened) {
    if (generation == opened && pages.isOpen()) return true;
    generation = opened;
    return pages.open(path, password);
  }
};

PageSelection::PageSelection(DocumentSession& session, PageView& view, UiPictureShape* picture)
    : session_(session), view_(view), picture_(picture), reader_(std::make_shared<TextReader>()) {
  // Without a picture shape nothing is connected, and that includes the page-turn clear below.
  if (!picture) return;
  connect(picture, &UiPictureShape::textDragged, this, &PageSelection::selectText);
  connect(picture, &UiPictureShape::wordClicked, this, &PageSelection::selectWord);
  connect(picture, &UiPictureShape::areaDragged, this, &PageSelection::selectArea);
  connect(picture, &UiPictureShape::selectionDismissed, this, &PageSelection::clear);
  connect(picture, &UiPictureShape::copyRequested, this, &PageSelection::copy);
  connect(picture, &UiPictureShape::selectionMenuRequested, this, [this](QPoint at) {
    if (QMenu* menu = makeMenu()) menu->popup(at);
  });
  // Another page, or another atlas: the selection was of the page left.
  connect(&view, &PageView::pageShown, this, &PageSelection::clear);
}

PageSelection::~PageSelection() = default;

// Read on the selection's thread: the first pick on a page reads its
// structured text, which on a heavy sheet takes longer than a frame. Only
// the newest pick of a drag arrives.
void PageSelection::pickText(Pick pick, bool showBoxes) {
  const PdfDocument* document = session_.document();
  if (!document) return;
  picking_ = true;
  // The path, the password and the generation are copied here on the UI thread, so the task never
  // touches the session.
  picks_.post([this, reader = reader_, pick = std::move(pick), showBoxes, path = document->path(),
               password = document->password(), opened = document->generation()](LatestTaskWorker::Run& run) {
    // If the file cannot be opened, an empty pick is still delivered. That clears picking_ and
    // releases any waiting withText with empty text.
    PdfTextPick text = reader->readyFor(path, password, opened) ? pick(reader->pages) : PdfTextPick{};
    run.deliver([this, text = std::move(text), showBoxes] { picked(text, showBoxes); });
  });
}

void PageSelection::picked(const PdfTextPick& pick, bool showBoxes) {
  // Area picks pass showBoxes false, so boxes_ stays empty and the drawn area stays as it is; only
  // the text is taken.
  picking_ = false;
  text_ = pick.text;
  if (showBoxes) {
    boxes_ = pick.boxes;
    if (picture_) picture_->setSelection(boxes_);
  }
  // The callback is taken out before it runs, so it runs only once.
  if (whenText_) std::exchange(whenText_, {})(text_);
}

void PageSelection::withText(std::function<void(const QString&)> use) {
  // Only one callback waits. A second request made during the same read replaces the first.
  if (!picking_) return use(text_);
  whenText_ = std::move(use);
}

void PageSelection::selectText(QPointF from, QPointF to) {
  page_ = view_.shownPage();
  area_ = {};
  pickText([page = page_, from, to](PdfTextSelection& pages) { return pages.between(page, from, to); }, true);
}

void PageSelection::selectWord(QPointF at) {
  page_ = view_.shownPage();
  area_ = {};
  pickText([page = page_, at](PdfTextSelection& pages) { return pages.wordAt(page, at); }, true);
}

void PageSelection::selectArea(const QRectF& area) {
  page_ = view_.shownPage();
  boxes_.clear();
  text_.clear();
  // Normalising allows drags up or to the left, and the result is clipped to the page. Example: a
  // drag from (0.8,0.9) to (1.2,0.5) becomes x 0.8 to 1.0, y 0.5 to 0.9.
  area_ = area.normalized().intersected(QRectF(0, 0, 1, 1));
  if (picture_) picture_->setSelection({}, area_);
  pickText([page = page_, area = area_](PdfTextSelection& pages) { return pages.within(page, area); }, false);
}

void PageSelection::clear() {
  // Cancelling stops a pick of the old page from landing on the new one.
  picks_.cancel();
  picking_ = false;
  whenText_ = {};
  boxes_.clear();
  text_.clear();
  area_ = {};
  if (picture_) picture_->clearSelection();
}

QRectF PageSelection::pictureArea() const {
  if (!area_.isEmpty()) return area_;
  QRectF covered;
  // The union bounds every text box. Example: (0.1,0.2,0.3,0.05) and (0.1,0.26,0.2,0.05) give
  // (0.1,0.2,0.3,0.11).
  for (const QRectF& box : boxes_) covered |= box;
  return covered;
}

void PageSelection::copy() {
  // An area selection copies as a picture; a text selection copies its text.
  if (!area_.isEmpty()) return copyPicture();
  copyText();
}

// Ctrl+C right after a drag copies what the drag ended on, once it is read.
void PageSelection::copyText() {
  withText([this](const QString& text) {
    if (text.isEmpty()) return;
    QGuiApplication::clipboard()->setText(text);
    emit told(QStringLiteral("已复制文字"));
  });
}

void PageSelection::copyPicture() { sendPicture(false, {}); }

void PageSelection::savePicture(const QString& path) { sendPicture(true, path); }

void PageSelection::askToSavePicture() {
  if (pictureArea().isEmpty()) return;
  const std::string path = DialogHelper().SaveFile(kSaveTitle, kSaveDefaultName, kSaveFilter, DesktopFolder(),
                                                   kSaveDefaultExtension, /*overwritePrompt=*/true,
                                                   /*pathMustExist=*/true);
  if (!path.empty()) savePicture(QString::fromStdString(path));
}

// Drawn, and written, on the selection's thread with a document of its own:
// a large area at 300 dpi takes longer than the window may wait.
void PageSelection::sendPicture(bool toFile, const QString& path) {
  const PdfDocument* document = session_.document();
  const QRectF area = pictureArea();
  if (!document || area.isEmpty()) return;
  // The source is copied by value, including page_ and the generation, because the session may
  // change before the worker draws.
  const AreaPictureSource source{document->path(), document->password(), page_, area, document->generation()};
  emit told(toFile ? QStringLiteral("正在保存选区图片…") : QStringLiteral("正在复制选区图片…"));
  worker_.post([this, drawer = drawer_, source, toFile, path](LatestTaskWorker::Run& run) {
    AreaPicture picture = drawer->draw(source);
    QString why = picture.why;
    // Only saves write a file, and a cancelled run skips the write.
    const bool written = toFile && !run.isCancelled() && WriteAreaPicture(picture, path, &why);
    run.deliver([this, toFile, path, picture = std::move(picture), written, why] {
      finishPicture(toFile, path, picture, written, why);
    });
  });
}

void PageSelection::finishPicture(bool toFile, const QString& path, const AreaPicture& picture, bool written,
                                  const QString& why) {
  // A save succeeds only if the file was written; a copy succeeds if the image is not null. A
  // failed save opens a message box, while a failed copy only reaches the status line.
  const bool ok = toFile ? written : !picture.image.isNull();
  if (ok && !toFile) QGuiApplication::clipboard()->setImage(picture.image);
  emit pictureDone(ok, why);
  if (ok) emit told(toFile ? QStringLiteral("选区图片已保存：%1").arg(path) : QStringLiteral("选区图片已复制"));
  else if (toFile) ShowMessage(QStringLiteral("保存失败：%1").arg(why), QStringLiteral("出错了"));
  else emit told(QStringLiteral("复制失败：%1").arg(why));
}

void PageSelection::searchLibrary() {
  withText([this](const QString& text) {
    // simplified() collapses the line breaks of a selection spanning several lines. Text made only
    // of whitespace requests no search.
    const QString query = text.simplified();
    if (!query.isEmpty()) emit librarySearchRequested(query);
  });
}

QMenu* PageSelection::makeMenu() {
  if (!hasSelection()) return nullptr;
  // popup() does not block, so WA_DeleteOnClose frees the menu once it closes.
  auto* menu = new QMenu(picture_);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // A pending read counts as text, so the text actions stay enabled and withText waits for the
  // read.
  const bool hasText = picking_ || !text_.isEmpty();
  menu->addAction(QStringLiteral("复制为图片"), this, &PageSelection::copyPicture);
  menu->addAction(QStringLiteral("保存选区为图片…"), this, &PageSelection::askToSavePicture);
  menu->addAction(QStringLiteral("复制文字"), this, &PageSelection::copyText)->setEnabled(hasText);
  menu->addAction(QStringLiteral("在全部图集中搜索"), this, &PageSelection::searchLibrary)->setEnabled(hasText);
  return menu;
}

}  // namespace quillmoor
