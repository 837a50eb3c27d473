#!/usr/bin/env bash
# The JavaScript package (js/) as CI checks it: built with Debian's
# Emscripten, npm test (every function against the native library's bits on
# both builds, the example's hash in node), the example page in headless
# Chromium (its DOM and screenshots kept in out/ci/js/), npm pack and a
# consumer project with TypeScript.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../../.."
# shellcheck source=tests/support/need_packages.sh
source tests/support/need_packages.sh
need emscripten chromium
cd js
npm ci --no-audit --no-fund --loglevel=error
npm run --silent build
# The bindings are kept in the repository as the generator gives them.
git diff --quiet -- src/bindings.js src/bindings.d.ts ||
  { echo "js/src/bindings.* differ from what tools/bindings.mjs gives: npm run build, and commit them"; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
npm test >"$log" 2>&1 || { cat "$log"; exit 1; }
grep -E '^# (tests|pass|fail) ' "$log" | tr '\n' ' '
echo
npm run --silent test:browser
npm run --silent test:consumer
mkdir -p ../out/ci/js
cp build/browser/* ../out/ci/js/
echo "js: the page's screenshots and DOM in out/ci/js/"
