#!/usr/bin/python3
"""Check the generated pictures and sounds against what the game expects of
them and print a table: size in bytes, picture dimensions, sound length, peak
and loudness. Exits nonzero if a file is missing or malformed.

    /usr/bin/python3 tools/check_assets.py

Needs python3-pil, python3-numpy and lame (to decode MP3 files).
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image  # noqa: E402

from assetgen import audio  # noqa: E402
from assetgen.common import PICTURES, SOUNDS  # noqa: E402

CELL = ["aka", "orenji", "ki", "kimidori", "mizu", "ao", "murasaki", "kiirosmall", "yukidama",
        "yukidarumaue", "yukidarumasita", "bakudanblock", "item"]
BANNERS = ["mu", "1up", "suka", "1tahi", "AKAkesi", "AOkesi", "KIsyoumetu", "tamakesi",
           "OOyukidarumakeihou", "Mukaiten", "Ibitu", "lvup", "penki", "spinspin", "jikochu",
           "mujuryoku", "sayuu", "bakudan"]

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


def check_pictures():
    bad = 0
    total = 0
    for name, (fmt, rule) in PICTURE_RULES.items():
        path = os.path.join(PICTURES, name)
        if not os.path.exists(path):
            print(f"MISSING  画像/{name}")
            bad += 1
            continue
        size = os.path.getsize(path)
        total += size
        with Image.open(path) as im:
            problem = None
            if im.format != fmt:
                problem = f"is {im.format}, not {fmt}"
            elif fmt == "BMP" and im.mode != "RGB":
                problem = f"mode {im.mode}"
            elif fmt == "JPEG" and im.info.get("progressive"):
                problem = "progressive JPEG"
            else:
                problem = rule(*im.size)
            print(f"{'BAD ' + problem if problem else 'ok':<16} 画像/{name:<26} "
                  f"{im.size[0]:>3}x{im.size[1]:<3} {size:>8} bytes")
            bad += bool(problem)
    return bad, total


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


def main():
    bad_p, size_p = check_pictures()
    bad_s, size_s = check_sounds()
    print(f"pictures {size_p / 1e6:.2f} MB, sounds {size_s / 1e6:.2f} MB, "
          f"total {(size_p + size_s) / 1e6:.2f} MB")
    if bad_p or bad_s:
        print(f"{bad_p + bad_s} problem(s)")
        sys.exit(1)


if __name__ == "__main__":
    main()
