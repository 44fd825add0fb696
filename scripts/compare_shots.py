#!/usr/bin/env python3
"""Compares two folders of screenshots (PNG, 8-bit RGB or RGBA, as the game writes them) file by file.

For each pair: how many pixels differ, how many differ by more than TOLERANCE levels in some channel, the
largest difference. Exits 1 when a file is missing on one side, sizes differ, or more than 1 % of a picture's
pixels are beyond the tolerance.

    scripts/compare_shots.py BEFORE_DIR AFTER_DIR [--tolerance 4] [--share 0.01]
"""
import argparse
import os
import struct
import sys
import zlib


def read_png(path):
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(f'{path}: not a PNG')
    pos, idat, width, height, kind = 8, [], 0, 0, 0
    while pos < len(data):
        length, tag = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if tag == b'IHDR':
            width, height, depth, kind, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or kind not in (2, 6) or interlace:
                raise ValueError(f'{path}: only 8-bit RGB/RGBA, not interlaced')
        elif tag == b'IDAT':
            idat.append(body)
        elif tag == b'IEND':
            break
    channels = 4 if kind == 6 else 3
    raw = zlib.decompress(b''.join(idat))
    stride = width * channels
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        filt, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if filt == 1:
                line[i] = (line[i] + a) & 255
            elif filt == 2:
                line[i] = (line[i] + b) & 255
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    # Three channels compared; alpha of a screenshot is always opaque.
    rgb = bytearray()
    for line in rows:
        if channels == 3:
            rgb += line
        else:
            for x in range(width):
                rgb += line[x * 4:x * 4 + 3]
    return width, height, bytes(rgb)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('before')
    parser.add_argument('after')
    parser.add_argument('--tolerance', type=int, default=4)
    parser.add_argument('--share', type=float, default=0.01)
    args = parser.parse_args()
    names = sorted(n for n in set(os.listdir(args.before)) | set(os.listdir(args.after)) if n.endswith('.png'))
    failed = False
    for name in names:
        a_path, b_path = os.path.join(args.before, name), os.path.join(args.after, name)
        if not (os.path.exists(a_path) and os.path.exists(b_path)):
            print(f'{name}: only on one side')
            failed = True
            continue
        wa, ha, a = read_png(a_path)
        wb, hb, b = read_png(b_path)
        if (wa, ha) != (wb, hb):
            print(f'{name}: {wa}x{ha} against {wb}x{hb}')
            failed = True
            continue
        differing = beyond = largest = 0
        if a != b:
            for i in range(0, len(a), 3):
                d = max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2]))
                if d:
                    differing += 1
                    largest = max(largest, d)
                    if d > args.tolerance:
                        beyond += 1
        pixels = wa * ha
        bad = beyond > args.share * pixels
        failed = failed or bad
        print(f'{name}: {differing} pixels differ ({100 * differing / pixels:.3f} %), '
              f'{beyond} beyond {args.tolerance} ({100 * beyond / pixels:.3f} %), largest {largest}'
              f'{"  <-- too many" if bad else ""}')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
