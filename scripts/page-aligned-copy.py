#!/usr/bin/env python3
"""Writes a copy of a 64-bit Windows program whose sections start on page
boundaries in the file.

Wine maps such a program's sections straight from the file; a program whose
sections lie 512 bytes apart, as FFmpeg's Windows builds do, is read into
fresh memory at every start instead: for the 64 and 81 MB tools that is about
half of each start's processor time, and the tests start them hundreds of
times. The copy keeps every section's bytes and address, the entry point, the
imports and the relocations; only the file offsets, the file alignment, the
size of the headers and the (unchecked) checksum change. A program this
cannot copy faithfully (a signature, a symbol table, headers that do not fit
in a page) is refused, and the caller uses the original.

  page-aligned-copy.py SOURCE TARGET
"""
import struct
import sys

PAGE = 0x1000


def fail(why):
    print(f"page-aligned-copy: {why}", file=sys.stderr)
    sys.exit(1)


def main(source, target):
    data = open(source, "rb").read()
    if data[:2] != b"MZ":
        fail(f"{source} is not a Windows program")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        fail(f"{source} is not a Windows program")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    symbol_table, symbols = struct.unpack_from("<II", data, pe + 12)
    optional = pe + 24
    if struct.unpack_from("<H", data, optional)[0] != 0x20B:
        fail(f"{source} is not a 64-bit program")
    if symbol_table or symbols:
        fail(f"{source} carries a symbol table")
    security_directory = optional + 112 + 8 * 4
    if struct.unpack_from("<II", data, security_directory) != (0, 0):
        fail(f"{source} is signed")
    table = optional + optional_size
    headers = table + 40 * sections
    if headers > PAGE:
        fail(f"the headers of {source} do not fit in a page")

    out = bytearray(data[:headers]) + bytearray(PAGE - headers)
    raw_end = headers
    for i in range(sections):
        entry = table + 40 * i
        raw_size, raw_pointer = struct.unpack_from("<II", data, entry + 16)
        if raw_size == 0:
            continue
        raw_end = max(raw_end, raw_pointer + raw_size)
        section = data[raw_pointer:raw_pointer + raw_size]
        padded = -(-raw_size // PAGE) * PAGE
        struct.pack_into("<II", out, entry + 16, padded, len(out))
        out += section + bytearray(padded - raw_size)
    if raw_end < len(data):
        fail(f"{source} carries data after its sections")
    struct.pack_into("<I", out, optional + 36, PAGE)  # FileAlignment
    struct.pack_into("<I", out, optional + 60, PAGE)  # SizeOfHeaders
    struct.pack_into("<I", out, optional + 64, 0)  # CheckSum: not checked for programs

    # Every section's bytes where the new table says they are.
    for i in range(sections):
        old_size, old_pointer = struct.unpack_from("<II", data, table + 40 * i + 16)
        new_size, new_pointer = struct.unpack_from("<II", out, table + 40 * i + 16)
        if data[old_pointer:old_pointer + old_size] != out[new_pointer:new_pointer + old_size]:
            fail(f"section {i} of {source} did not copy")
    with open(target, "wb") as file:
        file.write(out)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(sys.argv[1], sys.argv[2])
