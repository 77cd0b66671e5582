#include "app/CommandLine.h"

#include <QDir>
#include <QFileInfo>

namespace quillmoor {

namespace {

constexpr char kUsage[] = "usage: quillmoor [--data-dir DIR]";

// The folder a --data-dir value names, or nothing with `error` set: a
// program started on a folder that is not there would show an empty
// catalogue as if all were well.
std::optional<QString> DataDirFrom(const QString& value, QString* error) {
  if (value.isEmpty()) {
    *error = QStringLiteral("option --data-dir needs a folder (%1)").arg(QLatin1String(kUsage));
    return std::nullopt;
  }
  if (!QFileInfo(value).isDir()) {
    *error = QStringLiteral("--data-dir '%1' is not a folder (%2)").arg(value, QLatin1String(kUsage));
    return std::nullopt;
  }
  return QDir(value).absolutePath();
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const QStringList& arguments, QString* error) {
  CommandLine line;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    const bool joined = argument.startsWith(QLatin1String("--data-dir="));
    if (argument == QLatin1String("--data-dir") || joined) {
      const QString value = joined ? argument.section(QLatin1Char('='), 1)
                                   : (i + 1 < arguments.size() ? arguments[++i] : QString());
      const std::optional<QString> dataDir = DataDirFrom(value, error);
      if (!dataDir) return std::nullopt;
      line.dataDir = *dataDir;
    } else {
      *error = QStringLiteral("unknown argument '%1' (usage: quillmoor [--data-dir DIR])").arg(argument);
      return std::nullopt;
    }
  }
  return line;
}

}  // namespace quillmoor
