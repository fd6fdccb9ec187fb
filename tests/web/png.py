"""Reads the 8-bit RGB and RGBA PNGs that Chromium's screenshots are, and measures them as the
desktop window tests do: the share of a box's pixels of a colour."""

import struct
import zlib


class Picture:
    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self.rgb = rgb  # rows top first, three bytes a pixel

    def share(self, match, box=None):
        """The share of the pixels in box (x0, y0, x1, y1; all of it by default) that match(r, g,
        b) accepts."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        hits = total = 0
        for y in range(max(0, y0), min(self.height, y1)):
            row = self.rgb[y * self.width * 3:(y + 1) * self.width * 3]
            for x in range(max(0, x0), min(self.width, x1)):
                hits += bool(match(row[3 * x], row[3 * x + 1], row[3 * x + 2]))
                total += 1
        return hits / total if total else 0.0


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, idat, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("only 8-bit RGB or RGBA PNGs without interlacing are read")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    previous = bytearray(stride)
    rgb = bytearray()
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                line[i] = (line[i] + _paeth(left, up, corner)) & 255
        previous = line
        if channels == 3:
            rgb += line
        else:
            for x in range(width):
                rgb += line[4 * x:4 * x + 3]
    return Picture(width, height, bytes(rgb))


# The green of the game's go-on buttons (PLAY, START, CONTINUE), and not of its grass or trees.
def button_green(r, g, b):
    return abs(r - 37) < 25 and abs(g - 131) < 25 and abs(b - 63) < 25
