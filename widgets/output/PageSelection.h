#pragma once
// What the reader selects on the shown page and takes out of the viewer:
// text picked with Shift+drag or a double-click (in reading order, from the
// page's structured text), or an area picked with Ctrl+drag. Ctrl+C copies
// the text (an area, as a picture); the selection's context menu copies it
// as a picture at 300 dpi, saves it as a PNG or JPEG file, copies its text,
// or searches every atlas for it. The page's text is read, pictures drawn
// and files written on threads of the selection's own, so a heavy sheet
// never holds the window; the selection goes when the page turns.

#include "document/PdfTextSelection.h"
#include "system/LatestTaskWorker.h"
#include "widgets/output/AreaPicture.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QMenu;

namespace quillmoor {

class DocumentSession;
class PageView;
class UiPictureShape;

class PageSelection : public QObject {
  Q_OBJECT

 public:
  PageSelection(DocumentSession& session, PageView& view, UiPictureShape* picture);
  ~PageSelection() override;

  // Fractions of the shown page, as the page area reports them.
  void selectText(QPointF from, QPointF to);
  void selectWord(QPointF at);
  void selectArea(const QRectF& area);
  void clear();

  bool hasSelection() const { return !boxes_.isEmpty() || !area_.isEmpty(); }
  // The selected text as far as it has been read; for an area, the text
  // inside it.
  const QString& text() const { return text_; }
  // The text of the newest selection is still being read.
  bool isPicking() const { return picking_; }
  // The part of the page a picture shows: the area, or what the selected
  // text covers; empty without a selection.
  QRectF pictureArea() const;

  // To the clipboard: the text, or the area as a picture (drawn off the UI
  // thread; pictureDone tells when it is there).
  void copy();
  void copyText();
  void copyPicture();
  // Saves the selection's picture to `path` (PNG or JPEG by its name), off
  // the UI thread; pictureDone tells how it went.
  void savePicture(const QString& path);
  // Asks where to save, then saves.
  void askToSavePicture();
  void searchLibrary();
  // The context menu of the selection; null without a selection.
  QMenu* makeMenu();
  // No picture is being drawn or written.
  bool isIdle() const { return worker_.isIdle(); }

  struct TextReader;

 signals:
  // Every atlas is to be searched for `text`.
  void librarySearchRequested(const QString& text);
  // A line for the status bar.
  void told(const QString& message);
  // A picture reached the clipboard or its file, or did not (`why`).
  void pictureDone(bool ok, const QString& why);

 private:
  using Pick = std::function<PdfTextPick(PdfTextSelection& pages)>;
  void pickText(Pick pick, bool showBoxes);
  void picked(const PdfTextPick& pick, bool showBoxes);
  // Runs `use` with the selection's text once it has been read.
  void withText(std::function<void(const QString&)> use);
  void sendPicture(bool toFile, const QString& path);
  void finishPicture(bool toFile, const QString& path, const AreaPicture& picture, bool written, const QString& why);

  DocumentSession& session_;
  PageView& view_;
  QPointer<UiPictureShape> picture_;
  int page_ = 0;  // of the selection
  QList<QRectF> boxes_;               // selected text, fractions of the page
  QString text_;
  QRectF area_;
  bool picking_ = false;
  std::function<void(const QString&)> whenText_;  // waits for the text being read
  // Only the readers' thread reads with it.
  std::shared_ptr<TextReader> reader_;
  LatestTaskWorker picks_{"qm-text-pick"};
  // Only the worker's thread draws with it.
  std::shared_ptr<AreaPictureDrawer> drawer_ = std::make_shared<AreaPictureDrawer>();
  LatestTaskWorker worker_{"qm-area-pic"};
};

}  // namespace quillmoor
