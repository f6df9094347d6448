#!/usr/bin/python3
"""Stamps the built site with its files' content: the page (index.html) gets the game's code and
its packs of assets (INDEX, from web/pack_assets.py) with their sizes and SHA-256 hashes, which
web/loader.js fetches and checks; the
service worker (sw.js, from web/sw.js) gets the list of every file to keep, each with its size and
its language (the posters' and the packs' of one language; null for both), and the site's version
key, a hash over all of them, so each new build is a new worker with a cache of its own.
Usage: stamp_site.py SITE_DIR SERVICE_WORKER_TEMPLATE INDEX"""
import hashlib
import json
import os
import re
import sys

CODE_FILES = ("garubondo.wasm", "garubondo.js")
PAGE = "index.html"
WORKER = "sw.js"
POSTER = re.compile(r"poster-(\w+)\.jpg")  # web/make_page_pictures.py's, one a language


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def main(site, template, index):
    with open(index, encoding="utf-8") as f:
        packs = json.load(f)
    game = [{"name": name} for name in CODE_FILES] + packs
    for file in game:
        path = os.path.join(site, file["name"])
        file.update(size=os.path.getsize(path), hash=sha256(path))
    page_path = os.path.join(site, PAGE)
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    if "@FILES@" not in page:
        raise SystemExit("stamp_site: the page has no @FILES@ to stamp")
    with open(page_path, "w", encoding="utf-8") as f:
        f.write(page.replace("@FILES@", json.dumps(game, ensure_ascii=False)))

    versioned = {file["name"]: f'{file["name"]}?v={file["hash"]}' for file in game}
    languages = {file["name"]: file.get("language") for file in game}
    kept, version = [], hashlib.sha256()
    for folder, _, names in sorted(os.walk(site)):
        for name in sorted(names):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, site).replace(os.sep, "/")
            if relative == WORKER:
                continue
            version.update(f"{relative} {sha256(path)}\n".encode())
            poster = POSTER.fullmatch(relative)
            kept.append(["./" if relative == PAGE else versioned.get(relative, relative),
                         os.path.getsize(path), poster[1] if poster else languages.get(relative)])
    with open(template, encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", version.hexdigest()[:16]).replace("@FILES@", json.dumps(kept))
    with open(os.path.join(site, WORKER), "w", encoding="utf-8") as f:
        f.write(worker)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
