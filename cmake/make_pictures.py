"""Turns drawings that are kept as text into NAME.bmp and NAME.ico.

usage: make_pictures.py OUTPUT_FOLDER DRAWINGS...

A drawing is a line "[name]" followed by its rows, one letter of PALETTE for each pixel. A line
"[name = first second ...]" makes NAME.bmp of drawings of any of the files, side by side.
"""
import pathlib
import re
import struct
import sys

BACKGROUND = "."
PALETTE = {
    "k": 0x303038, "m": 0x8C2020, "e": 0x1E8232, "o": 0x9A7014, "n": 0x1C3878, "p": 0x7830A0, "t": 0x147882,
    "g": 0x808088, "s": 0xCCCCD2, "r": 0xE03C32, "l": 0x8CDC78, "y": 0xFAD25A, "b": 0x3C78DC,
    BACKGROUND: 0xFF00FF, "c": 0x96DCFA, "w": 0xFFFFFF,
}


def packed(rows, bits, value_of):
    """The rows bottom up, each padded to whole words."""
    data = b""
    for row in reversed(rows):
        digits = "".join(format(value_of(pixel), f"0{bits}b") for pixel in row)
        digits += "0" * (-len(digits) % 32)
        data += int(digits, 2).to_bytes(len(digits) // 8, "big")
    return data


def header(width, height, palette):
    return struct.pack("<IiiHH24x16I", 40, width, height, 1, 4, *palette.values())


def bitmap(rows):
    info = header(len(rows[0]), len(rows), PALETTE)
    pixels = packed(rows, 4, list(PALETTE).index)
    return struct.pack("<2sI4xI", b"BM", 14 + len(info) + len(pixels), 14 + len(info)) + info + pixels


def icon(rows):
    """At its own size and doubled, so that Windows does not blur it at either."""
    sizes = [rows, ["".join(pixel * 2 for pixel in row) for row in rows for _ in range(2)]]
    directory, images = struct.pack("<3H", 0, 1, len(sizes)), b""
    for size in sizes:
        image = header(len(size[0]), 2 * len(size), PALETTE | {BACKGROUND: 0})
        image += packed(size, 4, list(PALETTE).index) + packed(size, 1, lambda pixel: pixel == BACKGROUND)
        offset = 6 + 16 * len(sizes) + len(images)
        directory += struct.pack("<3Bx2H2I", len(size[0]), len(size), 16, 1, 4, len(image), offset)
        images += image
    return directory + images


def main(output, *sources):
    output.mkdir(parents=True, exist_ok=True)
    drawings, strips = {}, []
    for source in sources:
        text = source.read_text()
        for name, drawing in re.findall(r"^\[(\w+)\]\n((?:\S+\n)+)", text, re.M):
            rows = drawing.split()
            if len({len(row) for row in rows}) != 1:
                sys.exit(f"{source}: the rows of {name} differ in length")
            drawings[name] = rows
            (output / f"{name}.bmp").write_bytes(bitmap(rows))
            (output / f"{name}.ico").write_bytes(icon(rows))
        strips += [(source, name, parts.split()) for name, parts in re.findall(r"^\[(\w+) = ([\w ]+)\]$", text, re.M)]
    for source, name, parts in strips:
        missing = [part for part in parts if part not in drawings]
        if missing or len({len(drawings[part]) for part in parts}) != 1:
            sys.exit(f"{source}: the strip {name} needs drawings of one height: {missing}")
        rows = ["".join(drawings[part][row] for part in parts) for row in range(len(drawings[parts[0]]))]
        (output / f"{name}.bmp").write_bytes(bitmap(rows))


if __name__ == "__main__":
    main(*map(pathlib.Path, sys.argv[1:]))
