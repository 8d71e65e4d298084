"""Every picture of the product, by its resource id. The small ones are drawn by hand in sprites.txt.

usage: pictures.py LIBRARY FOLDER    writes that library's pictures, and pictures.rc, into the folder
"""
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont, ImageOps

from canvas import INDEX, PALETTE, Canvas, as_bitmap, as_cursor, as_icon, read_sprites, recoloured

SPRITES = read_sprites()
ABOUT_SIZE = (260, 150)


def toolbar():
    s = SPRITES
    buttons = [s["clear"], s["crop"], s["hand"], s["zoom"], s["invert"], s["mirror"], s["turn"],
               ImageOps.mirror(s["turn"]), s["rulers"], s["help"]]
    strip = Canvas(16 * len(buttons), 16)
    for index, button in enumerate(buttons):
        strip.put(button, 16 * index, 0)
    return strip.image


def dim_sun():
    canvas = Canvas(16, 16)
    canvas.disc((4, 4, 11, 11), "e", "d")
    for x, y in ((7, 1), (7, 13), (1, 7), (13, 7)):
        canvas.box((x, y, x + 1, y + 1), "e")
    return canvas.image


def contrast_and_brightness():
    canvas = Canvas(16, 16)
    canvas.put(SPRITES["sun"], 0, 0)
    canvas.draw.pieslice((3, 3, 12, 12), -90, 90, INDEX["d"])
    return canvas.image


def axis_mark(colour):
    canvas = Canvas(7, 7)
    canvas.box((0, 0, 6, 6), colour, "k")
    return canvas.image


def area(arrows):
    """The scan area on its page, with its distance from the corner or its extent marked."""
    canvas = Canvas(24, 24)
    canvas.box((0, 0, 23, 23), "w", "d")
    if arrows == "start":
        canvas.box((10, 10, 20, 20), "c", "b")
        canvas.line((1, 10, 9, 10), "r")
        canvas.line((10, 1, 10, 9), "r")
        canvas.box((9, 9, 11, 11), "r")
    else:
        canvas.box((3, 3, 20, 20), "c", "b")
        for turn in (lambda x, y: (x, y), lambda x, y: (y, x)):
            canvas.line([turn(4, 12), turn(19, 12)], "r")
            canvas.shape([turn(4, 12), turn(6, 10), turn(6, 14)], "r")
            canvas.shape([turn(19, 12), turn(17, 10), turn(17, 14)], "r")
    return canvas.image


def feeder():
    """From the front: sheets slide from the tray into the feeder on the scanner's lid."""
    canvas = Canvas(96, 48)
    canvas.box((2, 30, 93, 44), "l", "d")
    canvas.box((8, 44, 16, 46), "d")
    canvas.box((79, 44, 87, 46), "d")
    canvas.box((70, 35, 80, 39), "c", "d")
    canvas.box((84, 36, 87, 38), "n")
    canvas.box((2, 25, 93, 30), "s", "d")
    canvas.shape([(30, 20), (88, 14), (88, 17), (60, 25), (30, 25)], "e", "d")
    canvas.shape([(28, 17), (42, 8), (90, 3), (82, 14), (28, 20)], "w", "d")
    canvas.shape([(4, 25), (4, 14), (9, 9), (32, 9), (35, 12), (35, 25)], "l", "d")
    canvas.disc((12, 13, 21, 22), "s", "d")
    canvas.line((55, 12, 73, 10), "r", 2)
    canvas.shape([(47, 13), (55, 8), (56, 15)], "r")
    return canvas.image


def fed_sheet(leading_edge, long_edge_first):
    """From above, moving the way the arrow points, with that edge of what is printed on it in front."""
    canvas = Canvas(32, 32)
    left, top, right, bottom = (11, 3, 29, 29) if long_edge_first else (8, 8, 31, 24)
    canvas.box((left, top, right, bottom), "w", "d")
    quarters = {"left": 0, "top": 1, "right": 2, "bottom": 3}[leading_edge]
    canvas.put(SPRITES["letter"].rotate(90 * quarters), (left + right) // 2 - 4, 12)
    canvas.shape([(left - 8, 16), (left - 4, 12), (left - 4, 20)], "r")
    canvas.box((left - 4, 15, left - 2, 17), "r")
    return canvas.image


def fed_sheets():
    """The rows are the dialog's buttons. One kind of feeder captions them the other way round."""
    rows = [((218, 222), (213, 217), "bottom", "top"), ((221, 225), (210, 214), "top", "bottom"),
            ((223, 219), (216, 212), "left", "right"), ((224, 220), (215, 211), "right", "left")]
    return {id: as_icon(fed_sheet(edge, long_edge_first))
            for recirculating, plain, named, opposite in rows
            for ids, edge in ((recirculating, named), (plain, opposite))
            for id, long_edge_first in zip(ids, (True, False))}


def bound_pages(width, page_size, side_by_side):
    """Two pages lying open, with the rings on the edge that binds them. Magenta is transparent."""
    canvas = Canvas(width, 32, "m")
    page_width, page_height = page_size
    step_x, step_y = (page_width, 0) if side_by_side else (0, page_height)
    left, top = (width - page_width - step_x - 1) // 2, (31 - page_height - step_y) // 2
    for x, y in ((left, top), (left + step_x, top + step_y)):
        canvas.box((x, y, x + page_width, y + page_height), "w", "d")
        for line in range(y + 4, y + page_height - 2, 3):
            canvas.line((x + 3, line, x + page_width - 3, line), "s")
    for along in range(2, (page_height if side_by_side else page_width) - 1, 3):
        x, y = (left + step_x, top + along) if side_by_side else (left + along, top + step_y)
        canvas.line((x - 1, y, x + 1, y) if side_by_side else (x, y - 1, x, y + 1), "r")
    return canvas.image


def bindings():
    rows = [(205, 233, bound_pages(25, (22, 15), False)), (208, 235, bound_pages(44, (21, 15), True)),
            (207, 234, bound_pages(38, (17, 24), True)), (209, 236, bound_pages(22, (11, 15), False))]
    return {id: picture for enabled, disabled, drawn in rows
            for id, picture in ((enabled, drawn), (disabled, recoloured(drawn, d="s", r="s", w="l")))}


def scan_order(first_page_on_top):
    """A stack of numbered sheets, and the way the scan goes through it."""
    canvas = Canvas(32, 32)
    for place, number in reversed(list(enumerate(("one", "two", "three")))):
        x, y = 3 * place, 1 + 8 * place
        canvas.box((x, y, x + 15, y + 13), "w", "d")
        canvas.put(SPRITES[number], x + 6, y + 7 if place else y + 4)
    base, tip = (22, 29) if first_page_on_top else (9, 2)
    canvas.line((27, 31 - tip, 27, base), "r", 3)
    canvas.shape([(23, base), (31, base), (27, tip)], "r")
    return canvas.image


def scanner(size):
    canvas = Canvas(size, size)

    def at(*numbers):
        return [round(number * (size - 1) / 31) for number in numbers]

    canvas.shape(at(2, 9, 22, 1, 30, 15, 26, 17, 20, 6, 4, 12), "b", "N")
    canvas.shape(at(0, 21, 6, 16, 29, 16, 31, 21), "c", "N")
    canvas.line(at(15, 17, 13, 20), "y", max(1, size // 12))
    canvas.box(at(0, 21, 31, 29), "l", "N")
    canvas.box(at(4, 25, 16, 25), "s")
    canvas.box(at(24, 24, 27, 26), "n")
    return canvas.image


def frame_corner(quarters):
    """What lies outside the rounded frame of the view, at its top left and turned counter-clockwise."""
    canvas = Canvas(12, 12, "k")
    canvas.draw.rounded_rectangle((3, 3, 40, 40), 8, INDEX["g"])
    return canvas.image.rotate(90 * quarters)


def lettering(size, lines):
    """White and light-blue text on the maker's navy, as (x, y, height, bold, colour, text); x None centres."""
    picture = Image.new("RGB", size, PALETTE["N"])
    for x, y, height, bold, colour, text in lines:
        font = ImageFont.truetype("DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf", height)
        ImageDraw.Draw(picture).text((x or size[0] // 2, y), text, PALETTE[colour], font, "lm" if x else "mm")
    return picture


def with_scanner(picture, x, y, scale):
    icon = recoloured(scanner(32), N="k", **{".": "N"})
    picture.paste(icon.convert("RGB").resize((32 * scale, 32 * scale), Image.NEAREST), (x, y))
    return picture


def name_plate():
    picture = lettering((94, 28), [(9, 16, 11, True, "w", "Qor Lumetra")])
    ImageDraw.Draw(picture).line((0, 28, 0, 0, 94, 0), PALETTE["k"], 5)
    return picture


def name_plate_strip():
    canvas = Canvas(94, 3, "y")
    canvas.box((0, 0, 2, 2), "k")
    return canvas.image


def about():
    return with_scanner(lettering(ABOUT_SIZE, [(None, 100, 26, True, "w", "Qor Lumetra"),
                                               (None, 128, 11, False, "c", "for Orvane Zel and Qor scanners")]), 98, 14, 2)


def credits():
    width, height = ABOUT_SIZE
    cast = ["Hollin opens the door", "Quibbin speaks TWAIN", "Tarrock keeps order", "Salvent cleans the page",
            "Brannock makes the call", "Morlet drives the scanner", "Fenwyn shows it all", "Ostrel minds the details"]
    lines = [(None, height // 2, 20, True, "w", "Qor Lumetra")]
    lines += [(None, height + 22 * row, 13, False, "c", text) for row, text in enumerate(cast)]
    return lettering((width, height + 22 * len(cast) + 20), lines)


def cursor(sprite, hotspot):
    canvas = Canvas(32, 32)
    canvas.put(sprite, 0, 0)
    return as_cursor(canvas.image, hotspot)


def zoom_cursor(left, right):
    """A lens, and a mouse whose buttons say what they do."""
    canvas = Canvas(32, 32)
    canvas.put(recoloured(SPRITES["zoom"], b="c"), 0, 0)
    canvas.draw.rounded_rectangle((15, 14, 31, 31), 4, INDEX["w"], INDEX["d"])
    canvas.line((23, 14, 23, 23, 15, 23, 31, 23), "d")
    for x, sign in ((17, left), (25, right)):
        if sign:
            canvas.put(SPRITES[sign], x, 17)
    return as_cursor(canvas.image, (5, 5))


def dropper(colour):
    return recoloured(SPRITES["dropper"], m=colour)


def fenwyn():
    s = SPRITES
    bitmaps = {
        128: toolbar(), 135: s["unlocked"], 136: s["locked"], 178: s["crop"], 199: area("start"), 198: area("size"),
        197: feeder(), **bindings(),
        140: recoloured(s["contrast"], w="s", k="e"), 138: s["contrast"], 141: dim_sun(), 139: s["sun"],
        4006: contrast_and_brightness(), 4010: s["curve"], 196: recoloured(s["curve"], b="s", d="g"),
        4008: s["curve"], 4009: s["curve"].rotate(180), 153: dropper("k"), 4012: dropper("s"), 4013: dropper("w"),
        174: axis_mark("k"), 177: axis_mark("s"), 176: axis_mark("w"),
        158: name_plate(), 4014: name_plate_strip(), 161: frame_corner(1), 157: frame_corner(2), 159: frame_corner(3),
        180: about(), 181: credits(),
    }
    icons = {128: as_icon(scanner(32), scanner(16)), **fed_sheets()}
    cursors = {
        142: cursor(dropper("k"), (0, 14)), 144: cursor(dropper("s"), (0, 14)), 146: cursor(dropper("w"), (0, 14)),
        165: cursor(s["hand"], (8, 8)),
        147: zoom_cursor("plus", None), 184: zoom_cursor("plus", "minus"), 148: zoom_cursor(None, "minus"),
        186: zoom_cursor(None, "plus"), 187: zoom_cursor("minus", "plus"), 188: zoom_cursor("minus", None),
    }
    return bitmaps, icons, cursors


def ostrel():
    bitmaps = {141: dim_sun(), 139: SPRITES["sun"], 131: scanner(32)}
    return bitmaps, {118: as_icon(scan_order(True)), 119: as_icon(scan_order(False))}, {}


def main(library, folder):
    bitmaps, icons, cursors = {"fenwyn": fenwyn, "ostrel": ostrel}[library]()
    bitmaps = {id: as_bitmap(picture) for id, picture in bitmaps.items()}
    Path(folder).mkdir(parents=True, exist_ok=True)
    script = ""
    for kind, suffix, files in (("BITMAP", "bmp", bitmaps), ("ICON", "ico", icons), ("CURSOR", "cur", cursors)):
        for id, data in files.items():
            path = Path(folder, f"{id}.{suffix}")
            path.write_bytes(data)
            script += f'{id} {kind} "{path}"\n'
    Path(folder, "pictures.rc").write_text(script)


if __name__ == "__main__":
    main(*sys.argv[1:])
