#!/usr/bin/python3
"""Packs the game's assets for the web page in the order it needs them, each file after the title's
once where both languages read it: the title's (title-ja.pack, title-en.pack: what the game reads whole before
its first frame and the title's picture, a pack a language), the play screen's pictures (those of
both languages in play.pack, each language's own in play-ja.pack and play-en.pack), its sound
effects (effects.pack) and the music (music.pack). A pack is its files one after another,
gzipped; INDEX (JSON) lists the packs in that order with each one's language (null for both),
stage and files (path in the game's file system, size), for web/stamp_site.py to put in the page
and web/loader.js to unpack.
Usage: pack_assets.py ASSETS_DIR SITE_DIR INDEX"""
import gzip
import json
import os
import sys

PICTURES = "画像"
SOUNDS = "サウンド"
ENGLISH = "en"  # English pictures beside their Japanese ones (picture_language.h)
LANGUAGES = ("ja", ENGLISH)
# Read before the first frame: the title, and the digit strip, which the game cuts up at load;
# the words and letters of the best score over the title and of the question over the first
# frame after a game was cut off.
TITLE = ("title.jpg", "数字.bmp", "記録.png", "文字.png")
MUSIC_PREFIX = "bgm_"
# The pictures of the desktop's own settings screen: the page has a settings screen of its own in
# HTML and never reads it (the kept games' screens and the notices it shares).
DESKTOP_SCREENS = ("設定.png", "欧文字.png")


def pictures(assets, language):
    """The picture files the game reads in the language, by file name."""
    folder = os.path.join(assets, PICTURES)
    chosen = {}
    for name in sorted(os.listdir(folder)):
        if name in DESKTOP_SCREENS or not os.path.isfile(os.path.join(folder, name)):
            continue
        english = os.path.join(folder, ENGLISH, name)
        chosen[name] = f"{PICTURES}/{ENGLISH}/{name}" if language == ENGLISH and os.path.isfile(english) \
            else f"{PICTURES}/{name}"
    return chosen


def write_pack(assets, site, name, paths):
    data, files = bytearray(), []
    for path in paths:
        with open(os.path.join(assets, path), "rb") as f:
            content = f.read()
        data += content
        files.append(["/" + path, len(content)])
    with open(os.path.join(site, name), "wb") as f:
        f.write(gzip.compress(bytes(data), mtime=0))
    return files


def main(assets, site, index):
    sounds = sorted(os.listdir(os.path.join(assets, SOUNDS)))
    effects = [f"{SOUNDS}/{name}" for name in sounds if not name.startswith(MUSIC_PREFIX)]
    music = [f"{SOUNDS}/{name}" for name in sounds if name.startswith(MUSIC_PREFIX)]
    chosen = {language: pictures(assets, language) for language in LANGUAGES}
    play = {language: [path for name, path in chosen[language].items() if name not in TITLE]
            for language in LANGUAGES}
    shared = [path for path in play[LANGUAGES[0]] if all(path in paths for paths in play.values())]
    packs = []

    def add(name, language, stage, paths):
        packs.append({"name": name, "language": language, "stage": stage,
                      "files": write_pack(assets, site, name, paths)})

    # The title's pictures in one pack a language, as the page waits for it before the game starts.
    for language in LANGUAGES:
        add(f"title-{language}.pack", language, "title", [chosen[language][name] for name in TITLE])
    add("play.pack", None, "play", shared)
    for language in LANGUAGES:
        own = [path for path in play[language] if path not in shared]
        add(f"play-{language}.pack", language, "play", own)
    add("effects.pack", None, "effects", effects)
    add("music.pack", None, "music", music)
    with open(index, "w", encoding="utf-8") as f:
        json.dump(packs, f, ensure_ascii=False)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
