/*
 * Opens a zip archive held in memory through libzip and reads its entries with a default password.
 * fromBytes wraps the bytes in a buffer source, opens it with a consistency check and builds the
 * UiArchive around the open handle; read looks up an entry, refuses oversized ones, reads it whole
 * and checks its end; entries lists the names. The destructor discards the handle, which also
 * releases the source the archive took over on opening.
 */
#include "widgets/ui/UiArchive.h"

#include <zip.h>

namespace quillmoor {
namespace {

// No UI resource comes near this; a damaged header claiming more is refused
// before anything is allocated for it.
constexpr zip_uint64_t kLargestEntry = 64ull * 1024 * 1024;

QString ZipErrorText(zip_error_t* error) { return QString::fromUtf8(zip_error_strerror(error)); }

void SetError(QString* error, const QString& text) {
  if (error) *error = text;
}

}  // namespace

UiArchive::UiArchive(QByteArray bytes, zip* archive) : bytes_(std::move(bytes)), archive_(archive) {}

UiArchive::~UiArchive() { zip_discard(archive_); }

std::unique_ptr<UiArchive> UiArchive::fromBytes(const QByteArray& bytes, const QByteArray& password,
                                                QString* error) {
  zip_error_t zipError;
  zip_error_init(&zipError);
  // A freep of 0 means libzip never frees the buffer, so its data must stay valid for as long as
  // the archive is open.
  zip_source_t* source = zip_source_buffer_create(bytes.constData(), bytes.size(), 0, &zipError);
  if (!source) {
    SetError(error, QStringLiteral("UI archive: ") + ZipErrorText(&zipError));
    zip_error_fini(&zipError);
    return nullptr;
  }
  // ZIP_CHECKCONS makes libzip check the archive's structure while opening, so damaged bytes fail
  // here rather than at a later read.
  zip* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
  if (!archive) {
    SetError(error, QStringLiteral("UI archive is damaged: ") + ZipErrorText(&zipError));
    // A failed open leaves the source with the caller, so it is freed here; after a successful
    // open the archive owns it.
    zip_source_free(source);
    zip_error_fini(&zipError);
    return nullptr;
  }
  zip_error_fini(&zipError);
  zip_set_default_password(archive, password.constData());
  return std::unique_ptr<UiArchive>(new UiArchive(bytes, archive));
}

std::optional<QByteArray> UiArchive::read(const QString& entry, QString* error) const {
  const QByteArray name = entry.toUtf8();
  zip_stat_t stat;
  zip_stat_init(&stat);
  // An entry whose size libzip cannot report is treated like a missing one, since the buffer below
  // is sized from it.
  if (zip_stat(archive_, name.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
    SetError(error, QStringLiteral("UI archive has no entry %1").arg(entry));
    return std::nullopt;
  }
  if (stat.size > kLargestEntry) {
    SetError(error, QStringLiteral("UI archive entry %1 is implausibly large").arg(entry));
    return std::nullopt;
  }
  zip_file_t* file = zip_fopen(archive_, name.constData(), 0);
  if (!file) {
    SetError(error, QStringLiteral("UI archive entry %1: %2")
                        .arg(entry, ZipErrorText(zip_get_error(archive_))));
    // The archive's error is reset so that a later failure does not report this one.
    zip_error_clear(archive_);
    return std::nullopt;
  }
  // Left uninitialised because the read below fills it; when the read comes up short, the array is
  // dropped.
  QByteArray content(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
  const zip_int64_t got = zip_fread(file, content.data(), stat.size);
  // A read of exactly the size may still hide a bad checksum; one more read
  // makes libzip verify the end of the entry.
  char probe;
  // Only a read of exactly stat.size followed by a probe that returns 0, meaning the end was
  // reached cleanly, is accepted; a probe returning 1 (more data) or -1 (an error) counts as
  // damage.
  const bool sound = got == static_cast<zip_int64_t>(stat.size) && zip_fread(file, &probe, 1) == 0;
  if (!sound) {
    SetError(error, QStringLiteral("UI archive entry %1 is damaged: %2")
                        .arg(entry, ZipErrorText(zip_file_get_error(file))));
    zip_fclose(file);
    return std::nullopt;
  }
  zip_fclose(file);
  return content;
}

QStringList UiArchive::entries() const {
  QStringList names;
  // A negative count, returned on error, simply runs the loop zero times; an index whose name
  // comes back null is skipped.
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    if (const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), 0))
      names << QString::fromUtf8(name);
  }
  return names;
}

}  // namespace quillmoor
