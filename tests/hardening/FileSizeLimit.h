#pragma once
// A full disk, as this process meets it: while this lives, no file of the
// process may grow past `bytes` (RLIMIT_FSIZE), and a write beyond it fails
// with EFBIG instead of raising SIGXFSZ, as a write to a full disk fails
// with ENOSPC. Needs no privilege and no file system of its own, so it works
// for root and for an ordinary user alike; put back at the end.

#include <sys/resource.h>

#include <csignal>

namespace quillmoor::test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  // Whether the limit could be set.
  bool Holds() const { return holds_; }

 private:
  rlimit previous_{};
  struct sigaction previousAction_{};
  bool holds_ = false;
};

}  // namespace quillmoor::test
