#!/usr/bin/env bash
# Writes the references the play tests hold what they see and hear against (tests/references/:
# pictures and sound tracks) again from this build, for art, a layout or sounds changed on
# purpose, and lists what changed.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh clinic_game_tests components_tests
started=$(mktemp)
trap 'rm -f "$started"' EXIT
CLINIC_RENEW_REFERENCES=1 ctest --test-dir build -R '^(clinic_|components$)' \
  --parallel "$(nproc)" --output-on-failure
# Every check marks its reference as renewed: one whose moment or test is gone leaves nothing
# behind. A failed run stops above, so a test that ended before its checks loses nothing.
find tests/references -type f ! -newer "$started" -delete
find tests/references -mindepth 1 -type d -empty -delete
git status --short tests/references
