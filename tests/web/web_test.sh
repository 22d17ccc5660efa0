#!/usr/bin/env bash
# The browser test: builds the web preset (the first run builds it all, later runs only what changed),
# then plays the site in Debian's headless chromium. Anything missing fails with what to do about it.
#   tests/web/web_test.sh OUT_DIR        (DF_CHROMIUM=PATH drives another chromium than the one on PATH)
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:?usage: web_test.sh OUT_DIR}
fail() {
  echo "web test: $*" >&2
  exit 1
}

browser=${DF_CHROMIUM:-chromium}
for tool in emcc emcmake node "$browser"; do
  command -v "$tool" >/dev/null || fail "$tool is not installed; ./run test installs it (Debian's emscripten, nodejs, chromium)"
done
client="$src/tests/web/node_modules/playwright-core/package.json"
[ -f "$client" ] || fail "the DevTools client is not installed; ./run test installs it (npm ci in tests/web)"
want=$(node -p "require('$src/tests/web/package-lock.json').packages['node_modules/playwright-core'].version")
have=$(node -p "require('$client').version")
[ "$want" = "$have" ] || fail "playwright-core $have is installed, the lock file pins $want; run npm ci in tests/web"

# emcc runs its JavaScript tools on the machine's node, which finds Debian's acorn here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
cd "$src"
if [ ! -f build-web/build.ninja ]; then
  cmake --preset web >/dev/null || fail "the web preset does not configure"
fi
cmake --build build-web -j8 || fail "the web build fails"

mkdir -p "$out"
exec node "$src/tests/web/web_test.js" --site "$src/build-web/site" --out "$out" \
  --chromium "$(command -v "$browser")"
