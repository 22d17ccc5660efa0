#!/usr/bin/env bash
# Builds one of the web parts' check pages with emscripten and runs it in headless Chromium:
#   web/lib/test/check.sh SOURCE_DIR OUT_DIR store|text
# ./run test installs emscripten, node-acorn, nodejs, chromium and python3-fonttools; without them this
# fails and says so.
set -euo pipefail
src=$1
out=$2
which=$3
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
for tool in em++ node; do
  command -v "$tool" >/dev/null || { echo "check: $tool is not installed (./run test installs it)" >&2; exit 1; }
done
mkdir -p "$out"
flags=(-std=c++20 -O2 -fexceptions -I"$src" -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=UTF8ToString)
case "$which" in
  store)
    em++ "${flags[@]}" "$src/web/lib/test/StoreCheck.cpp" "$src/engine/store/IndexedDbStore.cpp" \
      "$src/engine/store/MemoryStore.cpp" "$src/engine/store/Store.cpp" "$src/engine/core/Log.cpp" \
      --js-library "$src/web/lib/indexeddb_store.js" -o "$out/store_check.js"
    ;;
  text)
    # Header-only libraries from the host one folder each, never /usr/include itself.
    mkdir -p "$out/include"
    ln -sfn /usr/include/nlohmann "$out/include/nlohmann"
    /usr/bin/python3 "$src/web/lib/subset_font.py" /usr/share/fonts/truetype/wqy/wqy-microhei.ttc \
      "$out/wqy-microhei-game.ttf" "$src"
    em++ "${flags[@]}" -isystem "$out/include" -isystem /usr/include/stb -DDF_GLYPHS_STB=1 \
      '-DDF_DEFAULT_FONT_FILE="/fonts/wqy-microhei-game.ttf"' \
      "$src/web/lib/test/TextCheck.cpp" "$src/gfx/FontLibrary.cpp" "$src/gfx/GlyphSource.cpp" \
      "$src/gfx/StbGlyphSource.cpp" "$src/engine/core/Log.cpp" \
      --preload-file "$out/wqy-microhei-game.ttf@/fonts/wqy-microhei-game.ttf" \
      --preload-file "$src/assets/data/languages@/assets/data/languages" -o "$out/text_check.js"
    ;;
  *) echo "check: store or text, not '$which'" >&2; exit 2 ;;
esac
cp "$src/web/lib/test/${which}_check.html" "$out/"
exec node "$src/web/lib/test/${which}_check.mjs" "$out"
