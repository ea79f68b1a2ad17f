#!/usr/bin/env bash
# Installs what the build needs, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh

# The fuzz build is clang's alone: one of its targets, configured as README.md's "Fuzzing" says
# and replayed over its corpus, keeps it building.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCLINIC_FUZZ=ON -DCLINIC_SANITIZE=ON -DCLINIC_TESTS=OFF -DCLINIC_BENCH=OFF >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target fuzz_json
ctest --test-dir build-fuzz -R '^fuzz_json$' --output-on-failure

# The desktop window test needs an X display: without one, a virtual laptop screen (1366 × 768)
# where Debian's xvfb package can be had; the test skips itself when there is none.
if [ -z "${DISPLAY:-}" ]; then
  if ! command -v Xvfb >/dev/null && apt-cache show xvfb >/dev/null 2>&1; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends xvfb ||
      echo "xvfb could not be installed: the desktop window test will skip" >&2
  fi
  if command -v Xvfb >/dev/null; then
    displayFile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$displayFile" 2>/dev/null &
    xvfbPid=$!
    trap 'kill "$xvfbPid" 2>/dev/null; wait "$xvfbPid" 2>/dev/null; rm -f "$displayFile"' EXIT
    for _ in $(seq 50); do [ -s "$displayFile" ] && break; sleep 0.1; done
    [ -s "$displayFile" ] && export DISPLAY=":$(head -n1 "$displayFile")"
  fi
fi

ctest --test-dir build --output-on-failure --parallel "$(nproc)"
