#pragma once
// The arguments of the benches that time one page of one file a few times:
// FILE [--page N] [--runs K].

#include <QString>
#include <QStringList>

namespace quillmoor::bench {

struct PageRunArgs {
  QString file;
  int page = 1;
  int runs = 5;
};

// False when an argument is unknown, or the file, page or runs are missing.
bool ParsePageRunArgs(const QStringList& args, PageRunArgs* run);

}  // namespace quillmoor::bench
