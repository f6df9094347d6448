#!/usr/bin/python3
"""Writes into the placed page (index.html) the words of the event banners in both languages, as
the game's pictures show them (tools/assetgen/wording.py), for web/narration.js to say which
event the roulette chose.
Usage: stamp_words.py SOURCE_DIR SITE_DIR"""
import json
import os
import sys


def main(source, site):
    sys.path.insert(0, os.path.join(source, "tools", "assetgen"))
    import wording  # the one list of the game's words
    banners = {f"画像/{name}": {"ja": ja, "en": en} for name, (ja, en) in wording.BANNERS.items()}
    panel = wording.ERROR_PANEL
    banners["画像/error.png"] = {lang: panel[lang]["caption"] for lang in wording.LANGUAGES}
    page_path = os.path.join(site, "index.html")
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    if "@BANNERS@" not in page:
        raise SystemExit("stamp_words: the page has no @BANNERS@ to stamp")
    with open(page_path, "w", encoding="utf-8") as f:
        f.write(page.replace("@BANNERS@", json.dumps(banners, ensure_ascii=False)))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
