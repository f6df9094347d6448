#!/usr/bin/python3
"""Check the generated pictures and sounds against what the game expects of
them and print a table: size in bytes, picture dimensions, sound length, peak
and loudness, and how far apart the seven colour cells stay for every player.
Every picture with words must have an English sibling in 画像/en/ that passes
the same checks with the same size and mode, and 画像/en/ holds nothing else.
Exits nonzero if a file is missing or malformed or two cells are too alike.

    /usr/bin/python3 tools/check-assets.py                 # everything
    /usr/bin/python3 tools/check-assets.py pictures        # or sounds
    /usr/bin/python3 tools/check-assets.py cells [FOLDER]  # only the colour cells

Needs python3-pil and python3-numpy; lame too for the sounds (to decode MP3).
"""

import itertools
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image  # noqa: E402

from assetgen import audio, vision, wording  # noqa: E402
from assetgen.common import PICTURES, SOUNDS  # noqa: E402

CELL = ["aka", "orenji", "ki", "kimidori", "mizu", "ao", "murasaki", "kiirosmall", "yukidama",
        "yukidarumaue", "yukidarumasita", "bakudanblock", "item"]
BANNERS = ["mu", "1up", "suka", "1tahi", "AKAkesi", "AOkesi", "KIsyoumetu", "tamakesi",
           "OOyukidarumakeihou", "Mukaiten", "Ibitu", "lvup", "penki", "spinspin", "jikochu",
           "mujuryoku", "sayuu", "bakudan"]

# The seven colour cells, each told apart from each other one by every player:
# for normal vision and simulated deuteranopia, protanopia and tritanopia, the
# mean colours differ by at least MIN_COLOUR_DELTA_E (CIELAB) and the shapes on
# the faces by at least MIN_SHAPE_DELTA_L (L*; see assetgen/vision.py). The
# plain bevelled blocks the game had before the emblems (tests/fixtures/
# plain_cells) fail both: orange and yellow-green are 6.1 apart for a
# deuteranope, blue and purple 6.7 for a protanope, and no two faces differ by
# more than 2.4 L*. The emblem cells keep at least 15.5 and 8.1.
COLOUR_CELLS = CELL[:7]
MIN_COLOUR_DELTA_E = 11.0
MIN_SHAPE_DELTA_L = 5.0

# name -> (format, check(width, height) -> problem or None)
PICTURE_RULES = {}
for n in CELL:
    PICTURE_RULES[n + ".bmp"] = ("BMP", lambda w, h: None if (w, h) == (40, 40) else "not 40x40")
for n in BANNERS:
    PICTURE_RULES[n + ".png"] = ("PNG", lambda w, h: None if w <= 380 and h <= 80 else "too big")
PICTURE_RULES.update({
    "error.png": ("PNG", lambda w, h: None if w <= 120 and h <= 240 else "too big"),
    "image02.jpg": ("JPEG", lambda w, h: None if w <= 520 and h <= 480 else "too big"),
    "なん.bmp": ("BMP", lambda w, h: None if w <= 200 else "wider than 200"),
    "でや.bmp": ("BMP", lambda w, h: None if w <= 200 else "wider than 200"),
    "ねん.bmp": ("BMP", lambda w, h: None if w <= 200 else "wider than 200"),
    "himitu.bmp": ("BMP", lambda w, h: None if w <= 200 and h <= 120 else "too big"),
    "数字.bmp": ("BMP", lambda w, h: None if (w, h) == (300, 60) else "not 300x60"),
    "gamegamen.jpg": ("JPEG", lambda w, h: None if (w, h) == (640, 480) else "not 640x480"),
    "title.jpg": ("JPEG", lambda w, h: None if (w, h) == (640, 480) else "not 640x480"),
    "がめおべら.bmp": ("BMP", lambda w, h: None if (w, h) == (640, 480) else "not 640x480"),
    # The settings screen: a 320 x 24 row per word, a 12 x 24 cell per glyph.
    "設定.png": ("PNG", lambda w, h: None if (w, h) == (320, 24 * len(wording.SETTINGS_WORDS))
                else "not a 320 x 24 row per word"),
    "再生.png": ("PNG", lambda w, h: None if (w, h) == (640, 24 * len(wording.REPLAY_WORDS))
                else "not a 640 x 24 row per word"),
    # The settings screen's question before "Defaults" and its answers: a 400 x 24 row each.
    "質問.png": ("PNG", lambda w, h: None if (w, h) == (400, 24 * len(wording.QUESTION_WORDS))
                else "not a 400 x 24 row per word"),
    "文字.png": ("PNG", lambda w, h: None if (w, h) == (768, 24) else "not 768x24"),
    "欧文字.png": ("PNG", lambda w, h: None if (w, h) == (12 * 68, 24) else "not 816x24"),
    "記録.png": ("PNG", lambda w, h: None if (w, h) == (320, 24 * len(wording.KEPT_GAME_WORDS))
                else "not a 320 x 24 row per word"),
    # The notices: a 520 x 28 row per notice.
    "通知.png": ("PNG", lambda w, h: None if (w, h) == (520, 28 * len(wording.NOTICE_WORDS))
                else "not a 520 x 28 row per notice"),
})

SOUND_NAMES = [
    "bgm_zorvanti_xmax01.mp3", "bgm_zorvanti_xmax02.mp3", "se_zorvanti_onepoint05 (2).mp3",
    "se_zorvanti_onepoint04.mp3", "p_se_item_throw.wav", "se_zorvanti_retro02.mp3",
    "t_se_clear.wav", "p_se_item_get.wav", "muci_bara_07.mp3", "se_zorvanti_retro15.mp3",
    "se_zorvanti_onepoint26.mp3", "se_zorvanti_system49.wav", "se_zorvanti_voice_human05 (1).mp3",
    "se_zorvanti_voice_human04.mp3", "dekiru.wav", "se_zorvanti_onepoint23.mp3",
    "se_zorvanti_retro26.mp3", "se_zorvanti_onepoint01.mp3", "se_zorvanti_onepoint13.mp3",
    "se_zorvanti_onepoint30.mp3", "se_zorvanti_retro30.mp3",
]


def check_picture(name, lang, twin=None):
    """Check one picture of a language against its rule and, for an English
    sibling, against its Japanese twin (size and mode). Returns (problem or
    None, size in bytes, the picture's size and mode)."""
    fmt, rule = PICTURE_RULES[name]
    shown = "画像/" + wording.sibling(name, lang)
    path = os.path.join(PICTURES, wording.sibling(name, lang))
    if not os.path.exists(path):
        print(f"MISSING  {shown}")
        return "missing", 0, None
    size = os.path.getsize(path)
    with Image.open(path) as im:
        shape = (im.size, im.mode)
        problem = None
        if im.format != fmt:
            problem = f"is {im.format}, not {fmt}"
        elif fmt == "BMP" and im.mode != "RGB":
            problem = f"mode {im.mode}"
        elif fmt == "JPEG" and im.info.get("progressive"):
            problem = "progressive JPEG"
        elif twin is not None and shape != twin:
            problem = f"not {twin[0][0]}x{twin[0][1]} {twin[1]} as in Japanese"
        else:
            problem = rule(*im.size)
        print(f"{'BAD ' + problem if problem else 'ok':<16} {shown:<29} "
              f"{im.size[0]:>3}x{im.size[1]:<3} {size:>8} bytes")
    return problem, size, shape


def check_pictures():
    bad = 0
    total = 0
    shapes = {}
    for name in PICTURE_RULES:
        problem, size, shapes[name] = check_picture(name, "ja")
        bad += bool(problem)
        total += size
    for name in wording.WORDED:
        problem, size, _ = check_picture(name, "en", shapes[name])
        bad += bool(problem)
        total += size
    english = os.path.join(PICTURES, wording.ENGLISH_FOLDER)
    for name in sorted(set(os.listdir(english)) - set(wording.WORDED)):
        print(f"BAD no words     画像/{wording.sibling(name, 'en')}: a picture without "
              f"words has no English copy")
        bad += 1
    return bad, total


def check_cells_apart(folder=PICTURES):
    """Every pair of colour cells, with its colour and shape distances in each
    vision; returns the number of pairs too close."""
    pictures = {}
    for n in COLOUR_CELLS:
        path = os.path.join(folder, n + ".bmp")
        if not os.path.exists(path):
            print(f"MISSING  {path}")
            return len(COLOUR_CELLS)
        with Image.open(path) as im:
            pictures[n] = vision.drawn(im)
    columns = " ".join(f"{v[:4]:>5}" for v in vision.VISIONS)
    print(f"{'':<16} {'pair':<18} colour delta E {columns}   shape delta L* {columns}")
    close = 0
    pairs = list(itertools.combinations(COLOUR_CELLS, 2))
    for a, b in pairs:
        colour = [vision.mean_colour_distance(pictures[a], pictures[b], v) for v in vision.VISIONS]
        shape = [vision.structure_difference(pictures[a], pictures[b], v) for v in vision.VISIONS]
        problem = None
        if min(colour) < MIN_COLOUR_DELTA_E:
            problem = "BAD colours near"
        elif min(shape) < MIN_SHAPE_DELTA_L:
            problem = "BAD shapes alike"
        print(f"{problem or 'ok':<16} {a + '/' + b:<18} {'':<14} "
              f"{' '.join(f'{x:5.1f}' for x in colour)}   {'':<14} "
              f"{' '.join(f'{x:5.1f}' for x in shape)}")
        close += bool(problem)
    print(f"{close} of {len(pairs)} pairs of colour cells too close (need delta E "
          f"{MIN_COLOUR_DELTA_E:g} and delta L* {MIN_SHAPE_DELTA_L:g} in every vision)")
    return close


def check_sounds():
    bad = 0
    total = 0
    with tempfile.TemporaryDirectory() as tmp:
        for name in SOUND_NAMES:
            path = os.path.join(SOUNDS, name)
            if not os.path.exists(path):
                print(f"MISSING  サウンド/{name}")
                bad += 1
                continue
            size = os.path.getsize(path)
            total += size
            with open(path, "rb") as f:
                head = f.read(4)
            if name.endswith(".wav"):
                ok = head == b"RIFF"
                wav = path
            else:
                ok = head[:3] == b"ID3" or (head[0] == 0xFF and head[1] & 0xE0 == 0xE0)
                wav = os.path.join(tmp, "decoded.wav")
                subprocess.run(["lame", "--quiet", "--decode", path, wav], check=True)
            x, sr = audio.read_wav(wav)
            peak = audio.peak_db(x)
            loud = audio.short_term_loudness(x, 0.4 if len(x) > 0.4 * sr else 0.2)
            problem = None if ok else "wrong container"
            if peak > -0.1:
                problem = "clips"
            ch = 1 if x.ndim == 1 else x.shape[1]
            print(f"{'BAD ' + problem if problem else 'ok':<16} サウンド/{name:<34} "
                  f"{len(x) / sr:6.2f} s  {ch}ch  peak {peak:6.1f} dB  loud {loud:6.1f} dB "
                  f"{size:>8} bytes")
            bad += bool(problem)
    return bad, total


def main(argv):
    groups = argv[1:2] or ["pictures", "sounds"]
    if groups[0] == "cells":
        sys.exit(1 if check_cells_apart(*argv[2:3]) else 0)
    if not set(groups) <= {"pictures", "sounds"} or len(argv) > 2:
        sys.exit(f"usage: {argv[0]} [pictures | sounds | cells [FOLDER]]")
    bad = 0
    sizes = []
    if "pictures" in groups:
        bad_p, size_p = check_pictures()
        bad += bad_p + check_cells_apart()
        sizes.append(f"pictures {size_p / 1e6:.2f} MB")
    if "sounds" in groups:
        bad_s, size_s = check_sounds()
        bad += bad_s
        sizes.append(f"sounds {size_s / 1e6:.2f} MB")
    print(", ".join(sizes))
    if bad:
        print(f"{bad} problem(s)")
        sys.exit(1)


if __name__ == "__main__":
    if {"-h", "--help"} & set(sys.argv[1:]):
        sys.exit(print(__doc__.strip()))
    main(sys.argv)
