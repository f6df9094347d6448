#!/usr/bin/python3
"""Checks a program of the Windows zip as Windows would load it: it imports nothing but Windows'
own DLLs, is a console or a windows program as asked, and carries the game's icon, the version
resource (VERSION, the product name, the MIT licence) and the manifest (UTF-8 code page,
per-monitor DPI awareness v2, Windows 10 and later).
Usage: check_exe.py PROGRAM.exe VERSION console|windows"""
import sys

import pefile

# What the programs may import: DLLs every Windows 10 has in its system folder.
SYSTEM_DLLS = {
    "advapi32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll",
    "oleaut32.dll", "setupapi.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "version.dll",
    "winmm.dll",
}
SUBSYSTEMS = {"console": pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_CUI"],
              "windows": pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"]}
MANIFEST_PARTS = [
    b"<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>",
    b"<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2</dpiAwareness>",
    b"<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",  # Windows 10 and 11
]


def resources(pe, kind):
    """The data of every resource of one type (pefile.RESOURCE_TYPE name)."""
    wanted, found = pefile.RESOURCE_TYPE[kind], []
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return found
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id != wanted:
            continue
        for name in entry.directory.entries:
            for language in name.directory.entries:
                at = language.data.struct
                found.append(pe.get_data(at.OffsetToData, at.Size))
    return found


def version_strings(pe):
    strings = {}
    for info in getattr(pe, "FileInfo", []):
        for block in info:
            for table in getattr(block, "StringTable", []):
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    return strings


def problems(path, version, kind):
    pe = pefile.PE(path)
    dlls = sorted(entry.dll.decode().lower() for entry in pe.DIRECTORY_ENTRY_IMPORT)
    foreign = [dll for dll in dlls if dll not in SYSTEM_DLLS]
    if foreign:
        yield "imports DLLs that are not Windows' own: %s" % ", ".join(foreign)
    if pe.OPTIONAL_HEADER.Subsystem != SUBSYSTEMS[kind]:
        yield "is not a %s program (subsystem %d)" % (kind, pe.OPTIONAL_HEADER.Subsystem)
    if not resources(pe, "RT_GROUP_ICON") or not resources(pe, "RT_ICON"):
        yield "has no icon"
    manifests = resources(pe, "RT_MANIFEST")
    if len(manifests) != 1:
        yield "has %d manifests, not one" % len(manifests)
    else:
        for part in MANIFEST_PARTS:
            if part not in manifests[0]:
                yield "has a manifest without %s" % part.decode()
    pe.parse_data_directories()
    strings = version_strings(pe)
    expected = {"ProductName": "garubondo", "ProductVersion": version, "FileVersion": version}
    for key, value in expected.items():
        if strings.get(key) != value:
            yield "has %s %r in its version resource, not %r" % (key, strings.get(key), value)
    if "MIT License" not in strings.get("LegalCopyright", ""):
        yield "names no MIT License in its version resource"
    fixed = pe.VS_FIXEDFILEINFO[0] if getattr(pe, "VS_FIXEDFILEINFO", None) else None
    numbers = [int(n) for n in version.split(".")]
    if not fixed or (fixed.FileVersionMS, fixed.FileVersionLS) != (
            numbers[0] << 16 | numbers[1], numbers[2] << 16):
        yield "has no file version %s in its version resource" % version


def main(path, version, kind):
    found = list(problems(path, version, kind))
    for problem in found:
        print("FAIL: %s %s" % (path, problem))
    if not found:
        dlls = sorted(e.dll.decode().lower() for e in pefile.PE(path).DIRECTORY_ENTRY_IMPORT)
        print("%s: a %s program importing %s" % (path, kind, ", ".join(dlls)))
    return 1 if found else 0


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[3] not in SUBSYSTEMS:
        raise SystemExit(__doc__)
    sys.exit(main(*sys.argv[1:]))
