#include "user/FileIdentity.h"

#include <QCryptographicHash>
#include <QFile>
#include <QString>

#include <algorithm>

namespace quillmoor {

namespace {

// Enough to tell two editions or two scans of an atlas apart (they differ in
// their first pages or their trailer) while reading little of a large book.
constexpr qint64 kSampleBytes = 64 * 1024;

bool AddSample(QFile& file, qint64 offset, qint64 length, QCryptographicHash& hash) {
  if (!file.seek(offset)) return false;
  const QByteArray bytes = file.read(length);
  if (bytes.size() != length) return false;
  hash.addData(bytes);
  return true;
}

}  // namespace

FileIdentity IdentifyFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const qint64 size = file.size();
  const qint64 head = std::min(size, kSampleBytes);
  const qint64 tail = std::min(size, kSampleBytes);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!AddSample(file, 0, head, hash) || !AddSample(file, size - tail, tail, hash)) return {};
  return FileIdentity{size, hash.result().toHex().toStdString()};
}

}  // namespace quillmoor
