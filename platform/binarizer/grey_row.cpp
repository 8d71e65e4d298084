// Everything that touches single pixels. The rows below are not known yet, so smoothing looks sideways and up only,
// and so does sharpening, which can undo some of the blur along the row because the whole row is at hand.
#include "grey_row.h"

#include <algorithm>
#include <array>
#include <climits>
#include <tuple>
#include <utility>

#include "win/dib.h"

namespace snqlib {
namespace {

// The noise is read from the calmest cells, which are bare paper even in the midst of a line of text.
constexpr size_t kCalmShare = 8;
// What the differences between neighbours add up to in such a cell, for a standard deviation of 1.
constexpr float kCalmRoughness = 12.5f;
// A row that is rougher than this everywhere has no bare paper: it is all ink.
constexpr float kMostNoise = 14;
constexpr float kNoiseLearning = 0.25f;

// Sharpening leaves alone a pixel that lies within this many standard deviations of the noise of the mean of its
// neighbours, as the middle of a straight edge does, so that it adds no noise where pixels lie closest to their
// threshold.
constexpr float kSharpeningNoise = 1;

// How far a row's pixels are repeated beyond its ends, for the neighbours of its first and last pixels.
constexpr size_t kEdge = 2;

__m128i Inverse(__m128i levels) { return ~levels; }

// The halving instruction rounds up; every other use rounds down to make up for it.
__m128i MeanDown(__m128i a, __m128i b) { return Inverse(_mm_avg_epu8(Inverse(a), Inverse(b))); }

// All ones where a level is at least the other.
__m128i IsAtLeast(__m128i levels, __m128i least) { return _mm_cmpeq_epi8(_mm_max_epu8(levels, least), levels); }
__m128i IsAtLeast(__m128i levels, uint8_t least) { return IsAtLeast(levels, _mm_set1_epi8(static_cast<char>(least))); }

__m128i SmoothSideways(const uint8_t* pixels) {
  return MeanDown(Load(pixels), _mm_avg_epu8(Load(pixels - 1), Load(pixels + 1)));
}

__m128i Halved(__m128i levels) { return _mm_and_si128(_mm_srli_epi16(levels, 1), _mm_set1_epi8(INT8_MAX)); }

// The pixels beside a hairline lie about half as deep as the hairline, and the last pixel of a heavy stroke's edge
// about three quarters as deep as the one within: a pixel less than nine sixteenths as deep as its darkest neighbour
// is the shoulder of a thin stroke.
__m128i ShoulderDepth(__m128i deepestNeighbour) {
  const __m128i half = Halved(deepestNeighbour);
  return _mm_adds_epu8(half, Halved(Halved(Halved(half))));
}

// Each pixel moves away from the mean of its neighbours in the row by half of how far it lies from it beyond the
// noise, which narrows the blur of a stroke's edge and deepens a thin stroke or a narrow gap.
__m128i Sharpened(const uint8_t* pixels, uint8_t noise) {
  const __m128i levels = Load(pixels), neighbours = MeanDown(Load(pixels - 1), Load(pixels + 1));
  const __m128i calm = _mm_set1_epi8(static_cast<char>(noise));
  const __m128i lighter = Halved(_mm_subs_epu8(_mm_subs_epu8(levels, neighbours), calm));
  const __m128i darker = Halved(_mm_subs_epu8(_mm_subs_epu8(neighbours, levels), calm));
  return _mm_subs_epu8(_mm_adds_epu8(levels, lighter), darker);
}

// The darkest level is found as the brightest of the inverse, so that both searches share a register.
std::pair<uint8_t, uint8_t> BrightestAndDarkest(__m128i levels) {
  __m128i pairs = _mm_max_epu8(_mm_unpacklo_epi8(levels, Inverse(levels)), _mm_unpackhi_epi8(levels, Inverse(levels)));
  pairs = _mm_max_epu8(pairs, _mm_srli_si128(pairs, sizeof(uint64_t)));
  pairs = _mm_max_epu8(pairs, _mm_srli_si128(pairs, sizeof(uint32_t)));
  pairs = _mm_max_epu8(pairs, _mm_srli_si128(pairs, sizeof(uint16_t)));
  const unsigned both = _mm_cvtsi128_si32(pairs);
  return {both, ~both >> CHAR_BIT};
}

uint8_t LeastOf(__m128i levels) {
  levels = _mm_min_epu8(levels, _mm_srli_si128(levels, sizeof(uint64_t)));
  levels = _mm_min_epu8(levels, _mm_srli_si128(levels, sizeof(uint32_t)));
  levels = _mm_min_epu8(levels, _mm_srli_si128(levels, sizeof(uint16_t)));
  levels = _mm_min_epu8(levels, _mm_srli_si128(levels, sizeof(uint8_t)));
  return static_cast<uint8_t>(_mm_cvtsi128_si32(levels));
}

uint8_t MostOf(__m128i levels) { return static_cast<uint8_t>(~LeastOf(Inverse(levels))); }

__m128i Difference(__m128i a, __m128i b) { return _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a)); }

int SumOfDifferences(__m128i a, __m128i b) {
  const __m128i halves = _mm_sad_epu8(a, b);
  return _mm_cvtsi128_si32(_mm_add_epi32(halves, _mm_unpackhi_epi64(halves, halves)));
}

}  // namespace

GreyRow::GreyRow(size_t width)
    : m_width(width),
      m_cells((width + kCellPixels - 1) / kCellPixels),
      m_pixels(m_cells * kCellPixels + 2 * kEdge),
      m_above(m_pixels.size()),
      m_smooth(m_pixels.size()),
      m_smoothAbove(m_pixels.size()),
      m_smoothAbove2(m_pixels.size()),
      m_darkest(m_cells),
      m_steepest(m_cells) {}

void GreyRow::Take(const uint8_t* pixels, Profile& brightest, Profile& darkest) {
  const bool isFirstRow = !std::exchange(m_hasRows, true);
  m_pixels.swap(m_above);
  std::fill_n(m_pixels.begin(), kEdge, pixels[0]);
  std::fill(std::copy_n(pixels, m_width, m_pixels.begin() + kEdge), m_pixels.end(), pixels[m_width - 1]);
  if (isFirstRow) m_above = m_pixels;

  const uint8_t* row = &m_pixels[kEdge];
  const uint8_t* above = &m_above[kEdge];
  m_smoothAbove2.swap(m_smoothAbove);
  m_smooth.swap(m_smoothAbove);
  uint8_t* smoothRow = &m_smooth[kEdge];
  const std::span<uint8_t> highs = brightest.Levels(), lows = darkest.Levels();
  for (size_t cell = 0; cell < highs.size(); ++cell) {
    const size_t x = cell * kCellPixels;
    const __m128i sideways = SmoothSideways(row + x);
    const __m128i smooth = MeanDown(sideways, _mm_avg_epu8(sideways, Load(above + x)));
    Store(smoothRow + x, smooth);
    std::tie(highs[cell], lows[cell]) = BrightestAndDarkest(smooth);
    m_darkest[cell] = LeastOf(_mm_min_epu8(smooth, Load(row + x)));
  }
  std::fill_n(m_smooth.begin(), kEdge, smoothRow[0]);
  std::fill(m_smooth.begin() + kEdge + m_width, m_smooth.end(), smoothRow[m_width - 1]);
  if (isFirstRow) m_smoothAbove = m_smoothAbove2 = m_smooth;
  const uint8_t* smoothAbove = &m_smoothAbove2[kEdge];
  for (size_t cell = 0; cell < m_cells; ++cell) {
    const size_t x = cell * kCellPixels;
    const __m128i across = Difference(Load(smoothRow + x - 1), Load(smoothRow + x + 1));
    // Down the page only where a mark begins: below the bottom edge of a rule, the pixels fall from its ink, however
    // softly the blurred marks that lie there fall from their paper.
    const __m128i down = _mm_subs_epu8(Load(smoothAbove + x), Load(smoothRow + x));
    m_steepest[cell] = MostOf(_mm_max_epu8(across, down));
  }
  MeasureNoise(isFirstRow);
  m_sharpeningNoise = static_cast<uint8_t>(std::min<float>(m_noise * kSharpeningNoise, kWhite));
}

void GreyRow::MeasureNoise(bool isFirstRow) {
  std::array<uint16_t, kWhite + 1> cellsByRoughness{};
  const uint8_t* row = &m_pixels[kEdge];
  const uint8_t* above = &m_above[kEdge];
  for (size_t x = 0; x < m_width; x += kCellPixels) {
    const __m128i pixels = Load(row + x);
    int roughness = SumOfDifferences(pixels, Load(row + x - 1));
    if (!isFirstRow) roughness = std::min(roughness, SumOfDifferences(pixels, Load(above + x)));
    ++cellsByRoughness[std::min(roughness, kWhite)];
  }
  int calm = 0;
  for (size_t seen = cellsByRoughness[0]; seen <= m_cells / kCalmShare;) seen += cellsByRoughness[++calm];
  m_noise += (std::min(calm / kCalmRoughness, kMostNoise) - m_noise) * (isFirstRow ? 1 : kNoiseLearning);
}

uint16_t GreyRow::Cut(size_t cell, Filter filter, const Cutoff& cutoff) const {
  const size_t x = cell * kCellPixels;
  const uint8_t* pixels = &m_pixels[kEdge + x];
  const __m128i levels = filter == Filter::Smooth ? Load(&m_smooth[kEdge + x]) : Sharpened(pixels, m_sharpeningNoise);
  const __m128i plain = Load(pixels);
  const __m128i outer = MeanDown(Load(pixels - kEdge), Load(pixels + kEdge));
  const __m128i nearer = _mm_min_epu8(Load(pixels - 1), Load(pixels + 1));
  const __m128i farther = _mm_max_epu8(Load(pixels - 1), Load(pixels + 1));
  const __m128i isLowest = IsAtLeast(nearer, plain);
  // A stroke goes on from the row above, where noise seldom does.
  const uint8_t* above = &m_above[kEdge + x];
  const __m128i aboveDarkest = _mm_min_epu8(Load(above), _mm_min_epu8(Load(above - 1), Load(above + 1)));
  const __m128i isFaint = _mm_or_si128(IsAtLeast(plain, cutoff.faintest), IsAtLeast(aboveDarkest, cutoff.faintest));
  const __m128i valley =
      _mm_andnot_si128(isFaint, _mm_and_si128(isLowest, IsAtLeast(_mm_subs_epu8(outer, plain), cutoff.valleyDepth)));
  const __m128i gap =
      _mm_and_si128(IsAtLeast(plain, farther), IsAtLeast(_mm_subs_epu8(plain, outer), cutoff.gapHeight));

  const __m128i paper = _mm_set1_epi8(static_cast<char>(cutoff.paper));
  const __m128i halfDepth = Halved(_mm_subs_epu8(paper, plain));
  const __m128i isFresh = ~IsAtLeast(_mm_subs_epu8(paper, Load(above)), halfDepth);
  const __m128i fringe = _mm_and_si128(isFresh, IsAtLeast(plain, cutoff.freshThreshold));

  // The row also darkens across the narrow gap between two strokes that begin on bare paper, and below the counter of
  // a letter where its bowl closes: a gap is no rule.
  const __m128i brightestBeside = _mm_max_epu8(plain, farther);
  const __m128i isRule = ~_mm_or_si128(
      _mm_or_si128(IsAtLeast(brightestBeside, cutoff.ruleThreshold), IsAtLeast(aboveDarkest, cutoff.ruleAbove)),
      _mm_or_si128(IsAtLeast(brightestBeside, aboveDarkest), gap));

  // Where a neighbour lies well above the paper, as in the gaps of a fine grating taken for tinted paper, the depths
  // are measured from too dark a level to tell a shoulder.
  const __m128i deepestBeside = _mm_subs_epu8(paper, _mm_min_epu8(nearer, aboveDarkest));
  const __m128i faintestDepth = _mm_subs_epu8(paper, _mm_set1_epi8(static_cast<char>(cutoff.faintest)));
  const __m128i brightestPaper = _mm_adds_epu8(paper, Halved(faintestDepth));
  const __m128i isShoulder = cutoff.isBroad
                                 ? _mm_setzero_si128()
                                 : ~_mm_or_si128(IsAtLeast(_mm_subs_epu8(paper, plain), ShoulderDepth(deepestBeside)),
                                                 IsAtLeast(farther, brightestPaper));

  const __m128i isPaper =
      _mm_or_si128(_mm_andnot_si128(valley, _mm_or_si128(isShoulder, IsAtLeast(levels, cutoff.threshold))),
                   _mm_or_si128(fringe, gap));
  const unsigned white = _mm_movemask_epi8(_mm_andnot_si128(isRule, isPaper));
  // SSE2 gathers the first pixel into the lowest bit, and the result wants it in the highest.
  return win::kReversedBits[white & UINT8_MAX] | win::kReversedBits[white >> CHAR_BIT] << CHAR_BIT;
}

}  // namespace snqlib
