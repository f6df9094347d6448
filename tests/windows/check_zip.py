#!/usr/bin/python3
"""Checks the Windows zip: every name carries the UTF-8 flag (bit 11), which Windows' own unzip
needs to show "画像" and "サウンド" as they are, and the zip unpacks to exactly one folder TOP
holding the two programs, LICENSE, README.txt (with Windows' line endings) and the asset folders,
each file the same bytes as its source.
Usage: check_zip.py ZIP TOP BUILD_DIR SOURCE_DIR"""
import os
import sys
import zipfile

UTF8_NAMES = 0x800


def expected_files(build, source):
    files = {"garubondo.exe": os.path.join(build, "garubondo.exe"),
             "garubondo-scenario.exe": os.path.join(build, "garubondo-scenario.exe"),
             "LICENSE": os.path.join(source, "LICENSE"),
             "README.txt": os.path.join(source, "packaging", "windows", "README.txt")}
    assets = os.path.join(source, "assets")
    for folder, _, names in os.walk(assets):
        for name in names:
            path = os.path.join(folder, name)
            files[os.path.relpath(path, assets).replace(os.sep, "/")] = path
    return files


def problems(zip_path, top, build, source):
    with zipfile.ZipFile(zip_path) as archive:
        entries = archive.infolist()
        for info in entries:
            if not info.flag_bits & UTF8_NAMES:
                yield "%s has no UTF-8 flag" % info.filename
        if archive.testzip() is not None:
            yield "a damaged entry: %s" % archive.testzip()
        files = {i.filename: i for i in entries if not i.is_dir()}
        folders = {i.filename for i in entries if i.is_dir()}
        expected = {top + "/" + name: path for name, path in expected_files(build, source).items()}
        readme = top + "/README.txt"
        if readme in files and b"\n" in archive.read(readme).replace(b"\r\n", b""):
            yield "README.txt has lines that do not end in Windows' CR LF"
        for name in sorted(set(files) - set(expected)):
            yield "holds %s, which it should not" % name
        for name in sorted(set(expected) - set(files)):
            yield "lacks %s" % name
        for name in sorted(set(files) & set(expected)):
            with open(expected[name], "rb") as f:
                if archive.read(name) != f.read():
                    yield "%s differs from %s" % (name, expected[name])
        needed = {top + "/"} | {n[:n.rindex("/") + 1] for n in expected if n.count("/") > 1}
        if folders != needed:
            yield "has folders %s, not %s" % (sorted(folders), sorted(needed))


def main(zip_path, top, build, source):
    found = list(problems(zip_path, top, build, source))
    for problem in found:
        print("FAIL: the zip %s" % problem)
    if not found:
        print("%s: %d bytes, every name flagged UTF-8, the expected tree" %
              (zip_path, os.path.getsize(zip_path)))
    return 1 if found else 0


if __name__ == "__main__":
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    sys.exit(main(*sys.argv[1:]))
