"""Sets pages of the kinds that the orientation recognizer finds hard, as a scanner and a copier would spoil them.

usage: pages.py FOLDER
Writes FOLDER/tune and FOLDER/held: the same kinds of page with other seeds, texts, fonts and sizes, the second half
for judging only. Each page is a 1-bit PNG, upright; its name tells its kind, its resolution and its seed. The same
fonts give the same pages, byte for byte. FOLDER/tune-grey and FOLDER/held-grey hold old, thin, textured, stained and
darkly bordered sheets in grey, each beside its ink as a 1-bit page whose name ends in -ink.
"""
import random
import sys
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONTS = Path("/usr/share/fonts")
FOLDERS = ("truetype/noto", "truetype/dejavu", "truetype/liberation", "truetype/wqy", "truetype/blankenburg",
           "opentype/urw-base35", "opentype/gotico-antiqua", "truetype/fifthhorseman", "truetype/breip",
           "truetype/humor-sans", "opentype/dancingscript", "opentype/comic-neue")


def font_path(name):
    for folder in FOLDERS:
        if (FONTS / folder / name).exists():
            return str(FONTS / folder / name)
    sys.exit(f"missing font {name}: run scripts/pages, which installs them")


# For each script: the fonts of the first half, those of the second, and words to make sentences of.
SCRIPTS = {
    "latin": (["NotoSerif-Regular.ttf", "LiberationSans-Regular.ttf"], ["DejaVuSerif.ttf", "NotoSans-Regular.ttf"],
              "the harbour lay quiet under low cloud while fishermen mended nets along a stone wall and children "
              "carried baskets of bread up from the bakery past the chapel where an old bell rang twice each hour "
              "nobody could remember when the mill had last turned or why the ferry stopped running in winter"),
    "arabic": (["NotoNaskhArabic-Regular.ttf"], ["NotoSansArabic-Regular.ttf", "DejaVuSans.ttf"],
               "كان البحر هادئا في الصباح وخرج الصيادون إلى الميناء يحملون الشباك والخبز وجلس الأطفال قرب الجدار "
               "القديم يستمعون إلى حكايات الجد عن المدينة والسوق والنهر الذي يفيض في الربيع على الحقول الخضراء"),
    "hebrew": (["NotoSerifHebrew-Regular.ttf"], ["NotoSansHebrew-Regular.ttf", "DejaVuSans.ttf"],
               "בבוקר היה הים שקט והדייגים יצאו אל הנמל עם רשתות ולחם והילדים ישבו ליד החומה הישנה ושמעו סיפורים "
               "על העיר והשוק והנהר שעולה באביב על השדות הירוקים ועל הגשר שנבנה לפני שנים רבות"),
    "greek": (["NotoSerif-Regular.ttf"], ["DejaVuSans.ttf", "NotoSans-Regular.ttf"],
              "το πρωί η θάλασσα ήταν ήσυχη και οι ψαράδες βγήκαν στο λιμάνι με δίχτυα και ψωμί ενώ τα παιδιά "
              "κάθονταν δίπλα στον παλιό τοίχο και άκουγαν ιστορίες για την πόλη την αγορά και το ποτάμι"),
    "cyrillic": (["NotoSerif-Regular.ttf"], ["DejaVuSans.ttf", "NotoSans-Regular.ttf"],
                 "утром море было тихим и рыбаки вышли в гавань с сетями и хлебом а дети сидели у старой стены и "
                 "слушали рассказы деда о городе о рынке и о реке которая весной разливается по зелёным полям"),
    "devanagari": (["NotoSerifDevanagari-Regular.ttf"], ["NotoSansDevanagari-Regular.ttf"],
                   "सुबह समुद्र शांत था और मछुआरे जाल और रोटी लेकर बंदरगाह की ओर निकले बच्चे पुरानी दीवार के पास "
                   "बैठकर दादा से शहर बाज़ार और उस नदी की कहानियाँ सुनते रहे जो वसंत में हरे खेतों पर फैल जाती है"),
    "cjk": (["wqy-microhei.ttc"], ["wqy-microhei.ttc"],
            "早晨的海面很平静 渔民们带着渔网和面包走向港口 孩子们坐在旧城墙边 听祖父讲城市 市场和河流的故事 "
            "春天河水漫过绿色的田野 桥是很多年前建成的 钟声每小时响两次"),
}
BLACKLETTER = "Blankenburg_UNZ1A.ttf"
SERIF_BOLD = "NotoSerif-Bold.ttf"
SANS_BOLD = "LiberationSans-Bold.ttf"


class Sheet:
    def __init__(self, rng, dpi, width_inches=8.5, height_inches=11):
        self.rng, self.dpi = rng, dpi
        self.image = Image.new("L", (round(width_inches * dpi), round(height_inches * dpi)), 255)
        self.draw = ImageDraw.Draw(self.image)
        self.margin = round(dpi * rng.uniform(0.6, 1.0))
        self.y = self.margin

    def px(self, points):
        return max(1, round(points * self.dpi / 72))

    def font(self, name, points):
        return ImageFont.truetype(font_path(name), self.px(points))

    @property
    def right(self):
        return self.image.width - self.margin

    @property
    def bottom(self):
        return self.image.height - self.margin


def sentences(rng, words, count, capitals=True):
    words = words.split()
    out = []
    for _ in range(count):
        sentence = [rng.choice(words) for _ in range(rng.randint(6, 14))]
        if capitals:
            sentence[0] = sentence[0][:1].upper() + sentence[0][1:]
        out.append(" ".join(sentence) + rng.choice(".,;.") if capitals else " ".join(sentence))
    return " ".join(out)


def paragraph(sheet, text, font, left, right, rtl=False, lines=None):
    """Fills lines from `sheet.y` down; returns how many were set."""
    draw, words, spacing = sheet.draw, text.split(), round(font.size * 1.35)
    set_lines = 0
    while words and sheet.y + spacing <= sheet.bottom and (lines is None or set_lines < lines):
        line = [words.pop(0)]
        while words and draw.textlength(" ".join(line + words[:1]), font=font) <= right - left:
            line.append(words.pop(0))
        text_line = " ".join(line)
        x = right - draw.textlength(text_line, font=font) if rtl else left
        draw.text((x, sheet.y), text_line, font=font, fill=0)
        sheet.y += spacing
        set_lines += 1
    return set_lines


def fit(draw, text, font, width):
    while text and draw.textlength(text, font=font) > width:
        text = text[:-1]
    return text.rstrip()


def heading(sheet, text, font, centred=True):
    text = fit(sheet.draw, text, font, sheet.right - sheet.margin)
    width = sheet.draw.textlength(text, font=font)
    x = (sheet.image.width - width) / 2 if centred else sheet.margin
    sheet.draw.text((x, sheet.y), text, font=font, fill=0)
    sheet.y += round(font.size * 1.6)


def prose_page(sheet, script, fonts, points=None):
    rng = sheet.rng
    font = sheet.font(rng.choice(fonts), points or rng.uniform(9, 13))
    text = sentences(rng, SCRIPTS[script][2], 400, capitals=script in ("latin", "greek", "cyrillic"))
    paragraph(sheet, text, font, sheet.margin, sheet.right, rtl=script in ("arabic", "hebrew"))


def few_lines(sheet, fonts):
    rng = sheet.rng
    sheet.y = round(sheet.image.height * rng.uniform(0.1, 0.5))
    font = sheet.font(rng.choice(fonts), rng.uniform(10, 16))
    paragraph(sheet, sentences(rng, SCRIPTS["latin"][2], 6), font, sheet.margin, sheet.right, lines=rng.randint(2, 5))


def capitals_page(sheet, fonts):
    rng = sheet.rng
    words = SCRIPTS["latin"][2].upper().split()
    sheet.y = round(sheet.image.height * rng.uniform(0.1, 0.25))
    for _ in range(rng.randint(4, 8)):
        font = sheet.font(rng.choice([SERIF_BOLD, SANS_BOLD, *fonts]), rng.uniform(14, 40))
        heading(sheet, " ".join(rng.choice(words) for _ in range(rng.randint(1, 4))), font)
        sheet.y += sheet.px(rng.uniform(6, 30))
    font = sheet.font(rng.choice(fonts), 12)
    heading(sheet, f"{rng.choice(words)} {rng.randint(1850, 1990)}", font)


def figures(rng, columns):
    return [f"{rng.randint(0, 99999):,}" if rng.random() < 0.7 else f"{rng.uniform(0, 100):.1f}" for _ in range(columns)]


def table_page(sheet, fonts, prose_between=True):
    rng = sheet.rng
    body = sheet.font(rng.choice(fonts), rng.uniform(9, 11))
    words = SCRIPTS["latin"][2]
    while sheet.y < sheet.bottom - sheet.px(60):
        if prose_between:
            paragraph(sheet, sentences(rng, words, 8), body, sheet.margin, sheet.right, lines=rng.randint(3, 7))
            sheet.y += body.size
        columns, rows = rng.randint(4, 8), rng.randint(6, 16)
        step = (sheet.right - sheet.margin) // (columns + 1)
        sheet.draw.line((sheet.margin, sheet.y, sheet.right, sheet.y), fill=0, width=max(1, sheet.dpi // 150))
        sheet.y += body.size // 2
        labels = [rng.choice(words.split()).capitalize() for _ in range(rows)]
        for row in range(rows):
            if sheet.y + body.size * 1.3 > sheet.bottom:
                break
            sheet.draw.text((sheet.margin, sheet.y), labels[row] if prose_between else figures(rng, 1)[0], font=body)
            for column, value in enumerate(figures(rng, columns)):
                x = sheet.margin + step * (column + 2) - sheet.draw.textlength(value, font=body)
                sheet.draw.text((x, sheet.y), value, font=body, fill=0)
            sheet.y += round(body.size * 1.3)
        sheet.draw.line((sheet.margin, sheet.y, sheet.right, sheet.y), fill=0, width=max(1, sheet.dpi // 150))
        sheet.y += body.size * 2


def justified(sheet, text, font, left, right, lines):
    """Lines set edge to edge as a newspaper sets them, close together; returns the words left over."""
    words, spacing = text.split(), round(font.size * 1.12)
    for _ in range(lines):
        if not words or sheet.y + spacing > sheet.bottom:
            break
        line = [words.pop(0)]
        while words and sheet.draw.textlength(" ".join(line + words[:1]), font=font) <= right - left:
            line.append(words.pop(0))
        inked = sum(sheet.draw.textlength(word, font=font) for word in line)
        space = (right - left - inked) / (len(line) - 1) if len(line) > 1 and words else font.size * 0.25
        x = left
        for word in line:
            sheet.draw.text((x, sheet.y), word, font=font, fill=0)
            x += sheet.draw.textlength(word, font=font) + space
        sheet.y += spacing


def dense_columns_page(sheet, fonts):
    """A fragment cut from a newspaper page: small type in narrow justified columns, no margin to speak of."""
    rng = sheet.rng
    sheet.margin = sheet.px(rng.uniform(8, 20))
    sheet.y = sheet.margin
    top, columns, gap = sheet.y, rng.randint(2, 4), sheet.px(rng.uniform(5, 8))
    width = (sheet.right - sheet.margin - gap * (columns - 1)) // columns
    body = sheet.font(rng.choice(fonts), rng.uniform(6, 7.5))
    words = SCRIPTS["latin"][2]
    for column in range(columns):
        left = sheet.margin + column * (width + gap)
        sheet.y = top - rng.randint(0, body.size)
        while sheet.y < sheet.bottom - body.size:
            if rng.random() < 0.3:
                head = sheet.font(SERIF_BOLD, rng.uniform(8, 12))
                sheet.draw.text((left, sheet.y), fit(sheet.draw, sentences(rng, words, 1).title(), head, width),
                                font=head, fill=0)
                sheet.y += round(head.size * 1.3)
            justified(sheet, sentences(rng, words, 30), body, left, left + width, rng.randint(6, 25))
            sheet.y += body.size // 2
        if column:
            sheet.draw.line((left - gap // 2, top, left - gap // 2, sheet.bottom), fill=0, width=1)


def newspaper_page(sheet, fonts, photographs=False):
    rng = sheet.rng
    heading(sheet, sentences(rng, SCRIPTS["latin"][2], 1)[:40].upper(), sheet.font(SERIF_BOLD, rng.uniform(22, 36)))
    top, columns = sheet.y, rng.randint(4, 7)
    gap = sheet.px(9)
    width = (sheet.right - sheet.margin - gap * (columns - 1)) // columns
    body = sheet.font(rng.choice(fonts), rng.uniform(6.5, 8.5))
    for column in range(columns):
        left = sheet.margin + column * (width + gap)
        sheet.y = top
        if photographs and column % 3 == 1:
            picture(sheet, left, sheet.y, left + width * 2 + gap, sheet.y + sheet.px(rng.uniform(120, 220)))
            sheet.y += sheet.px(230)
        while sheet.y < sheet.bottom - body.size * 3:
            title = sentences(rng, SCRIPTS["latin"][2], 1).title()
            bold = sheet.font(SERIF_BOLD, 9)
            sheet.draw.text((left, sheet.y), fit(sheet.draw, title, bold, width), font=bold, fill=0)
            sheet.y += sheet.px(12)
            paragraph(sheet, sentences(rng, SCRIPTS["latin"][2], 20), body, left, left + width, lines=rng.randint(8, 30))
            sheet.y += body.size
        if column:
            sheet.draw.line((left - gap // 2, top, left - gap // 2, sheet.bottom), fill=0, width=1)


def picture(sheet, left, top, right, bottom):
    """A screened photograph: soft blobs of grey, dithered."""
    rng = sheet.rng
    tile = Image.new("L", (right - left, bottom - top), rng.randint(120, 220))
    draw = ImageDraw.Draw(tile)
    for _ in range(12):
        x, y, r = rng.randrange(tile.width), rng.randrange(tile.height), rng.randint(10, tile.width // 3 + 11)
        draw.ellipse((x - r, y - r, x + r, y + r), fill=rng.randint(0, 255))
    tile = tile.filter(ImageFilter.GaussianBlur(sheet.dpi / 30)).convert("1").convert("L")
    sheet.image.paste(tile, (left, top))


def staff(sheet, top, rng):
    """Five thin lines, which a copier's threshold breaks, with notes, beams, sharps and flats on them."""
    gap = sheet.px(rng.uniform(5, 7))
    left, right, width = sheet.margin, sheet.right, max(1, round(sheet.dpi / 300 * rng.uniform(0.7, 1.4)))
    for line in range(5):
        sheet.draw.line((left, top + line * gap, right, top + line * gap), fill=rng.randint(0, 40), width=width)
    for x in (left, right):
        sheet.draw.line((x, top, x, top + 4 * gap), fill=0, width=width * 2)
    signs = ImageFont.truetype(font_path("DejaVuSans.ttf"), round(gap * 3.2))
    x, beam = left + gap * 4, None
    while x < right - gap * 3:
        roll = rng.random()
        if roll < 0.1:
            sheet.draw.line((x, top, x, top + 4 * gap), fill=0, width=width)
        elif roll < 0.2:
            sign = rng.choice("\u266d\u266f\u266e")
            sheet.draw.text((x, top + rng.randint(-2, 4) * gap / 2 - gap * 1.6), sign, font=signs, fill=0)
            x += gap * 1.2
            continue
        else:
            step = rng.randint(-3, 9)
            y = top + step * gap / 2
            sheet.draw.ellipse((x, y - gap * 0.45, x + gap * 1.3, y + gap * 0.45), fill=0)
            up = step > 4
            stem_x = x + gap * 1.2 if up else x + gap * 0.1
            end = y - 3.5 * gap if up else y + 3.5 * gap
            sheet.draw.line((stem_x, y, stem_x, end), fill=0, width=width + 1)
            if beam and beam[2] == up:
                sheet.draw.polygon([(beam[0], beam[1]), (stem_x, end), (stem_x, end + (gap / 2 if up else -gap / 2)),
                                    (beam[0], beam[1] + (gap / 2 if up else -gap / 2))], fill=0)
                beam = None
            elif rng.random() < 0.3:
                beam = (stem_x, end, up)
                x += gap * 2.5
                continue
        beam = None
        x += gap * rng.uniform(2.5, 4.5)
    return gap


def music_page(sheet, fonts, text=True):
    rng = sheet.rng
    if text:
        heading(sheet, sentences(rng, SCRIPTS["latin"][2], 1)[:30].title(), sheet.font(SERIF_BOLD, rng.uniform(16, 26)))
        font = sheet.font(rng.choice(fonts), rng.uniform(10, 12))
        paragraph(sheet, sentences(rng, SCRIPTS["latin"][2], 5), font, sheet.margin, sheet.right, lines=rng.randint(1, 3))
        sheet.y += font.size * 2
    lyrics = sheet.font(rng.choice(fonts), rng.uniform(9, 11)) if text and rng.random() < 0.5 else None
    while sheet.y < sheet.bottom - sheet.px(60):
        gap = staff(sheet, sheet.y, rng)
        if lyrics:
            syllables = " - ".join(sentences(rng, SCRIPTS["latin"][2], 1, capitals=False).split())
            sheet.draw.text((sheet.margin + gap * 4, sheet.y + gap * 7), fit(sheet.draw, syllables, lyrics,
                            sheet.right - sheet.margin - gap * 4), font=lyrics, fill=0)
        sheet.y += gap * rng.uniform(10, 14)


# The kinds of page that real scans showed the recognizer declining, and pages that it must go on declining.
# For each: the fonts of the first half, and those of the second.
OFFICE = (["NimbusSans-Regular.otf", "NimbusMonoPS-Regular.otf", "C059-Roman.otf", "DejaVuSans.ttf"],
          ["NimbusRoman-Regular.otf", "URWBookman-Light.otf", "LiberationSerif-Regular.ttf", "LiberationMono-Regular.ttf",
           "DejaVuSerif.ttf"])
PANGRAMS = ("The quick brown fox jumps over the lazy dog.", "Pack my box with five dozen liquor jugs.")
OLD_TYPE = (["Hamlet-Cicero12.otf", "Zainer-GoticoAntiqua96G.otf"],
            ["Jessen-Cicero12.otf", "Rusch-GoticoAntiqua100G.otf", "Fust&Schoeffer-Durandus-GoticoAntiqua118G.otf"])
OLD_WORDS = ("in principio erat verbum et verbum erat apud deum hoc erat in principio apud deum omnia per ipsum facta "
             "sunt et sine ipso factum est nihil quod factum est in ipso vita erat et vita erat lux hominum")
HANDS = (["dkg.ttf", "Humor-Sans.ttf", "DancingScript-Regular.otf"],
         ["Breip.ttf", "ComicNeue-Regular.otf", "Z003-MediumItalic.otf", "dkgIt.ttf"])
COMPOSERS = ("J. Harland", "Edmund Locke", "M. A. Verrall", "Thomas Bridewell", "Clara Oakes", "F. Dunmore")


def titled_music_page(sheet, fonts):
    """A piece of music: its title, the composer's name at the right under it, and staves without words."""
    rng = sheet.rng
    sheet.y += sheet.px(rng.uniform(0, 40))
    heading(sheet, sentences(rng, SCRIPTS["latin"][2], 1)[:28].title().rstrip(" .,;"),
            sheet.font(rng.choice([SERIF_BOLD, *fonts]), rng.uniform(18, 30)))
    composer = sheet.font(rng.choice(fonts), rng.uniform(10, 13))
    name = rng.choice(COMPOSERS)
    sheet.draw.text((sheet.right - sheet.draw.textlength(name, font=composer), sheet.y), name, font=composer, fill=0)
    sheet.y += composer.size * 3
    while sheet.y < sheet.bottom - sheet.px(60):
        sheet.y += staff(sheet, sheet.y, rng) * rng.uniform(9, 12)


def statistics_page(sheet, fonts):
    """A table of figures under its title: a header row of words, then rows of figures, few of them with commas."""
    rng = sheet.rng
    words = SCRIPTS["latin"][2].split()
    heading(sheet, " ".join(rng.choice(words) for _ in range(rng.randint(3, 6))).title(),
            sheet.font(rng.choice([SERIF_BOLD, SANS_BOLD]), rng.uniform(13, 18)), centred=rng.random() < 0.5)
    body = sheet.font(rng.choice(fonts), rng.uniform(8, 11))
    columns = rng.randint(4, 9)
    step = (sheet.right - sheet.margin) // (columns + 1)
    sheet.y += body.size
    for column in range(columns):
        label = rng.choice(words).capitalize()
        sheet.draw.text((sheet.margin + step * (column + 2) - sheet.draw.textlength(label, font=body), sheet.y), label,
                        font=body, fill=0)
    sheet.y += round(body.size * 1.6)
    sheet.draw.line((sheet.margin, sheet.y, sheet.right, sheet.y), fill=0, width=max(1, sheet.dpi // 150))
    sheet.y += body.size // 2
    decimals, rows = rng.choice((0, 1, 2)), rng.randint(8, 40)
    for _ in range(rows):
        if sheet.y + body.size * 1.3 > sheet.bottom:
            break
        sheet.draw.text((sheet.margin, sheet.y), str(rng.randint(1900, 1999)), font=body, fill=0)
        for column in range(columns):
            value = f"{rng.uniform(0, 10 ** rng.randint(1, 4)):.{decimals}f}"
            x = sheet.margin + step * (column + 2) - sheet.draw.textlength(value, font=body)
            sheet.draw.text((x, sheet.y), value, font=body, fill=0)
        sheet.y += round(body.size * 1.3)


def front_page(sheet, fonts):
    """A newspaper's front page: its name in large type, a headline across the page, and columns under smaller ones."""
    rng = sheet.rng
    words = SCRIPTS["latin"][2]
    heading(sheet, "The " + rng.choice(words.split()).title() + rng.choice([" Herald", " Courier", " Gazette"]),
            sheet.font(rng.choice([BLACKLETTER, SERIF_BOLD]), rng.uniform(40, 60)))
    sheet.draw.line((sheet.margin, sheet.y, sheet.right, sheet.y), fill=0, width=sheet.px(1.5))
    sheet.y += sheet.px(8)
    headline = sheet.font(rng.choice([SERIF_BOLD, SANS_BOLD]), rng.uniform(28, 44))
    for _ in range(rng.randint(1, 2)):
        heading(sheet, sentences(rng, words, 1).upper()[:60], headline)
    top, columns, gap = sheet.y, rng.randint(4, 6), sheet.px(9)
    width = (sheet.right - sheet.margin - gap * (columns - 1)) // columns
    body = sheet.font(rng.choice(fonts), rng.uniform(6, 8))
    for column in range(columns):
        left = sheet.margin + column * (width + gap)
        sheet.y = top
        if column % 3 == 1 and rng.random() < 0.6:
            picture(sheet, left, sheet.y, left + width * 2 + gap, sheet.y + sheet.px(rng.uniform(140, 240)))
            sheet.y += sheet.px(250)
        while sheet.y < sheet.bottom - body.size * 3:
            head = sheet.font(SERIF_BOLD, rng.uniform(11, 18))
            for line in range(rng.randint(1, 3)):
                sheet.draw.text((left, sheet.y), fit(sheet.draw, sentences(rng, words, 1).title(), head, width),
                                font=head, fill=0)
                sheet.y += round(head.size * 1.2)
            justified(sheet, sentences(rng, words, 20), body, left, left + width, rng.randint(6, 30))
            sheet.y += body.size
        if column:
            sheet.draw.line((left - gap // 2, top, left - gap // 2, sheet.bottom), fill=0, width=1)


def tinted(sheet):
    """Old paper: its tint is lost to the threshold, but the darkest of its fibres and flecks are not."""
    rng, image = sheet.rng, sheet.image
    spread, scale = rng.uniform(25, 45), rng.choice((2, 3, 4))
    grain = Image.effect_noise((image.width // scale + 1, image.height // scale + 1), spread)
    cut = 128 - spread * rng.uniform(2.0, 2.6)
    flecks = grain.resize(image.size, Image.BILINEAR).point(lambda level: 0 if level < cut else 255)
    sheet.image = Image.composite(image, flecks, image.point(lambda level: 255 if level < 128 else 0))
    sheet.draw = ImageDraw.Draw(sheet.image)


def old_blackletter_page(sheet, fonts):
    """A page of an old book: a running head, blackletter in one column, a large initial, on tinted paper."""
    rng = sheet.rng
    head = sheet.font(rng.choice(fonts), rng.uniform(10, 13))
    heading(sheet, " ".join(rng.choice(OLD_WORDS.split()) for _ in range(3)).upper(), head)
    body = sheet.font(rng.choice(fonts), rng.uniform(11, 16))
    initial = sheet.font(rng.choice(fonts), body.size * 72 / sheet.dpi * 3.2)
    letter = rng.choice("ABDEFHILMNPST")
    sheet.draw.text((sheet.margin, sheet.y), letter, font=initial, fill=0)
    indent = sheet.margin + round(sheet.draw.textlength(letter, font=initial)) + sheet.px(4)
    text = sentences(rng, OLD_WORDS, 300)
    lines = paragraph(sheet, text, body, indent, sheet.right, lines=3)
    paragraph(sheet, " ".join(text.split()[lines * 8:]), body, sheet.margin, sheet.right)
    tinted(sheet)


def pangram_page(sheet, fonts):
    """One pangram over and over, a line each, as a printer's test page has it."""
    rng = sheet.rng
    font = sheet.font(rng.choice(fonts), rng.choice((9, 10, 11, 12)))
    text = rng.choice(PANGRAMS)
    while sheet.y + font.size * 1.3 < sheet.bottom:
        sheet.draw.text((sheet.margin, sheet.y), text, font=font, fill=0)
        sheet.y += round(font.size * 1.3)


def handwriting_page(sheet, fonts):
    """Lines of a script font, each word a little up or down and of its own size, the whole page slanted."""
    rng = sheet.rng
    points = rng.uniform(12, 20)
    name, spacing = rng.choice(fonts), sheet.px(points * rng.uniform(1.5, 2.2))
    words = sentences(rng, SCRIPTS["latin"][2], 200).split()
    drift = 0
    while words and sheet.y + spacing < sheet.bottom:
        x, y = sheet.margin + sheet.px(rng.uniform(0, 20)), sheet.y
        while words:
            font = sheet.font(name, points * rng.uniform(0.85, 1.15))
            width = sheet.draw.textlength(words[0], font=font)
            if x + width > sheet.right:
                break
            sheet.draw.text((x, y + rng.uniform(-0.15, 0.15) * font.size), words.pop(0), font=font, fill=0)
            x += width + font.size * rng.uniform(0.3, 0.7)
            y += font.size * rng.uniform(-0.04, 0.04)
        drift += rng.uniform(-0.2, 0.2)
        sheet.y += round(spacing * (1 + drift * 0.1))
    slant = rng.uniform(-0.25, 0.1)
    sheet.image = sheet.image.transform(sheet.image.size, Image.AFFINE, (1, slant, -slant * sheet.image.height / 2, 0, 1, 0),
                                        Image.BICUBIC, fillcolor=255)
    sheet.draw = ImageDraw.Draw(sheet.image)


def spoil(sheet):
    """Skew, blur, a copier's threshold, specks and dark edges."""
    rng, dpi, image = sheet.rng, sheet.dpi, sheet.image
    image = image.rotate(rng.uniform(-3, 3), Image.BICUBIC, fillcolor=255)
    image = image.filter(ImageFilter.GaussianBlur(rng.uniform(0.3, 1.2) * dpi / 300))
    threshold = rng.randint(100, 170)
    image = image.point(lambda level: 0 if level < threshold else 255)
    draw = ImageDraw.Draw(image)
    for _ in range(int(image.width * image.height * rng.uniform(0, 2e-4))):
        x, y, r = rng.randrange(image.width), rng.randrange(image.height), rng.uniform(0.5, 2.5) * dpi / 300
        draw.ellipse((x - r, y - r, x + r, y + r), fill=0 if rng.random() < 0.8 else 255)
    for side in rng.sample(range(4), rng.randint(0, 2)):
        depth = rng.uniform(0.05, 0.35) * dpi
        along = image.height if side < 2 else image.width
        points, edge = [], depth
        for at in range(0, along + 8, 8):
            edge = max(2, edge + rng.uniform(-3, 3) * dpi / 300)
            points.append((at, edge))
        band = [(0, 0), *points, (along, 0)]
        if side == 0:
            band = [(d, a) for a, d in band]
        elif side == 1:
            band = [(image.width - d, a) for a, d in band]
        elif side == 2:
            band = [(a, d) for a, d in band]
        else:
            band = [(a, image.height - d) for a, d in band]
        draw.polygon(band, fill=0)
    return image.convert("1", dither=Image.NONE)


KINDS = {
    "prose": lambda sheet, fonts: prose_page(sheet, "latin", fonts),
    **{script: (lambda script: lambda sheet, _: prose_page(sheet, script, SCRIPTS[script][sheet.half]))(script)
       for script in ("arabic", "hebrew", "greek", "cyrillic", "devanagari", "cjk")},
    "tables": table_page,
    "figures": lambda sheet, fonts: table_page(sheet, fonts, prose_between=False),
    "columns": newspaper_page,
    "newspaper": lambda sheet, fonts: newspaper_page(sheet, fonts, photographs=True),
    "music": music_page,
    "staves": lambda sheet, fonts: music_page(sheet, fonts, text=False),
    "lines": few_lines,
    "capitals": capitals_page,
    "dense": dense_columns_page,
    "blackletter": lambda sheet, _: prose_page(sheet, "latin", [BLACKLETTER], points=sheet.rng.uniform(11, 15)),
}
KINDS |= {
    "titled-music": titled_music_page,
    "statistics": statistics_page,
    "front-page": front_page,
    "old-blackletter": lambda sheet, _: old_blackletter_page(sheet, OLD_TYPE[sheet.half]),
    "pangram": lambda sheet, _: pangram_page(sheet, OFFICE[sheet.half]),
    "handwriting": lambda sheet, _: handwriting_page(sheet, HANDS[sheet.half]),
}
DPIS = (150, 200, 300, 400, 600)


def form_page(sheet, fonts):
    """A form: labelled fields on long rules, and boxes whose sides run across most of the row."""
    rng = sheet.rng
    label = sheet.font(rng.choice(fonts), rng.uniform(8, 11))
    rule = max(2, round(sheet.dpi / 300 * rng.uniform(1.5, 3)))  # a copier breaks thinner rules
    heading(sheet, sentences(rng, SCRIPTS["latin"][2], 1)[:36].title(), sheet.font(SANS_BOLD, rng.uniform(14, 20)))
    while sheet.y < sheet.bottom - sheet.px(90):
        if rng.random() < 0.6:
            for _ in range(rng.randint(2, 6)):
                name = rng.choice(SCRIPTS["latin"][2].split()).capitalize() + ":"
                sheet.draw.text((sheet.margin, sheet.y), name, font=label, fill=0)
                start = sheet.margin + sheet.draw.textlength(name, font=label) + label.size
                sheet.y += round(label.size * 1.2)
                sheet.draw.line((start, sheet.y, sheet.right, sheet.y), fill=0, width=rule)
                sheet.y += round(label.size * 1.4)
        else:
            top, rows = sheet.y, rng.randint(2, 5)
            height = round(label.size * rng.uniform(1.8, 3))
            bottom = min(top + rows * height, sheet.bottom)
            sheet.draw.rectangle((sheet.margin, top, sheet.right, bottom), outline=0, width=rule)
            for y in range(top + height, bottom, height):
                sheet.draw.line((sheet.margin, y, sheet.right, y), fill=0, width=rule)
            for x in sorted(rng.sample(range(sheet.margin + 50, sheet.right - 50), rng.randint(0, 3))):
                sheet.draw.line((x, top, x, bottom), fill=0, width=rule)
            for y in range(top, bottom - height + 1, height):
                sheet.draw.text((sheet.margin + label.size // 2, y + label.size // 4),
                                rng.choice(SCRIPTS["latin"][2].split()).capitalize(), font=label, fill=0)
            sheet.y = bottom + label.size * 2


def ruled_table_page(sheet, fonts):
    """A table ruled right across, every row and column between rules, as an account book or a timetable is set."""
    rng = sheet.rng
    body = sheet.font(rng.choice(fonts), rng.uniform(8, 11))
    rule = max(2, round(sheet.dpi / 300 * rng.uniform(1.5, 3)))  # a copier breaks thinner rules
    columns, height = rng.randint(3, 7), round(body.size * rng.uniform(1.4, 2))
    step = (sheet.right - sheet.margin) // columns
    top = sheet.y
    while sheet.y + height < sheet.bottom:
        sheet.draw.line((sheet.margin, sheet.y, sheet.right, sheet.y), fill=0, width=rule)
        for column, value in enumerate(figures(rng, columns)):
            x = sheet.margin + step * (column + 1) - body.size // 2 - sheet.draw.textlength(value, font=body)
            sheet.draw.text((x, sheet.y + (height - body.size) // 2), value, font=body, fill=0)
        sheet.y += height
    sheet.draw.line((sheet.margin, sheet.y, sheet.right, sheet.y), fill=0, width=rule)
    for column in range(columns + 1):
        x = sheet.margin + step * column
        sheet.draw.line((x, top, x, sheet.y), fill=0, width=rule)


# Long rules meet light that changes along them, which paper beside a short stroke never does.
KINDS.update({"forms": form_page, "ruled": ruled_table_page})



# A poor old sheet, in grey: how deep its ink lies against its paper (in shares of the paper's light), how far the
# light falls across and down the page, and what each kind adds. The ink's truth is the clean page, placed as the
# sheet lies in the scan.
def faint_field(rng, size, scale, low, high):
    """A smooth random field between `low` and `high`, changing over about `scale` pixels."""
    rough = np.random.default_rng(rng.randrange(1 << 30)).random(
        (max(2, size[1] // scale + 2), max(2, size[0] // scale + 2)))
    field = np.asarray(Image.fromarray((rough * 255).astype(np.uint8)).resize(size, Image.BICUBIC), float) / 255
    return low + (high - low) * np.clip(field, 0, 1)


def uneven_ink(rng, sheet, faded):
    """How deep the ink lies, pixel by pixel: a pen's pressure and a worn type change it along every stroke, and a
    faded page loses most of it over whole words and lines."""
    size, inch = sheet.image.size, sheet.dpi
    depth = rng.uniform(0.45, 0.8) * faint_field(rng, size, max(2, round(inch * rng.uniform(0.03, 0.1))), 0.6, 1)
    if faded:
        depth = depth * faint_field(rng, size, round(inch * rng.uniform(0.2, 1)), rng.uniform(0.2, 0.4), 1)
    return depth


def back_of_sheet(rng, sheet):
    """What a thin sheet's back holds: a whole other page, written or printed, in its own hand or type."""
    back = Sheet(rng, sheet.dpi)
    back.half = sheet.half
    if rng.random() < 0.5:
        handwriting_page(back, HANDS[sheet.half])
    else:
        prose_page(back, "latin", SCRIPTS["latin"][sheet.half])
    return back.image


def show_through(rng, sheet, strength):
    """The back of a thin sheet, mirrored and blurred by the paper, its lines falling anywhere between the front's,
    a little askew to them; `strength` is how deep its darkest ink lies, in shares of the paper's light."""
    back = back_of_sheet(rng, sheet).transpose(Image.FLIP_LEFT_RIGHT)
    back = back.rotate(rng.uniform(-1.5, 1.5), Image.BICUBIC, fillcolor=255,
                       translate=(rng.uniform(-0.3, 0.3) * sheet.dpi, rng.uniform(-0.5, 0.5) * sheet.dpi))
    back = back.filter(ImageFilter.GaussianBlur(rng.uniform(1.5, 4.5) * sheet.dpi / 300))
    ink = 1 - np.asarray(back, float) / 255
    ink = ink / max(ink.max(), 1e-6) * faint_field(rng, sheet.image.size, sheet.dpi, 0.6, 1)
    return 1 - strength * ink


def textured(rng, sheet, laid):
    """Grain of several scales, the flecks of recycled paper, and the close lines and the chains of laid paper."""
    size, unit = sheet.image.size, sheet.dpi / 300
    noise = np.random.default_rng(rng.randrange(1 << 30))
    paper = np.ones(size[::-1])
    scales = rng.sample(((1, 0.03), (3, 0.04), (8, 0.04), (24, 0.05), (80, 0.05)), rng.randint(2, 4))
    for scale, most in scales:
        step = max(1, round(scale * unit))
        grain = noise.normal(0, 1, (size[1] // step + 1, size[0] // step + 1))
        grain = np.asarray(Image.fromarray(grain.astype(np.float32), "F").resize(size, Image.BICUBIC))
        paper += rng.uniform(0.01, most) * grain
    if rng.random() < 0.5:
        flecks = Image.new("L", size, 0)
        draw = ImageDraw.Draw(flecks)
        for _ in range(int(size[0] * size[1] * rng.uniform(2e-5, 1e-4))):
            x, y, r = rng.randrange(size[0]), rng.randrange(size[1]), rng.uniform(0.5, 2.5) * unit
            draw.ellipse((x - r, y - r * rng.uniform(0.3, 1), x + r, y + r), fill=rng.randint(30, 90))
        paper -= np.asarray(flecks.filter(ImageFilter.GaussianBlur(unit)), float) / 255
    if laid:
        pitch = sheet.dpi / 25 * rng.uniform(0.8, 1.2)
        rows = np.arange(size[1])[:, None] + 3 * np.sin(np.arange(size[0])[None, :] / (sheet.dpi * 0.7))
        paper -= rng.uniform(0.03, 0.08) * np.maximum(0, np.cos(2 * np.pi * rows / pitch)) ** 4
        chains = (np.arange(size[0]) % round(sheet.dpi * rng.uniform(0.8, 1.1)) < max(1, round(2 * unit)))
        paper -= rng.uniform(0.04, 0.1) * chains[None, :]
    return np.clip(paper, 0.4, 1.1)


def inward(sheet, side):
    """How far each pixel lies from one side of the page."""
    height, width = sheet.image.size[::-1]
    y, x = np.ogrid[0:height, 0:width]
    return (x + 0 * y, width - 1 - x + 0 * y, y + 0 * x, height - 1 - y + 0 * x)[side].astype(float)


def book_edge(rng, sheet):
    """A bound book on the glass: its gutter or its edge falls away from the light, darkening smoothly toward the side
    over a band of its own width, into the dark of the page's edge, or the binding, beyond; one side or two."""
    shade = np.ones(sheet.image.size[::-1])
    for side in rng.sample(range(4), 2 if rng.random() < 0.35 else 1):
        width, darkest = rng.uniform(0.4, 2.5) * sheet.dpi, rng.uniform(0.05, 0.4)
        falling = np.clip(1 - inward(sheet, side) / width, 0, 1) ** rng.uniform(1.2, 2.5)
        band = 1 - (1 - darkest) * falling
        if rng.random() < 0.6:
            beyond = rng.uniform(0.02, 0.25) * sheet.dpi + 4 * np.sin(np.arange(band.shape[0 if side < 2 else 1]) / 97.0)
            band = np.where(inward(sheet, side) < (beyond[:, None] if side < 2 else beyond[None, :]),
                            rng.uniform(0.04, 0.15), band)
        shade = np.minimum(shade, band)
    return shade


def shadow(rng, sheet):
    """A sheet that does not lie flat along one side: a soft shadow across a good part of the page."""
    side, width = rng.randrange(4), rng.uniform(0.5, 3) * sheet.dpi
    falling = np.clip(1 - inward(sheet, side) / width, 0, 1)
    return 1 - rng.uniform(0.3, 0.6) * falling * (1.5 - 0.5 * falling)


def on_lid(rng, grey, clean):
    """The sheet lies askew on the glass, a little smaller than the scan, with the dark lid around it: the scan of
    the grey sheet, and the clean page placed as the sheet lies."""
    angle, scale = rng.uniform(-4, 4), rng.uniform(0.85, 0.95)
    width, height = clean.size
    placed = (round(width * rng.uniform(0, 1 - scale)), round(height * rng.uniform(0, 1 - scale)))

    def lay(image, fill):
        ground = Image.new("L", image.size, fill)
        ground.paste(image.resize((round(width * scale), round(height * scale)), Image.BILINEAR), placed)
        return ground.rotate(angle, Image.BICUBIC, fillcolor=fill)

    area = np.asarray(lay(Image.new("L", clean.size, 255), 0).filter(ImageFilter.GaussianBlur(1)), float) / 255
    lid = 255 * rng.uniform(0.03, 0.18) * faint_field(rng, clean.size, 200, 0.8, 1.2)
    laid = np.asarray(lay(Image.fromarray(np.clip(grey, 0, 255).astype(np.uint8)), 0), float)
    return area * laid + (1 - area) * lid, lay(clean, 255)


def stains(rng, sheet):
    """Water marks of ragged outline, darker along their tide lines, and the brown spots of foxing in clusters."""
    size, inch = sheet.image.size, sheet.dpi
    stain = np.ones(size[::-1])
    for _ in range(rng.randint(1, 4)):
        scale = round(inch * rng.uniform(1.5, 3))
        field = Image.fromarray((faint_field(rng, size, scale, 0, 255)).astype(np.uint8))
        field = np.asarray(field.filter(ImageFilter.GaussianBlur(scale / 3)), float) / 255
        field = (field - field.min()) / max(field.max() - field.min(), 1e-6)
        edge = rng.uniform(0.65, 0.8)
        mark = np.clip((field - edge) / 0.03, 0, 1)
        rim = np.exp(-(((field - edge) / 0.012) ** 2))
        stain *= 1 - rng.uniform(0.05, 0.2) * mark - rng.uniform(0.05, 0.2) * rim
    spots = Image.new("L", size, 0)
    draw = ImageDraw.Draw(spots)
    for _ in range(rng.randint(0, 6)):
        x, y = rng.randrange(size[0]), rng.randrange(size[1])
        for _ in range(rng.randint(5, 40)):
            r = rng.uniform(0.01, 0.06) * inch
            at = (x + rng.gauss(0, inch / 3), y + rng.gauss(0, inch / 3))
            draw.ellipse((at[0] - r, at[1] - r, at[0] + r, at[1] + r), fill=rng.randint(40, 130))
    return stain * (1 - np.asarray(spots.filter(ImageFilter.GaussianBlur(inch / 100)), float) / 255)


# Each kind of old sheet: what it does to the paper, from the seed's sheet. Show-through comes in three strengths, the
# strongest nearly as deep as faint ink.
DEGRADED = {
    "show-through": lambda rng, sheet, copy: show_through(rng, sheet, (0.14, 0.24, 0.34)[copy] * rng.uniform(0.8, 1.2)),
    "show-through-textured": lambda rng, sheet, copy: show_through(rng, sheet, (0.12, 0.2, 0.3)[copy]) *
                                                      textured(rng, sheet, copy == 1),
    "textured": lambda rng, sheet, _: textured(rng, sheet, False),
    "laid": lambda rng, sheet, _: textured(rng, sheet, True),
    "faded": lambda rng, sheet, _: 1,
    "stained": lambda rng, sheet, _: stains(rng, sheet),
    "book-edge": lambda rng, sheet, _: book_edge(rng, sheet),
    "shadow": lambda rng, sheet, _: shadow(rng, sheet),
    "lid": lambda rng, sheet, _: 1,
}
DEGRADED_PAGES = {"prose": lambda sheet, fonts: prose_page(sheet, "latin", fonts), "tables": table_page,
                  "lines": few_lines, "music": music_page, "forms": form_page,
                  "letter": lambda sheet, _: handwriting_page(sheet, HANDS[sheet.half])}


def degraded(sheet, kind, copy):
    """The grey scan of the sheet, and its ink as the scan holds it."""
    rng, size, page = sheet.rng, sheet.image.size, sheet.image
    blur = rng.uniform(0.6, 1.2) * sheet.dpi / 300
    ink = 1 - np.asarray(page.filter(ImageFilter.GaussianBlur(blur)), float) / 255
    light = rng.uniform(0.75, 0.95) * faint_field(rng, size, sheet.dpi * 3, rng.uniform(0.75, 0.95), 1)
    paper = light * DEGRADED[kind](rng, sheet, copy)
    grey = 255 * paper * (1 - uneven_ink(rng, sheet, kind == "faded") * ink)
    if kind == "lid":
        grey, page = on_lid(rng, grey, page)
    noise = np.random.default_rng(rng.randrange(1 << 30)).normal(0, rng.uniform(2, 5), grey.shape)
    return Image.fromarray(np.clip(grey + noise, 0, 255).astype(np.uint8)), page


def write_degraded(folder, half):
    """Grey pages, each beside its ink as a 1-bit page of the same name that ends in -ink. Each kind of spoiling
    meets three pages drawn at random, and then a page of each kind that the draw left out."""
    folder.mkdir(parents=True, exist_ok=True)
    for number, kind in enumerate(DEGRADED):
        drawn = []
        for copy in range(len(DEGRADED_PAGES) + 3):
            seed = 5000 + half * 1000 + number * 10 + copy
            rng = random.Random(seed)
            dpi = rng.choice((200, 300))
            sheet = Sheet(rng, dpi)
            sheet.half = half
            # Drawn for every page, so that each seed's later draws, and so its page, stay as they were.
            base = rng.choice(list(DEGRADED_PAGES))
            if copy >= 3:
                left_out = [name for name in DEGRADED_PAGES if name not in drawn]
                if not left_out:
                    break
                base = left_out[0]
            drawn.append(base)
            DEGRADED_PAGES[base](sheet, SCRIPTS["latin"][half])
            grey, ink = degraded(sheet, kind, copy % 3)
            name = f"{kind}-{base}-{dpi}-{seed}"
            grey.save(folder / f"{name}.png", optimize=True)
            ink.convert("1", dither=Image.NONE).save(folder / f"{name}-ink.png", optimize=True)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for half, name in enumerate(("tune", "held")):
        folder = Path(sys.argv[1]) / name
        folder.mkdir(parents=True, exist_ok=True)
        for kind, make in KINDS.items():
            for copy in range(2):
                seed = half * 1000 + list(KINDS).index(kind) * 10 + copy
                rng = random.Random(seed)
                dpi = rng.choice({"columns": (200, 300), "dense": (150, 200, 300), "front-page": (150, 200),
                                  "pangram": (300,)}.get(kind, DPIS))
                sheet = Sheet(rng, dpi, *({"columns": (6, 8), "dense": (5, 6)}.get(kind, (8.5, 11))))
                sheet.half = half
                make(sheet, SCRIPTS["latin"][half])
                spoil(sheet).save(folder / f"{kind}-{dpi}-{seed}.png", optimize=True)
        write_degraded(Path(sys.argv[1]) / f"{name}-grey", half)


main()
