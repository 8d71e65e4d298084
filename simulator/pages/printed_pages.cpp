// The originals that are made to be read: prose set in a real font by GDI, a grey ramp and a computed landscape.
// Everything is laid out in inches, so a page looks the same at any resolution.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string_view>

#include "simulator/pages/original.h"
#include "win/gdi.h"

namespace sim {
namespace {

// Sets prose with GDI on a white sheet, copies the result into a grey image and, for the sample
// page, paints a landscape and a ramp into that image. Typesetter keeps the free part of the sheet
// and moves its top down with each heading, paragraph or reserved room. Finish must come before
// the painting, since the painters work on the Image and not on the GDI bitmap. The areas they
// fill are those that LeaveRoom returned.
constexpr std::string_view kParagraphs[] = {
    "The harbour lies behind a low hill, and the boats that fish the outer bank come home to it before the light "
    "has quite left the water. Their keepers know the channel by the colour of the sand, and they hold to the left "
    "of the old beacon until the church tower stands between the two tall pines.",
    "In the morning the catch is weighed on the quay and written into a ledger that has been kept, without the loss "
    "of a single page, for a hundred and forty years. It tells of good seasons and thin ones, of the winter when the "
    "bay froze, and of the day the first engine was heard beyond the headland.",
    "Visitors often ask why the books are still filled by hand. The clerk answers that paper is patient: it waits in "
    "a dry cupboard until somebody wants it, and then it says just what it said before. Lately she has begun to "
    "scan the oldest volumes, a few sheets each afternoon, so that the school can borrow them too.",
};

constexpr double kHeadingPoints = 22;
constexpr double kBodyPoints = 11;
constexpr double kPointsPerInch = 72;
constexpr double kMarginShare = 0.09;  // of the sheet's width
constexpr double kGapInches = 0.14;

// A white sheet that is filled from the top down.
class Typesetter {
 public:
  Typesetter(PaperSize size, int dpi);

  void Heading(int page) { Write("The Harbour Ledger, page " + std::to_string(page), kHeadingPoints, FW_BOLD); }
  // The index wraps round, so a caller can count on without end and the paragraphs repeat.
  bool Paragraph(size_t index) { return Write(kParagraphs[index % std::size(kParagraphs)], kBodyPoints, FW_NORMAL); }
  Area LeaveRoom(double inches);
  Image Finish() const;

 private:
  bool Write(std::string_view text, double points, int weight);
  int Pixels(double inches) const { return std::lround(inches * m_dpi); }

  int m_dpi;
  int m_width;
  int m_height;
  // What is still free within the margins; only its top moves.
  RECT m_free;
  // Points into the memory of m_bitmap, which owns it, so it is valid just as long as the bitmap
  // is.
  RGBQUAD* m_pixels = nullptr;
  win::Bitmap m_bitmap;
  // Declared after the bitmap and therefore destroyed before it: GDI does not delete a bitmap that
  // is still selected into a context.
  win::MemoryDc m_context{CreateCompatibleDC(nullptr)};
};

Typesetter::Typesetter(PaperSize size, int dpi)
    : m_dpi(dpi), m_width(Pixels(size.width)), m_height(Pixels(size.height)) {
  const int margin = Pixels(size.width * kMarginShare);
  m_free = {margin, margin, m_width - margin, m_height - margin};

  // GDI smooths letters only in a bitmap without a palette.
  BITMAPINFO info{};
  // The negative height puts the top row first, and rows of 32-bit pixels need no padding, so
  // Finish can find row y at y * m_width.
  info.bmiHeader = {sizeof info.bmiHeader, m_width, -m_height, 1, sizeof(RGBQUAD) * 8, BI_RGB, 0, 0, 0, 0, 0};
  m_bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pixels), nullptr, 0));
  if (!m_bitmap || !m_context) throw std::runtime_error("no memory to set a page");
  SelectObject(m_context.Get(), m_bitmap.Get());
  PatBlt(m_context.Get(), 0, 0, m_width, m_height, WHITENESS);
  SetBkMode(m_context.Get(), TRANSPARENT);
}

// Sets whole lines only, and tells whether there is room left.
bool Typesetter::Write(std::string_view text, double points, int weight) {
  // A negative height asks for the size of the letters without the internal leading, which is how
  // point sizes are meant. At 300 dpi, 11 points are 46 pixels.
  const win::Font font(CreateFontA(-Pixels(points / kPointsPerInch), 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                   OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, FF_SWISS, "Tahoma"));
  const win::Selection selection(m_context.Get(), font.Get());
  RECT box = m_free;
  // DT_EDITCONTROL leaves out a last line that would show only in part. The length is passed
  // because a string_view need not end in a zero.
  const int height = DrawTextA(m_context.Get(), text.data(), text.size(), &box, DT_WORDBREAK | DT_EDITCONTROL);
  m_free.top += height + Pixels(kGapInches);
  // True only while about two more lines of this size would fit, so Text stops before a paragraph
  // is squeezed into a sliver.
  return height > 0 && m_free.top + 2 * Pixels(points / kPointsPerInch) < m_free.bottom;
}

// The height is not checked against the free part, so callers must ask for what fits: the painters
// write to these rows without clipping.
Area Typesetter::LeaveRoom(double inches) {
  const Area room{m_free.left, m_free.top, m_free.right - m_free.left, Pixels(inches)};
  m_free.top += Pixels(inches + kGapInches);
  return room;
}

Image Typesetter::Finish() const {
  // GDI may still hold drawing calls in a batch; they must be carried out before the pixels are
  // read directly.
  GdiFlush();
  Image image(m_width, m_height);
  for (int y = 0; y < m_height; ++y) {
    // The letters are black on white with grey edges, so one channel holds the whole grey.
    std::ranges::transform(std::span(m_pixels + y * m_width, m_width), image.Row(y).data(), &RGBQUAD::rgbGreen);
  }
  return image;
}

// A smooth ramp above one of sixteen steps.
void PaintRamp(Image& image, Area area) {
  constexpr int kSteps = 16;
  for (int y = 0; y < area.height; ++y) {
    uint8_t* row = image.Row(area.top + y).data() + area.left;
    const int levels = y < area.height / 2 ? kWhite + 1 : kSteps;
    // The division comes before the scaling to make the steps. In a ramp 1600 wide, x = 850 gives
    // level 136 of 256 above and level 8 of 16 below, and both come out as grey 136.
    for (int x = 0; x < area.width; ++x) row[x] = x * levels / area.width * kWhite / (levels - 1);
  }
}

// The line of a range of hills: heights are shares of the horizon's distance from the top, waves count across.
struct Ridge {
  double height;
  double swell;
  double waves;
  double phase;
  int grey;

  // Waves of 1, 2.3 and 5.9 times the base rate do not fall into step, so the outline does not
  // look periodic. The result is measured downwards: a smaller value is a higher hill.
  double At(double across) const {
    const double angle = across * waves * 2 * std::numbers::pi + phase;
    return height + swell * (std::sin(angle) + std::sin(angle * 2.3) / 2 + std::sin(angle * 5.9) / 7);
  }
};

// From the farthest to the nearest, each darker than the one before. The order matters, since each
// ridge is painted over those behind it. The swells are small enough to keep every crest inside
// the picture: the first reaches up to 0.55 - 0.10 * 1.65 at most, about 0.38.
constexpr Ridge kRidges[] = {{0.55, 0.10, 1.3, 0.8, 150}, {0.70, 0.08, 1.7, 2.9, 100}, {0.87, 0.06, 0.9, 5.0, 45}};

// Sky, sun and hills down to the horizon.
void PaintShore(Image& image, Area area) {
  constexpr int kZenith = 135, kHaze = 235, kValleyMist = 45;
  const int sunX = area.width * 3 / 4, sunY = area.height / 4, sunRadius = area.height / 8;
  for (int x = 0; x < area.width; ++x) {
    uint8_t* column = image.Row(area.top).data() + area.left + x;
    const auto paint = [&](int y, int grey) { column[y * image.Width()] = grey; };
    for (int y = 0; y < area.height; ++y) {
      const bool inSun = (x - sunX) * (x - sunX) + (y - sunY) * (y - sunY) < sunRadius * sunRadius;
      // The sky brightens from 135 at the top towards 235 at the horizon.
      paint(y, inSun ? kWhite : kZenith + (kHaze - kZenith) * y / area.height);
    }
    for (const Ridge& ridge : kRidges) {
      const int crest = std::lround(ridge.At(double(x) / area.width) * area.height);
      // Fills from the crest to the horizon and lightens on the way down, like mist in the valley.
      // Even the first ridge stays below 255, so the grey does not wrap.
      for (int y = crest; y < area.height; ++y) paint(y, ridge.grey + 2 * kValleyMist * (y - crest) / area.height);
    }
  }
}

// The shore, and below it its darker reflection in rippled water.
void PaintLandscape(Image& image, Area area) {
  constexpr double kRipples = 90, kRippleWidth = 0.012;
  const int horizon = area.height * 2 / 3;
  // The shore has to be complete first, because the water below is computed from its pixels.
  PaintShore(image, {area.left, area.top, area.width, horizon});
  for (int y = horizon; y < area.height; ++y) {
    const double nearness = double(y - horizon) / (area.height - horizon);
    // The square root crowds the ripples together near the horizon, and the factor nearness lets
    // their sideways shift grow from nothing to 1.2 percent of the width.
    const int shift = std::lround(std::sin(std::sqrt(nearness) * kRipples) * nearness * kRippleWidth * area.width);
    // Mirrors the shore at the horizon: nearness 0 reads the row just above it, and values near 1
    // read the top of the sky. The water has half the shore's height, so the reflection is
    // compressed to fit.
    const uint8_t* shore = image.Row(area.top + horizon - 1 - int(nearness * (horizon - 1))).data() + area.left;
    uint8_t* water = image.Row(area.top + y).data() + area.left;
    // Clamping repeats the edge pixel where the shift would leave the picture. Three quarters of
    // the grey makes the water darker: 200 becomes 150.
    for (int x = 0; x < area.width; ++x) water[x] = shore[std::clamp(x + shift, 0, area.width - 1)] * 3 / 4;
  }
}

}  // namespace

Original Original::Text(int page, PaperSize size, int dpi) {
  Typesetter sheet(size, dpi);
  sheet.Heading(page);
  // Starting at the page number lets consecutive pages open with different paragraphs. The loop
  // ends when Paragraph reports that the room has run out.
  for (size_t paragraph = page; sheet.Paragraph(paragraph);) ++paragraph;
  return FromImage(sheet.Finish(), dpi);
}

Original Original::Sample(int page, int dpi) {
  constexpr double kPictureInches = 5.2, kRampInches = 0.8;
  Typesetter sheet(kLetter, dpi);
  sheet.Heading(page);
  sheet.Paragraph(0);
  const Area picture = sheet.LeaveRoom(kPictureInches);
  for (size_t paragraph = 1; paragraph < std::size(kParagraphs); ++paragraph) sheet.Paragraph(paragraph);
  const Area ramp = sheet.LeaveRoom(kRampInches);

  Image image = sheet.Finish();
  PaintLandscape(image, picture);
  PaintRamp(image, ramp);
  return FromImage(image, dpi);
}

}  // namespace sim
