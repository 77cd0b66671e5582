/*
 * Serves named UI resource files from the current directory, from an archive compiled into the
 * executable, or from an archive file beside the program. open picks the source by mode, and each
 * opened source is checked for the resource index before it is returned. read then fetches a name
 * from the archive when there is one, or else from the loose directory.
 */
#include "widgets/ui/UiResources.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>

namespace quillmoor {
namespace {

// A Qt resource path compiled into the executable.
constexpr char kEmbeddedArchivePath[] = ":/quillmoor/ui.zip";

void SetError(QString* error, const QString& text) {
  if (error) *error = text;
}

// The whole file. Something else under the name (a named pipe would hold the
// open for ever, waiting for a writer) is refused before it is opened.
std::optional<QByteArray> ReadWholeFile(const QString& path, QString* error) {
  const QFileInfo info(path);
  // A name that does not exist falls through, so the open below fails and reports why.
  if (info.exists() && !info.isFile()) {
    SetError(error, QStringLiteral("cannot read %1: not a regular file").arg(path));
    return std::nullopt;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    SetError(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return std::nullopt;
  }
  return file.readAll();
}

}  // namespace

UiResources::UiResources(ResourceMode mode, QDir looseDir, std::unique_ptr<UiArchive> archive)
    : mode_(mode), looseDir_(std::move(looseDir)), archive_(std::move(archive)) {}

QByteArray UiResources::embeddedArchive() {
  // Stored uncompressed, so the resource's data is the archive itself: no copy.
  const QResource resource(QString::fromLatin1(kEmbeddedArchivePath));
  // A compressed resource's data would not be the archive bytes, so only an uncompressed one is
  // accepted.
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) return {};
  // fromRawData wraps the resource's memory, which lives as long as the program.
  return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                 static_cast<qsizetype>(resource.size()));
}

std::unique_ptr<UiResources> UiResources::openArchive(const QByteArray& bytes,
                                                      const QByteArray& password, QString* error) {
  std::unique_ptr<UiArchive> archive = UiArchive::fromBytes(bytes, password, error);
  if (!archive) return nullptr;
  std::unique_ptr<UiResources> resources(
      new UiResources(ResourceMode::EmbeddedArchive, QDir(), std::move(archive)));
  // A source without the resource index is refused, with the reason left in `error`.
  if (!resources->hasResourceIndex(error)) return nullptr;
  return resources;
}

std::unique_ptr<UiResources> UiResources::open(ResourceMode mode, const QString& programDir,
                                               const QByteArray& password, QString* error) {
  switch (mode) {
    case ResourceMode::LooseFiles: {
      // Loose files are read from the process's current directory, not from `programDir`.
      std::unique_ptr<UiResources> resources(new UiResources(mode, QDir::current(), nullptr));
      if (!resources->hasResourceIndex(error)) return nullptr;
      return resources;
    }
    case ResourceMode::EmbeddedArchive: {
      const QByteArray bytes = embeddedArchive();
      if (bytes.isEmpty()) {
        SetError(error, QStringLiteral("the UI archive is missing from the executable"));
        return nullptr;
      }
      return openArchive(bytes, password, error);
    }
    case ResourceMode::ArchiveFile: {
      const std::optional<QByteArray> bytes =
          ReadWholeFile(QDir(programDir).filePath(QString::fromLatin1(kArchiveFileName)), error);
      if (!bytes) return nullptr;
      std::unique_ptr<UiResources> resources = openArchive(*bytes, password, error);
      // Set only on success, so a failed open returns null with `error` already set.
      if (resources) resources->mode_ = mode;
      return resources;
    }
  }
  // Reached only by a value outside the enum's named cases.
  SetError(error, QStringLiteral("unknown resource mode %1").arg(static_cast<int>(mode)));
  return nullptr;
}

bool UiResources::hasResourceIndex(QString* error) const {
  // The whole index is read just to confirm it exists and can be read.
  return read(QString::fromLatin1(kResourceIndexName), error).has_value();
}

std::optional<QByteArray> UiResources::read(const QString& name, QString* error) const {
  // An archive, once present, serves every read; the loose directory is not consulted.
  if (archive_) return archive_->read(name, error);
  return ReadWholeFile(looseDir_.filePath(name), error);
}

}  // namespace quillmoor
