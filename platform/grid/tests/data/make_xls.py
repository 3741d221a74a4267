#!/usr/bin/env python3
"""Writes asientos.xls, the binary-workbook fixture of the grid's spreadsheet reader.

No library here writes the old binary format, so this builds the smallest file a reader
accepts: a compound document holding one "Workbook" stream (padded past the mini-stream
cutoff) with a globals substream (code page, font, cell style, sheet, shared strings) and one
worksheet of text and number cells. Run it again only to change the fixture. With
"--claimed-rows N" the sheet's dimensions claim N rows and 256 columns (for
xls-claimed-dimensions.xls: a claim whose cell table would fill the memory).
"""
import struct
import sys

ROWS = [
    ["Detalle", "Cuenta", "Importe"],
    ["Caja", "1.1.01", 1500.25],
    ["Banco", "1.1.02", -20.0],
]


def record(kind, body=b""):
    return struct.pack("<HH", kind, len(body)) + body


def unicode_string(text, length_bytes=2):
    encoded = text.encode("utf-16-le")
    size = struct.pack("<H", len(text)) if length_bytes == 2 else struct.pack("<B", len(text))
    return size + b"\x01" + encoded


def workbook_stream(claimed=None):
    strings = []
    for row in ROWS:
        for value in row:
            if isinstance(value, str) and value not in strings:
                strings.append(value)

    bof_globals = record(0x0809, struct.pack("<HHHHII", 0x0600, 0x0005, 0x0DBB, 0x07CC, 0, 0x06))
    codepage = record(0x0042, struct.pack("<H", 1200))
    font = record(0x0031, struct.pack("<HHHHHBBBB", 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0)
                  + unicode_string("Arial", 1))
    # One cell style (XF 0) using font 0 and the general number format.
    xf = record(0x00E0, struct.pack("<HHHBBBBIIH", 0, 0, 0xFFF5, 0x20, 0, 0, 0, 0, 0, 0x20C0))
    sst_body = struct.pack("<II", len(strings), len(strings)) + b"".join(unicode_string(s) for s in strings)
    sst = record(0x00FC, sst_body)
    eof = record(0x000A)

    def boundsheet(offset):
        return record(0x0085, struct.pack("<IH", offset, 0) + unicode_string("Hoja1", 1))

    globals_size = len(bof_globals + codepage + font + xf + boundsheet(0) + sst + eof)
    globals_part = bof_globals + codepage + font + xf + boundsheet(globals_size) + sst + eof

    sheet = record(0x0809, struct.pack("<HHHHII", 0x0600, 0x0010, 0x0DBB, 0x07CC, 0, 0x06))
    rows, cols = claimed or (len(ROWS), max(len(r) for r in ROWS))
    sheet += record(0x0200, struct.pack("<IIHHH", 0, rows, 0, cols, 0))
    for r, row in enumerate(ROWS):
        for c, value in enumerate(row):
            if isinstance(value, str):
                sheet += record(0x00FD, struct.pack("<HHHI", r, c, 0, strings.index(value)))
            else:
                sheet += record(0x0203, struct.pack("<HHHd", r, c, 0, value))
    sheet += eof
    stream = globals_part + sheet
    return stream + b"\x00" * max(0, 4096 - len(stream))


def compound_file(stream):
    sector = 512
    end_of_chain, free, fat_sector = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD
    stream = stream + b"\x00" * (-len(stream) % sector)
    data_sectors = len(stream) // sector
    directory_sector = 1 + data_sectors

    fat = [fat_sector] + [i + 1 for i in range(1, data_sectors)] + [end_of_chain, end_of_chain]
    fat += [free] * (sector // 4 - len(fat))

    header = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\x00" * 16
    header += struct.pack("<HHHHH", 0x003E, 0x0003, 0xFFFE, 9, 6) + b"\x00" * 6
    header += struct.pack("<IIIIIIIII", 0, 1, directory_sector, 0, 4096, end_of_chain, 0, end_of_chain, 0)
    header += struct.pack("<I", 0) + struct.pack("<I", free) * 108

    def entry(name, kind, child, start, size):
        encoded = (name + "\x00").encode("utf-16-le") if name else b""
        return (encoded + b"\x00" * (64 - len(encoded))
                + struct.pack("<HBB", len(encoded), kind, 1)
                + struct.pack("<III", free, free, child)
                + b"\x00" * 16 + struct.pack("<I", 0) + b"\x00" * 16
                + struct.pack("<III", start, size, 0))

    directory = entry("Root Entry", 5, 1, end_of_chain, 0) + entry("Workbook", 2, free, 1, len(stream))
    directory += entry("", 0, free, 0, 0) * 2
    return header + struct.pack("<128I", *fat) + stream + directory


if __name__ == "__main__":
    args = sys.argv[1:]
    claimed = None
    if args[:1] == ["--claimed-rows"]:
        claimed = (int(args[1]), 256)
        args = args[2:]
    target = args[0] if args else "asientos.xls"
    with open(target, "wb") as out:
        out.write(compound_file(workbook_stream(claimed)))
