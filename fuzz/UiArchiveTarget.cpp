// The UI archive reader on arbitrary bytes, opened with the program's own
// password as start-up does, every entry read.

#include "fuzz/FuzzTargets.h"
#include "widgets/ui/UiArchive.h"

#include "BuildConfig.h"

namespace quillmoor::fuzz {

std::string UiArchiveOutcome(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QString error;
  const std::unique_ptr<UiArchive> archive =
      UiArchive::fromBytes(bytes, QByteArray(build::kResourcePassword), &error);
  if (!archive) return "not opened";
  int read = 0;
  for (const QString& entry : archive->entries()) read += archive->read(entry, &error) ? 1 : 0;
  return "opened, " + std::to_string(archive->entries().size()) + " entries, " + std::to_string(read) + " read";
}

}  // namespace quillmoor::fuzz
