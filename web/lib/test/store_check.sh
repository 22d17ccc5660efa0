#!/usr/bin/env bash
# Builds the store check page with emscripten and runs it in headless Chromium:
#   web/lib/test/store_check.sh SOURCE_DIR OUT_DIR
# ./run test installs emscripten, node-acorn, nodejs and chromium; without them this fails and says so.
set -euo pipefail
src=$1
out=$2
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
for tool in em++ node; do
  command -v "$tool" >/dev/null || { echo "store check: $tool is not installed (./run test installs it)" >&2; exit 1; }
done
mkdir -p "$out"
em++ -std=c++20 -O1 -fexceptions -I"$src" \
  "$src/web/lib/test/StoreCheck.cpp" "$src/engine/store/IndexedDbStore.cpp" "$src/engine/store/MemoryStore.cpp" \
  "$src/engine/store/Store.cpp" "$src/engine/core/Log.cpp" \
  --js-library "$src/web/lib/indexeddb_store.js" -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=UTF8ToString \
  -o "$out/store_check.js"
cp "$src/web/lib/test/store_check.html" "$out/"
exec node "$src/web/lib/test/store_check.mjs" "$out"
