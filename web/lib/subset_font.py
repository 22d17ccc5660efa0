#!/usr/bin/python3
"""The web build's font: the default font cut down to the characters the game can show.

   subset_font.py FONT OUT.ttf REPO_DIR

Keeps all of printable ASCII (numbers, names, anything typed into a text at run time), the replacement
character and every other character found in the game's data (assets/data) and in the sources of the
layers that hold texts (string literals and all). The full collection is 5 MB; the cut is a few
hundred kilobytes, which is what a phone downloads.
"""
import logging
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont


def characters(repo):
    chars = {chr(c) for c in range(0x20, 0x7F)} | {"\uFFFD", "\u00A0", "\u3000"}
    files = list((repo / "assets" / "data").rglob("*.json"))
    for layer in ("app", "content", "engine", "game", "gfx"):
        files += [p for p in (repo / layer).rglob("*") if p.suffix in (".cpp", ".h")]
    for path in files:
        chars |= {c for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7F}
    return {c for c in chars if c.isprintable() or c in "\u00A0\u3000"}


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    font_path, out_path, repo = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    # A collection's first font is the one the game opens (index 0).
    font = TTCollection(font_path).fonts[0] if font_path.endswith(".ttc") else TTFont(font_path)
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops (FFTM) are no concern
    options = subset.Options()
    options.hinting = False  # stb_truetype draws without hints
    options.glyph_names = False
    options.notdef_outline = True  # the box a missing character shows
    subsetter = subset.Subsetter(options)
    wanted = characters(repo)
    subsetter.populate(unicodes=[ord(c) for c in wanted])
    subsetter.subset(font)
    cmap = font.getBestCmap()
    missing = sorted(c for c in wanted if ord(c) not in cmap)
    out_path.parent.mkdir(parents=True, exist_ok=True)
    font.save(str(out_path))
    if missing:
        sys.exit(f"{font_path} lacks characters the game shows: {''.join(missing)}")
    print(f"{out_path}: {len(cmap)} characters, {out_path.stat().st_size} bytes")


if __name__ == "__main__":
    main()
