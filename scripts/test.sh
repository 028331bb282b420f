#!/usr/bin/env bash
# Builds Scriva with its tests and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh -DSCRIVA_BUILD_TESTS=ON
ctest --test-dir build --output-on-failure "$@"
