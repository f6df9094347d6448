#!/usr/bin/python3
"""Writes the portable zip: every given file and folder under one top folder, names in UTF-8
with the zip's UTF-8 flag (bit 11) set on every entry, so that Windows' own unzip shows
"画像" and "サウンド" as they are. Entries are sorted and dated alike, so the same files give
the same zip.
Usage: make_zip.py OUT.zip TOP_FOLDER SOURCE=NAME_IN_ZIP..."""
import os
import sys
import zipfile

UTF8_NAMES = 0x800
DATE = (2026, 1, 1, 0, 0, 0)


def entries(source, name):
    if os.path.isdir(source):
        yield name + "/", None
        for child in sorted(os.listdir(source)):
            yield from entries(os.path.join(source, child), name + "/" + child)
    else:
        yield name, source


class Utf8Info(zipfile.ZipInfo):
    """An entry whose name is flagged UTF-8 even when it is plain ASCII: zipfile flags only
    names that need it, and resets the flags of an entry as it writes it."""

    def _encodeFilenameFlags(self):
        return self.filename.encode("utf-8"), self.flag_bits | UTF8_NAMES


def add(archive, name, source):
    info = Utf8Info(name, DATE)
    if source is None:
        info.external_attr = (0o40755 << 16) | 0x10  # a folder, for unzip and for Windows
        archive.writestr(info, b"")
        return
    info.external_attr = 0o100644 << 16
    info.compress_type = zipfile.ZIP_DEFLATED
    with open(source, "rb") as f:
        archive.writestr(info, f.read(), compresslevel=9)


def main(out, top, pairs):
    items = [("%s/" % top, None)]
    for pair in pairs:
        source, _, name = pair.partition("=")
        items += entries(source, "%s/%s" % (top, name))
    with zipfile.ZipFile(out + ".part", "w") as archive:
        for name, source in items:
            add(archive, name, source)
    os.replace(out + ".part", out)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
