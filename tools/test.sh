#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: once as shipped, once built
# with the address and undefined-behaviour sanitizers, and the areas that
# run threads once more built with the thread sanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh build
ctest --test-dir build --output-on-failure -j "$(nproc)"
bash tools/build.sh build-asan -DQUILLMOOR_SANITIZE=ON
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"

# A two-minute soak of the real main window in the sanitizer build: any
# sanitizer report, or a leak LeakSanitizer finds at the end, fails the run.
LSAN_OPTIONS="suppressions=$PWD/tests/e2e/lsan.supp" QT_QPA_PLATFORM=offscreen \
  build-asan/bin/quillmoor-bench soak --minutes 2 | tail -n 1
bash tools/test-tsan.sh
