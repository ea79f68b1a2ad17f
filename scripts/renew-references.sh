#!/usr/bin/env bash
# Writes the reference pictures of the key moments (tests/references/) again from this build, for
# art or a layout changed on purpose, and lists the pictures that changed.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh clinic_game_tests
started=$(mktemp)
trap 'rm -f "$started"' EXIT
CLINIC_RENEW_REFERENCES=1 ctest --test-dir build -R '^clinic_key_moment_' --parallel "$(nproc)" \
  --output-on-failure
# Every moment marks its picture as renewed: one that is gone leaves no picture behind.
find tests/references -name '*.png' ! -newer "$started" -delete
git status --short tests/references
