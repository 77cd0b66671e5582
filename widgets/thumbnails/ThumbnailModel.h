#pragma once
// The rows of the 页面 tab: one per page of the atlas, its number as the
// text and its small picture, once drawn, as the decoration; a white sheet
// of the thumbnail's box stands in until then. Pictures are kept in a
// byte-bounded cache: those evicted are drawn again when scrolled back into
// view.

#include <QAbstractListModel>
#include <QCache>
#include <QPixmap>
#include <QSize>

namespace quillmoor {

// The box every thumbnail is fitted into, in logical pixels: an A-series
// sheet upright fills it.
inline constexpr QSize kThumbnailBox(120, 170);
// About 400 pictures of the box at a device pixel ratio of 1.
inline constexpr qint64 kThumbnailCacheBytes = 32ll << 20;

class ThumbnailModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit ThumbnailModel(qint64 cacheBytes = kThumbnailCacheBytes, QObject* parent = nullptr);

  // Another document, or none (0 pages): every picture kept goes.
  void reset(int pageCount);
  int pageCount() const { return pageCount_; }
  // The same pages to be drawn anew: every picture kept goes, the rows stay.
  void forgetPictures();
  // `page` is 1-based; a null image marks a page that cannot be drawn, kept
  // as a grey sheet so that it is not asked for again.
  void setThumbnail(int page, const QImage& image);
  bool hasThumbnail(int page) const { return thumbnails_.contains(page); }
  QModelIndex indexOfPage(int page) const { return index(page - 1, 0); }
  static int pageOf(const QModelIndex& index) { return index.isValid() ? index.row() + 1 : 0; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  static QPixmap sheet(const QColor& colour);

  int pageCount_ = 0;
  QCache<int, QPixmap> thumbnails_;  // by page; cost in bytes
  QPixmap blank_;  // the stand-in of every page not drawn yet
};

}  // namespace quillmoor
