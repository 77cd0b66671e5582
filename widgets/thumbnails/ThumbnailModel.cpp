/*
 * Keeps one list row per page, serving the page number as text and tooltip and a kept pixmap as
 * decoration, or a white sheet until one arrives. setThumbnail stores pictures in a QCache
 * weighted by their byte size and signals that row's decoration changed. reset empties the cache
 * inside a model reset, while forgetPictures empties it and signals every row's decoration,
 * leaving the rows in place. Pages are 1-based and rows 0-based.
 */
#include "widgets/thumbnails/ThumbnailModel.h"

#include <QImage>

#include <algorithm>
#include <limits>

namespace quillmoor {
namespace {

qsizetype BytesOf(const QPixmap& pixmap) {
  // Width times height times bytes per pixel, with depths below 8 bits counted as one byte: a
  // 120×170 picture at 32 bits costs 81600.
  return static_cast<qsizetype>(pixmap.width()) * pixmap.height() * std::max(1, pixmap.depth() / 8);
}

}  // namespace

ThumbnailModel::ThumbnailModel(qint64 cacheBytes, QObject* parent)
    : QAbstractListModel(parent),
      thumbnails_(static_cast<qsizetype>(std::min<qint64>(cacheBytes, std::numeric_limits<qsizetype>::max()))),
      blank_(sheet(Qt::white)) {}

void ThumbnailModel::reset(int pageCount) {
  beginResetModel();
  pageCount_ = std::max(0, pageCount);
  thumbnails_.clear();
  endResetModel();
}

void ThumbnailModel::forgetPictures() {
  thumbnails_.clear();
  if (pageCount_ > 0) emit dataChanged(index(0, 0), index(pageCount_ - 1, 0), {Qt::DecorationRole});
}

QPixmap ThumbnailModel::sheet(const QColor& colour) {
  QPixmap pixmap(kThumbnailBox);
  pixmap.fill(colour);
  return pixmap;
}

void ThumbnailModel::setThumbnail(int page, const QImage& image) {
  // Pages outside 1 to pageCount_ are ignored, so nothing is cached or signalled for them.
  if (page < 1 || page > pageCount_) return;
  QPixmap pixmap = image.isNull() ? sheet(Qt::lightGray) : QPixmap::fromImage(image);
  const qsizetype cost = BytesOf(pixmap);
  // A picture larger than the whole cache is not kept; it is drawn again
  // when asked for, as an evicted one is.
  thumbnails_.insert(page, new QPixmap(std::move(pixmap)), cost);
  const QModelIndex row = indexOfPage(page);
  emit dataChanged(row, row, {Qt::DecorationRole});
}

int ThumbnailModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : pageCount_; }

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= pageCount_) return {};
  const int page = pageOf(index);
  if (role == Qt::DisplayRole) return QString::number(page);
  if (role == Qt::ToolTipRole) return QStringLiteral("第 %1 页").arg(page);
  if (role != Qt::DecorationRole) return {};
  // Null when the page was never set or has been evicted; the blank sheet shows then.
  if (const QPixmap* kept = thumbnails_.object(page)) return *kept;
  return blank_;
}

}  // namespace quillmoor
