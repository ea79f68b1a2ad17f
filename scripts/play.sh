#!/usr/bin/env bash
# Installs what the build needs, builds the game and its assets (the tests, benchmarks and fuzz
# replayers are left to ./scripts/test.sh), and starts it (headless when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh clinic
exec ./build/app/clinic "$@"
