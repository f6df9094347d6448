#!/usr/bin/python3
"""Writes the web page's own pictures from the game's: the title's poster in each language, small
enough to arrive with the page (poster-ja.jpg, poster-en.jpg), and the installed page's icons
(icons/192.png, icons/512.png), the application icon's 64-pixel picture scaled up pixel for pixel.
Usage: make_page_pictures.py SOURCE_DIR SITE_DIR   (Debian's python3 with python3-pil)"""
import os
import sys

from PIL import Image

POSTER_SIZE = (320, 240)   # half the game's picture: the browser scales it up smoothly
POSTER_QUALITY = 60
ICON_SIZES = (192, 512)    # what an installable page needs; 3 and 8 times the 64-pixel icon


def main(source, site):
    titles = {"ja": os.path.join(source, "assets", "画像", "title.jpg"),
              "en": os.path.join(source, "assets", "画像", "en", "title.jpg")}
    for language, title in titles.items():
        poster = Image.open(title).convert("RGB").resize(POSTER_SIZE, Image.LANCZOS)
        poster.save(os.path.join(site, f"poster-{language}.jpg"), quality=POSTER_QUALITY,
                    optimize=True, progressive=True)
    icon = Image.open(os.path.join(source, "packaging", "icons", "hicolor", "64x64", "apps",
                                   "garubondo.png")).convert("RGBA")
    os.makedirs(os.path.join(site, "icons"), exist_ok=True)
    for size in ICON_SIZES:
        icon.resize((size, size), Image.NEAREST).save(os.path.join(site, "icons", f"{size}.png"),
                                                       optimize=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
