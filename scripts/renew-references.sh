#!/usr/bin/env bash
# Writes the reference pictures of the key moments (tests/references/) again from this build, for
# art or a layout changed on purpose, and lists the pictures that changed.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh clinic_game_tests
# A moment that is gone leaves no picture behind.
rm -f tests/references/*.png
CLINIC_RENEW_REFERENCES=1 ctest --test-dir build -R '^clinic_key_moment_' --parallel "$(nproc)" \
  --output-on-failure
git status --short tests/references
