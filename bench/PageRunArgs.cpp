/*
 * Parses FILE [--page N] [--runs K] in any order, keeping the PageRunArgs defaults for options
 * that are absent.
 */
#include "bench/PageRunArgs.h"

namespace quillmoor::bench {

bool ParsePageRunArgs(const QStringList& args, PageRunArgs* run) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--page") && hasValue) run->page = args[++i].toInt();
    else if (a == QLatin1String("--runs") && hasValue) run->runs = args[++i].toInt();
    else if (!a.startsWith(QLatin1String("--")) && run->file.isEmpty()) run->file = a;
    else return false;
  }
  // toInt gives 0 for a non-number, so "--page x" sets page to 0 and fails here.
  return !run->file.isEmpty() && run->page >= 1 && run->runs >= 1;
}

}  // namespace quillmoor::bench
