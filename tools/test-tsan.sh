#!/usr/bin/env bash
# The thread sanitizer pass: builds build-tsan and runs the areas whose code
# runs on more than one thread (page rendering, the program driven end to
# end, hostile files, background indexing, two editions' pages compared).
# Any report stops the test that made it with a failure;
# tools/tsan-suppressions.txt lists the only reports let through, each
# inside code the sanitizer cannot see into, with its reason.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)
# Only what the five areas run is built: their test programs and, through
# their dependencies, the program, the tool and the sample data.
BUILD_TARGETS="viewer_tests render_threads_at_exit e2e_tests hardening_tests search_tests compare_tests" \
  bash tools/build.sh build-tsan -DQUILLMOOR_SANITIZE_THREAD=ON
# The tests start the program and the sheet reader through QProcess, which
# forks a threaded process only to exec at once: allowed, not a race.
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 die_after_fork=0 suppressions=$PWD/tools/tsan-suppressions.txt${TSAN_OPTIONS:+ $TSAN_OPTIONS}"
# Packing the Debian package runs none of the program's threads and takes
# minutes on the larger instrumented binaries: the other two trees check it.
ctest --test-dir build-tsan -L 'viewer|e2e|hardening|search|compare' -E '^DebianPackage\.' --output-on-failure -j "$(nproc)"
echo "thread sanitizer pass: $(( $(date +%s) - started )) s"
