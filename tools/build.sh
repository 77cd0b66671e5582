#!/usr/bin/env bash
# Installs what the build needs (Debian 12), then configures and builds.
# usage: tools/build.sh [BUILD_DIR] [extra cmake arguments...]
# BUILD_TARGETS (space-separated), when set, builds only those targets and
# what they need.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true

if [ "$(id -u)" -eq 0 ]; then
  bash tools/setup-debian.sh
elif command -v sudo >/dev/null 2>&1; then
  sudo bash tools/setup-debian.sh
else
  echo "build.sh: not root and no sudo; assuming the packages of tools/setup-debian.sh are installed" >&2
fi

cmake -S . -B "$build" -G Ninja "$@"
# shellcheck disable=SC2086 # the targets are words
cmake --build "$build" -j "$(nproc)" ${BUILD_TARGETS:+--target $BUILD_TARGETS}
