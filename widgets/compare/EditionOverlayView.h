#pragma once
// What changed between two matched pages, as the split view shows it while
// comparing: the overlay picture fitted to the pane's width (scrolled when
// taller), its legend above it, and beside it the lines of text only one of
// the pages holds. It shows what its caller worked out (see
// PageChangesWorker); it draws no page itself.

#include "widgets/compare/PageChanges.h"

#include <QImage>
#include <QWidget>

class QLabel;
class QListWidget;
class QScrollArea;
class QStackedWidget;

namespace quillmoor {

class EditionOverlayView : public QWidget {
  Q_OBJECT

 public:
  explicit EditionOverlayView(QWidget* parent = nullptr);

  // While the caller works the changes out.
  void showPending();
  void showChanges(const PageChanges& changes);
  // Nothing shown.
  void clear();

  // The picture shown, as the caller gave it; null when there is none.
  const QImage& picture() const { return picture_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* makeLegend();
  QWidget* makeDifferences();
  void showMessage(const QString& text);
  void showPicture(const QImage& picture);
  void fitPicture();
  void listDifferences(const PageChanges& changes);

  QImage picture_;
  QScrollArea* pictureArea_ = nullptr;
  QLabel* pictureLabel_ = nullptr;
  QLabel* pictureMessage_ = nullptr;
  QStackedWidget* pictureSide_ = nullptr;
  QListWidget* differences_ = nullptr;
  QLabel* differencesMessage_ = nullptr;
  QStackedWidget* differencesSide_ = nullptr;
};

}  // namespace quillmoor
