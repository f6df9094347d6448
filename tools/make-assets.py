#!/usr/bin/python3
"""Re-create every picture and sound of the game under assets/, the
application icons under packaging/icons/ and the web page's touch controls
under web/touch/.

    /usr/bin/python3 tools/make-assets.py            # everything
    /usr/bin/python3 tools/make-assets.py pictures   # only some groups

Groups: cells, banners, screens, settings_screen, notices, replay_screen, question, kept_games,
icons (pictures); music, effects, voices (sounds); touch (the web page's touch controls, in web/touch/).
Every picture with words comes twice: the Japanese one under 画像/ and its
English sibling of the same name under 画像/en/ (assetgen/wording.py holds the
words of both).

Needs these Debian packages:
    python3 python3-pil python3-numpy   the generators themselves
    fonts-noto-cjk                       Noto Sans CJK for all lettering
    lame                                 MP3 encoding
    espeak-ng                            the spoken interjection
    sox                                  effects on the voices

Everything is deterministic: random choices come from fixed seeds, so running
it twice gives the same files.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetgen import common  # noqa: E402

PICTURES = ("cells", "banners", "screens", "settings_screen", "notices", "replay_screen",
            "question", "kept_games", "icons", "touch")
SOUNDS = ("music", "effects", "voices")


def main(argv):
    wanted = argv[1:] or list(PICTURES + SOUNDS)
    expanded = []
    for w in wanted:
        if w == "pictures":
            expanded += PICTURES
        elif w == "sounds":
            expanded += SOUNDS
        elif w in PICTURES + SOUNDS:
            expanded.append(w)
        else:
            sys.exit(f"unknown group: {w}")
    common.ensure_dirs()
    for name in expanded:
        module = __import__(f"assetgen.{name}", fromlist=["build"])
        print(f"[{name}]", flush=True)
        module.build()
    print("done")


if __name__ == "__main__":
    if {"-h", "--help"} & set(sys.argv[1:]):
        sys.exit(print(__doc__.strip()))
    main(sys.argv)
