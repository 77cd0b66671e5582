/*
 * Lowers the process's soft file size limit and ignores SIGXFSZ while the object lives, then puts
 * both back.
 */
#include "tests/hardening/FileSizeLimit.h"

namespace quillmoor::test {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previousAction_);
  // If the current limit cannot be read, Holds() stays false, but SIGXFSZ stays ignored until
  // destruction.
  if (getrlimit(RLIMIT_FSIZE, &previous_) != 0) return;
  rlimit lowered = previous_;
  lowered.rlim_cur = bytes;
  holds_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
}

FileSizeLimit::~FileSizeLimit() {
  if (holds_) setrlimit(RLIMIT_FSIZE, &previous_);
  sigaction(SIGXFSZ, &previousAction_, nullptr);
}

}  // namespace quillmoor::test
