#!/usr/bin/python3
"""Can a machine read the English pictures where the game draws them? The
scenario runner renders every event banner on the play screen and the title
with --language en; tesseract reads the banner's rectangle and the title's key
panel, each row of the settings screen's words and lines written from its
glyph strip over the screen's panel, and each notice's words over its own. Each must read as its words (letters and
digits, case ignored), with at most one wrong character per word. Exits 77
(skipped) where tesseract or its English data is missing.

    english_legibility.py RUNNER
"""

import io
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402

from assetgen import notices, settings_screen, wording  # noqa: E402
from assetgen.common import PICTURES  # noqa: E402

SKIPPED = 77
# The event banners by EventId (FakeError, 9, shows the error window instead).
BANNER_OF_EVENT = {0: "mu.png", 1: "1up.png", 2: "suka.png", 3: "1tahi.png", 4: "AKAkesi.png",
                   5: "AOkesi.png", 6: "KIsyoumetu.png", 7: "tamakesi.png",
                   8: "OOyukidarumakeihou.png", 10: "Mukaiten.png", 11: "Ibitu.png",
                   12: "lvup.png", 13: "penki.png", 14: "1up.png", 15: "spinspin.png",
                   16: "jikochu.png", 17: "mujuryoku.png", 18: "sayuu.png", 19: "bakudan.png"}
# Where the game draws them: the banner centred at (440, 250), 360 by 80; inside its rim and
# the snowflakes at either end. The title's key panel.
BANNER_TEXT_BOX = (293, 214, 587, 286)
KEY_PANEL_BOX = (130, 288, 510, 384)
HAZARD = "OOyukidarumakeihou.png"
# The settings screen's panel (src/screens/settings_drawing.cpp), which shows where its words are
# pure black.
SETTINGS_PANEL = (10, 16, 48)
# A notice's panel (src/screens/notices.cpp).
NOTICE_PANEL = (48, 14, 18)
# Every digit and capital of the glyph strip, in key names and numbers as the screen shows them.
GLYPH_LINES = ("LEFT SHIFT / DPLEFT", "QUICK BROWN FOX JUMPS", "OVER THE LAZY DOG",
               "0123456789 100%")
ZOOM = 3
FIRST_SHOT = 2


def scenario():
    """Enter in frame 1 starts a game; from frame 2 on, each frame shows one event's banner.
    Frame 1 of a second run shows the title."""
    lines = [f"frames {FIRST_SHOT + len(BANNER_OF_EVENT)}", "hold enter 1"]
    for k, event in enumerate(BANNER_OF_EVENT):
        frame = FIRST_SHOT + k
        lines += [f"at {frame} set event {event}", f"shot {frame} event{event}.png"]
    return "\n".join(lines) + "\n"


def readings(picture, psm):
    """What tesseract reads in the picture, seen three ways: in colour, in grey turned
    dark on light (the way its reader knows text best), and as the brightest channel cut
    at 80% (the lettering is bright, its outline and the plate dark)."""
    big = picture.resize((picture.width * ZOOM, picture.height * ZOOM), Image.LANCZOS)
    grey = big.convert("L").point(lambda v: 255 - v)
    brightest = Image.fromarray(np.asarray(big).max(axis=2))
    cut = brightest.point(lambda v: 0 if v >= 204 else 255)
    out = []
    for view in (big, grey, cut):
        png = io.BytesIO()
        view.save(png, format="PNG")
        done = subprocess.run(["tesseract", "stdin", "stdout", "-l", "eng", "--psm", str(psm)],
                              input=png.getvalue(), capture_output=True, check=True)
        out.append(done.stdout.decode("utf-8", "replace").strip())
    return out


def letters(text):
    return re.sub(r"[^A-Z0-9+\-?!]", "", text.upper())


def words_of(text):
    return [w for w in (letters(x) for x in text.split()) if w]


def best_distance(word, text):
    """The fewest edits that turn some stretch of text into word."""
    previous = [0] * (len(text) + 1)
    for i, ch in enumerate(word, 1):
        row = [i] + [0] * len(text)
        for j, tc in enumerate(text, 1):
            row[j] = min(previous[j] + 1, row[j - 1] + 1, previous[j - 1] + (ch != tc))
        previous = row
    return min(previous)


def reads_as(reading, words):
    """Every word found in order within the reading, each with at most one wrong character;
    a missed space between words does not count."""
    text = letters(reading)
    return best_distance("".join(words), text) <= len(words) and all(
        best_distance(w, text) <= 1 for w in words)


def on_panel(picture, panel=SETTINGS_PANEL):
    """The picture's pure black as a screen's panel."""
    pixels = np.asarray(picture).copy()
    pixels[(pixels == 0).all(axis=2)] = panel
    return Image.fromarray(pixels)


def word_rows(what, name, pairs, height, panel):
    """Each English row of a strip of words over its panel, as the window shows it; a row with
    no Latin letters (日本語) is left out."""
    checks = []
    with Image.open(os.path.join(PICTURES, wording.sibling(name, "en"))) as strip:
        strip = strip.convert("RGB")
    for row, pair in enumerate(pairs):
        words = words_of(wording.pick(pair, "en"))
        if not words:
            continue
        picture = strip.crop((0, row * height, strip.width, (row + 1) * height))
        checks.append((f"{what} {row}", words, on_panel(picture, panel), 7))
    return checks


def settings_rows():
    """The settings screen's words and lines of its glyphs over its panel."""
    checks = word_rows("settings row", "設定.png", wording.SETTINGS_WORDS, settings_screen.ROW_H,
                       SETTINGS_PANEL)
    with Image.open(os.path.join(PICTURES, "文字.png")) as glyphs:
        glyphs = glyphs.convert("RGB")
    for text in GLYPH_LINES:
        checks.append((f"settings glyphs ({text[:12]}...)", words_of(text),
                       on_panel(glyph_line(glyphs, text)), 7))
    return checks


def glyph_line(glyphs, text):
    """The text as the settings screen writes it from its glyph strip, a cell a character."""
    w, h = settings_screen.GLYPH_W, settings_screen.GLYPH_H
    line = Image.new("RGB", (w * len(text), h))
    for k, ch in enumerate(text):
        i = ord(ch) - settings_screen.FIRST_GLYPH
        line.paste(glyphs.crop((i * w, 0, (i + 1) * w, h)), (k * w, 0))
    return line


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    runner = os.path.abspath(argv[1])
    if not shutil.which("tesseract"):
        print("SKIPPED: tesseract is not installed (Debian: tesseract-ocr tesseract-ocr-eng)")
        return SKIPPED
    languages = subprocess.run(["tesseract", "--list-langs"], capture_output=True, text=True)
    if "eng" not in languages.stdout.split():
        print("SKIPPED: tesseract has no English data (Debian: tesseract-ocr-eng)")
        return SKIPPED
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(tmp, "banners.scn"), "w") as f:
            f.write(scenario())
        with open(os.path.join(tmp, "title.scn"), "w") as f:
            f.write("frames 1\nshot 1 title.png\n")
        for name in ("banners.scn", "title.scn"):
            subprocess.run([runner, "--language", "en", name], cwd=tmp, check=True,
                           stdout=subprocess.DEVNULL)
        checks = []
        for event, banner in BANNER_OF_EVENT.items():
            text = wording.pick(wording.BANNERS[banner], "en")
            with Image.open(os.path.join(tmp, f"event{event}.png")) as shot:
                # tesseract's page layouts: 7 one line of text, 6 a block (the warning
                # stands on two lines).
                checks.append((f"event {event} ({banner})", words_of(text),
                               shot.convert("RGB").crop(BANNER_TEXT_BOX),
                               6 if banner == HAZARD else 7))
        with Image.open(os.path.join(tmp, "title.png")) as shot:
            panel = shot.convert("RGB").crop(KEY_PANEL_BOX)
        for _, _, label in wording.KEYS:
            checks.append((f"title key panel ({label})", words_of(label), panel, 6))
        checks += settings_rows()
        checks += word_rows("notice", "通知.png", wording.NOTICE_WORDS, notices.ROW_H,
                            NOTICE_PANEL)
        for what, words, picture, psm in checks:
            seen = readings(picture, psm)
            ok = any(reads_as(r, words) for r in seen)
            print(f"{'ok' if ok else 'UNREADABLE':<11} {what:<38} want {' '.join(words):<18} "
                  f"read {' | '.join(s.replace(chr(10), ' / ') for s in seen)}")
            failures += not ok
    print(f"{failures} unreadable" if failures else "every English word reads")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
