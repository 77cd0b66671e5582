// A second (third...) running copy for the store's tests: writes to the
// user's store from a process of its own, as another Quillmoor would.
//   user_store_writer add-bookmarks STORE ATLAS_FILE COUNT TAG
//     adds COUNT bookmarks named TAG-<n>; prints "added N"; exit 1 at the
//     first that fails, with its reason on stderr.
//   user_store_writer fill STORE ATLAS_FILE LIMIT_BYTES
//     no file of this process may grow past LIMIT_BYTES (a full disk); adds
//     large bookmarks until well past it; prints "added N", "failed M" and
//     the first failure's reason.

#include "user/UserStore.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace quillmoor;

ReadAtlas AtlasOf(const std::string& path) { return {"writer", "22G101-1", "平法图集", path, IdentifyFile(path)}; }

int AddBookmarks(const std::string& store, const std::string& file, int count, const std::string& tag) {
  UserStore user(store);
  if (!user.isOnDisk()) {
    std::fprintf(stderr, "not on disk: %s\n", user.lastFailure().c_str());
    return 1;
  }
  const ReadAtlas atlas = AtlasOf(file);
  for (int n = 0; n < count; ++n) {
    const ReadingPlace place{n % 600 + 1, PlaceZoom::FitPage, 1.0, 0.0, 0.0};
    if (!user.addBookmark(atlas, place, tag + "-" + std::to_string(n), "") ||
        (n % 10 == 0 && !user.recordReading(atlas, place))) {
      std::fprintf(stderr, "write %d failed: %s\n", n, user.lastFailure().c_str());
      return 1;
    }
  }
  std::printf("added %d\n", count);
  return 0;
}

int Fill(const std::string& store, const std::string& file, long limit) {
  // Past the limit the kernel sends SIGXFSZ, which ends the process unless
  // ignored; ignored, the write fails with EFBIG, as a full disk fails it.
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit size{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
  if (setrlimit(RLIMIT_FSIZE, &size) != 0) return 2;
  UserStore user(store);
  const ReadAtlas atlas = AtlasOf(file);
  const std::string note(32 * 1024, 'n');
  int added = 0;
  int failed = 0;
  std::string reason;
  for (int n = 0; n < 40; ++n) {
    if (user.addBookmark(atlas, {n + 1, PlaceZoom::FitPage, 1.0, 0.0, 0.0}, "fill-" + std::to_string(n), note)) {
      ++added;
    } else {
      ++failed;
      if (reason.empty()) reason = user.lastFailure();
    }
  }
  if (!user.recordReading(atlas, {}) && reason.empty()) reason = user.lastFailure();
  std::printf("added %d\nfailed %d\nreason %s\n", added, failed, reason.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "add-bookmarks" && argc == 6) return AddBookmarks(argv[2], argv[3], std::atoi(argv[4]), argv[5]);
  if (command == "fill" && argc == 5) return Fill(argv[2], argv[3], std::atol(argv[4]));
  std::fprintf(stderr, "usage: user_store_writer add-bookmarks STORE ATLAS_FILE COUNT TAG | fill STORE ATLAS_FILE LIMIT\n");
  return 2;
}
