#!/usr/bin/python3
"""Re-create the files under tests/fixtures/hostile/: a few tiny good pictures and sounds that
seed the fuzzers, and the damaged or lying files that the loaders, the tests and the hostile
asset folder test feed the game. Standard library only; deterministic.

    /usr/bin/python3 tools/make-hostile-fixtures.py
"""

import math
import os
import random
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures",
                   "hostile")

# Sides far beyond any picture the kit accepts; 65500 is near the largest a JPEG can state.
HUGE_SIDE = 100000
HUGE_JPEG_SIDE = 65500
# A data chunk that claims far more bytes than any file here holds.
LYING_SIZE = 0x7FFFFF00
SEED_FRAMES = 32


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


# PNG: signature, then chunks of length, name, data and CRC.
def png_chunk(name, data):
    body = name + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(width, height, rows):
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB, not interlaced
    raw = b"".join(b"\0" + row for row in rows)  # filter type 0 on every row
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr) +
            png_chunk(b"IDAT", zlib.compress(raw)) + png_chunk(b"IEND", b""))


def small_png():
    return png(2, 2, [bytes([200, 40, 40, 40, 200, 40]), bytes([40, 40, 200, 200, 200, 40])])


# JPEG: an 8x8 grey baseline picture with one quantisation table and two one-code Huffman
# tables; the single block is a flat mid-grey (DC difference 0, then end of block).
def jpeg_segment(marker, data):
    return bytes([0xFF, marker]) + struct.pack(">H", len(data) + 2) + data


def grey_jpeg(width=8, height=8):
    dqt = b"\x00" + bytes([1] * 64)
    sof = struct.pack(">BHHB", 8, height, width, 1) + bytes([1, 0x11, 0])
    one_code = bytes([1] + [0] * 15) + b"\x00"  # one code of length 1, for symbol 0
    dht = b"\x00" + one_code + b"\x10" + one_code  # DC table 0, AC table 0
    sos = bytes([1, 1, 0x00, 0, 63, 0])
    scan = bytes([0b00111111])  # DC category 0, end of block, padded with ones
    return (b"\xFF\xD8" + jpeg_segment(0xDB, dqt) + jpeg_segment(0xC0, sof) +
            jpeg_segment(0xC4, dht) + jpeg_segment(0xDA, sos) + scan + b"\xFF\xD9")


# BMP: a 24-bit picture whose header claims a size the file does not hold.
def bmp_claiming(width, height):
    pixels = bytes(12)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + pixels


# WAV: RIFF with a fmt chunk and a data chunk; the sizes may lie.
def wav(tag, channels, rate, bits, data, data_size=None, riff_size=None, block_align=None):
    align = channels * bits // 8
    fmt = struct.pack("<HHIIHH", tag, channels, rate, rate * align,
                      align if block_align is None else block_align, bits)
    body = (b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" +
            struct.pack("<I", len(data) if data_size is None else data_size) + data)
    return b"RIFF" + struct.pack("<I", len(body) if riff_size is None else riff_size) + body


def sine(frames, rate, hz=440.0):
    return [math.sin(2 * math.pi * hz * i / rate) * 0.5 for i in range(frames)]


def pcm16_stereo():
    rate = 8000
    left, right = sine(SEED_FRAMES, rate), sine(SEED_FRAMES, rate, 660.0)
    data = b"".join(struct.pack("<hh", int(l * 32767), int(r * 32767)) for l, r in zip(left, right))
    return wav(1, 2, rate, 16, data)


def float32_mono():
    rate = 22050
    data = b"".join(struct.pack("<f", s) for s in sine(SEED_FRAMES, rate))
    return wav(3, 1, rate, 32, data)


def main():
    os.makedirs(OUT, exist_ok=True)
    rng = random.Random(20240615)

    # Good, tiny: fuzzing seeds and the baseline the hostile ones are told apart from.
    write("seed_grey_8x8.jpg", grey_jpeg())
    write("seed_pcm16_stereo.wav", pcm16_stereo())
    write("seed_float32_mono.wav", float32_mono())

    # Pictures that lie about their size, or are not what their name says.
    write("png_claims_100000_square.png", png(HUGE_SIDE, HUGE_SIDE, [bytes(3)]))
    write("bmp_claims_100000_square.bmp", bmp_claiming(HUGE_SIDE, HUGE_SIDE))
    write("jpeg_claims_65500_square.jpg", grey_jpeg(HUGE_JPEG_SIDE, HUGE_JPEG_SIDE))
    write("jpeg_with_png_inside.jpg", b"\xFF\xD8\xFF" + small_png())
    write("png_named_jpg.jpg", small_png())

    # Sounds whose headers lie.
    tone = bytes(4 * SEED_FRAMES)
    write("wav_data_longer_than_file.wav", wav(1, 2, 8000, 16, tone, data_size=LYING_SIZE))
    write("wav_riff_longer_than_file.wav", wav(1, 2, 8000, 16, tone, riff_size=LYING_SIZE))
    write("wav_block_align_lies.wav", wav(1, 2, 8000, 16, tone, block_align=3))
    write("mp3_random_after_sync.mp3", b"\xFF\xFB\x90\x00" + rng.randbytes(1020))
    write("mp3_random_after_id3.mp3", b"ID3\x04\x00\x00\x00\x00\x00\x00" + rng.randbytes(1014))


if __name__ == "__main__":
    if {"-h", "--help"} & set(sys.argv[1:]):
        sys.exit(print(__doc__.strip()))
    main()
