#!/usr/bin/env bash
# The Companion module's whole check, as CI runs it (ctest: companion_module): install the pinned packages,
# run the tests against the built Tickora (TICKORA_BIN, else build/dev/bin/tickora), the module authors'
# manifest check, then build the package a user imports and run the module host test on that package.
set -euo pipefail
cd "$(dirname "$0")"

for tool in node npm; do
    command -v "$tool" >/dev/null || { echo "companion: $tool is missing (scripts/install-deps installs it)" >&2; exit 1; }
done
echo "companion: node $(node --version), npm $(npm --version)"

npm ci --no-audit --no-fund --loglevel=error
npm test
npm run --silent check
npm run --silent package
TICKORA_COMPANION_PACKAGE=pkg node --test tests/companion_host.test.js
echo "companion: package $(ls -1 ./*.tgz)"
