"""One palette for all pictures, a canvas to draw on, and Windows' picture formats."""
import struct
from pathlib import Path

from PIL import Image, ImageDraw

# Each colour by the letter that stands for it in sprites.txt. The background is the grey that Windows replaces
# with the button colour; in icons and cursors it is transparent.
PALETTE = {
    ".": (192, 192, 192), "k": (0, 0, 0), "d": (56, 60, 68), "e": (96, 100, 108), "g": (128, 128, 128),
    "s": (160, 164, 172), "l": (228, 232, 238), "w": (255, 255, 255), "N": (24, 48, 88), "b": (32, 104, 192),
    "c": (176, 212, 244), "r": (208, 56, 48), "y": (248, 208, 88), "o": (184, 124, 40), "n": (56, 152, 88),
    "m": (255, 0, 255),
}
INDEX = {letter: index for index, letter in enumerate(PALETTE)}


class Canvas:
    def __init__(self, width, height, colour="."):
        self.image = Image.new("P", (width, height), INDEX[colour])
        self.image.putpalette([part for rgb in PALETTE.values() for part in rgb])
        self.draw = ImageDraw.Draw(self.image)

    def box(self, corners, fill, outline=None):
        self.draw.rectangle(corners, INDEX[fill], INDEX[outline or fill])

    def line(self, points, colour, width=1):
        self.draw.line(points, INDEX[colour], width)

    def shape(self, points, fill, outline=None):
        self.draw.polygon(points, INDEX[fill], INDEX[outline or fill])

    def disc(self, corners, fill, outline=None):
        self.draw.ellipse(corners, INDEX[fill], INDEX[outline or fill])

    def put(self, picture, x, y):
        """Everything but the picture's background."""
        mask = Image.frombytes("L", picture.size, bytes(255 * (i != INDEX["."]) for i in picture.tobytes()))
        self.image.paste(picture, (x, y), mask)


def recoloured(picture, **changes):
    table = bytearray(range(256))
    for old, new in changes.items():
        table[INDEX[old]] = INDEX[new]
    result = picture.copy()
    result.frombytes(picture.tobytes().translate(table))
    return result


def read_sprites():
    """sprites.txt has blocks of sprites side by side: a line of names, then their rows of palette letters."""
    sprites = {}
    for block in (Path(__file__).parent / "sprites.txt").read_text().strip().split("\n\n"):
        names, *rows = [line.split() for line in block.splitlines()]
        for name, lines in zip(names, zip(*rows), strict=True):
            picture = Canvas(len(lines[0]), len(lines)).image
            assert len(set(map(len, lines))) == 1, f"{name} has rows of different lengths"
            picture.frombytes(bytes(INDEX[letter] for line in lines for letter in line))
            sprites[name] = picture
    return sprites


def _rows(picture, layout, bits):
    return picture.tobytes("raw", layout, (picture.width * bits + 31) // 32 * 4, -1)


def _header(picture, bits, height):
    return struct.pack("<IiiHH24x", 40, picture.width, height, 1, bits)


def _colour_table(colours):
    return b"".join(bytes((blue, green, red, 0)) for red, green, blue in colours)


def as_bitmap(picture):
    if picture.mode == "RGB":
        head, pixels = _header(picture, 24, picture.height), _rows(picture, "BGR", 24)
    else:
        head, pixels = _header(picture, 4, picture.height) + _colour_table(PALETTE.values()), _rows(picture, "P;4", 4)
    return struct.pack("<2sI4xI", b"BM", 14 + len(head) + len(pixels), 14 + len(head)) + head + pixels


def _masked(picture):
    """The screen shows through where the mask is set and the colour is black."""
    mask = Image.frombytes("L", picture.size, bytes(255 * (i == INDEX["."]) for i in picture.tobytes())).convert("1")
    colours = [(0, 0, 0), *list(PALETTE.values())[1:]]
    return _header(picture, 4, 2 * picture.height) + _colour_table(colours) + _rows(picture, "P;4", 4) + _rows(mask, "1", 1)


def _directory(kind, pictures, words):
    images = [_masked(picture) for picture in pictures]
    data, offset = struct.pack("<3H", 0, kind, len(images)), 6 + 16 * len(images)
    for picture, image in zip(pictures, images):
        data += struct.pack("<4B2H2I", *picture.size, len(PALETTE), 0, *words, len(image), offset)
        offset += len(image)
    return data + b"".join(images)


def as_icon(*sizes):
    return _directory(1, sizes, (1, 4))


def as_cursor(picture, hotspot):
    return _directory(2, [picture], hotspot)
