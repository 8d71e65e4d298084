// The edge of a blurred stroke lies halfway between its paper and its ink, so that is where the threshold goes. The
// ink is the darkest seen nearby in the last few rows; where there is none, or too little to tell from the noise,
// the threshold keeps a safe distance from the paper instead. How deep the ink of the rows above lay anywhere in the
// row, as a share of its paper, tells the fringe of a stroke that begins on bare paper from faint ink.
#include "binarizer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace snqlib {
namespace {

constexpr size_t kInkReach = 5;  // cells

// Between the lines of the text the ink nearby is soon forgotten, and there the writing on the back of a thin sheet,
// blurred by the paper, shows on its own. It lies shallower than the front's ink that was seen a few lines above or
// beside it: what lies less deep than this share of that ink's depth, itself kept as a share of its paper so that it
// holds under a shadow, is not ink. That ink is forgotten by this share, in 256ths, with each row, slowly enough to
// span several lines, and is looked for this many cells away. Rows after rows of only faint ink are faint print, or
// a new page: there it is halved with each row.
constexpr int kLastingShare = 100, kLastingFading = 2;
constexpr size_t kLastingReach = 6;

constexpr uint16_t kAllPaper = UINT16_MAX;

// How deep the page's own ink lies is read from the deepest few of the inked cells of a row, away from any solid area,
// where there are at least this many of them. It is the deepest so read in the job so far, and is not forgotten: the
// back of a thin sheet is told by lying far shallower than it, below the last line of the front as well.
constexpr size_t kLeastTextCells = 8;

// The brightest pixel of a cell is this many standard deviations above the paper's mean.
constexpr float kBrightestNoise = 0.8f;

// Ink this deep below its paper, in 256ths of it, is a broad stroke, whose darkest pixel lies about a standard
// deviation of the noise below the ink around it: the ink is taken to lie that much higher. The darkest pixel of a
// thin stroke, which never reaches that deep, is the stroke itself.
constexpr int kBroadInkShare = 166;

// Unsmoothed pixels keep finer detail, but their noise needs this much more room below the threshold that the ink
// and the faintest ink ask for. The room kept for the paper's grain or for the back of the sheet is not room for noise:
// there sharpening would only raise the grain.
constexpr float kPlainMargin = 1.6f;

// A thin stroke is kept where it lies this share of the ink's depth, in 256ths, below its neighbours, and the narrow
// gap between two strokes where it lies this share above them.
constexpr int kValleyShare = 96, kGapShare = 64;

// Blurred, a stroke that begins on bare paper darkens the row above it to about three tenths of its ink's depth, under
// a row that is nearly paper, and its own first row to about seven tenths. So a pixel whose row above lies less than
// half as deep is ink only where it reaches this share of the depth of the ink lately seen, in 256ths.
constexpr int kFreshShare = 115;
// That depth is forgotten by these shares, in 256ths, with each row: slowly, to span the gap between lines of text,
// and quickly while the rows hold fainter ink.
constexpr int kInkShareFading = 3, kFaintRowFading = 64;
// Far below the last text it is forgotten, and the row above a rule of a sparse form, darkened right along the row,
// looks like faint ink of its own. Where the row leaves no bare paper in a cell and in the cells beside it, the depth
// is taken to be at least this share, in 256ths, of the page's ink: a rule's blurred top is judged as the fringe of
// ink that deep, while the tops of faint print, which leave paper between its letters, are not.
constexpr int kRuleTopShare = 160;

// A rule one pixel thin across the row reaches about four tenths of the ink's depth, under a row of a quarter: the
// shares, in 256ths, that the pixel and the row above must reach.
constexpr int kRuleShare = 92, kRuleAboveShare = 38;

// Textured, laid or recycled paper darkens every cell a little below its brightest pixel, most of all where no ink is
// near to judge it by. The middle cell of a row of such paper lies as deep as its grain, and the middle of the last
// rows' middles spans the close lines of laid paper as well as the rows of bare paper between lines of text: no ink
// lies less than this many times as deep, as a share of its paper. A row whose middle cell lies deeper than this
// share of its paper, in 256ths, is full of ink, which tells nothing of the grain.
constexpr int kGrainTimes = 3;
constexpr int kDeepestGrain = 26;

// What is faint in a row that also has strong ink is most likely the back of the sheet showing through: at most a
// third as deep as that ink. The depth that it asks of ink stays between a half of the faintest's and the faintest's
// own: writing from the back, blurred by the sheet, often lies deeper than three quarters of it.
int FaintestDepth(int strongestInk, const Parameters& parameters) {
  return std::clamp(strongestInk / 3, parameters.faintestInk / 2, parameters.faintestInk);
}

// The writing on the back of a thin sheet comes through blurred by the paper, so that its edges fall far more gently
// than any print's: a mark whose edges, over the last few rows and a cell to either side, fall less steeply across two
// pixels than this share of its depth, in 256ths, is the back, where it lies no deeper than this share of its paper.
// The broad strokes of a soft scan, a note's head or a bold title, still fall by more than three tenths of their
// depth there. Both are remembered from row to row, fading by this share, in 256ths, so that a sharp rule soon stops
// vouching for the blurred marks below it.
constexpr int kSharpShare = 80, kDeepestBack = 115, kMarkFading = 40;
constexpr size_t kMarkReach = 1;
// Where the mark remembered in a cell lies more than this many times as deep as the one at hand, they are two marks.
constexpr int kOtherMarkTimes = 2;
// The noise alone makes the steepest change in a cell of bare paper about this many of its standard deviations, which
// would make a faint back on noisy paper look as sharp as print: that much of the steepness is the noise's.
constexpr float kNoiseSteepness = 2;
// A back blurred less still falls more gently than most print, by less than this share of its depth, and where it lies
// less than a half as deep as the page's ink, it is the back too.
constexpr int kSoftShare = 150, kBackUnderPageInk = 2;

// Keeps the greater of what is remembered, faded by `fading` in 256ths, and the share of the row at hand, and gives
// back the share to use.
uint8_t Remember(int& remembered, int share, bool isNewPaper, int fading) {
  const int before = isNewPaper ? 0 : remembered;
  remembered = std::max(before - before * fading / kLevelUnit, share * kLevelUnit);
  return static_cast<uint8_t>(std::clamp(remembered / kLevelUnit, 0, kWhite));
}

}  // namespace

Binarizer::Binarizer(size_t width)
    : m_row(width),
      m_paperTracker(width),
      m_paper(m_row.Cells()),
      m_ink(m_row.Cells()),
      m_lastingInk(m_row.Cells()),
      m_markDepth(m_row.Cells()),
      m_markSteepness(m_row.Cells()),
      m_brightest(m_row.Cells()),
      m_rememberedInk(m_row.Cells()),
      m_longRememberedInk(m_row.Cells()),
      m_rememberedMarkDepth(m_row.Cells()),
      m_rememberedSteepness(m_row.Cells()) {
  m_inkedShares.reserve(m_row.Cells());
  m_depthShares.reserve(m_row.Cells());
  m_textShares.reserve(m_row.Cells());
}

void Binarizer::NextRow(const uint8_t* grey, std::span<uint8_t> result, const Parameters& parameters) {
  m_row.Take(grey, m_paper, m_ink);
  std::ranges::copy(m_paper.Levels(), m_brightest.begin());
  m_paperTracker.Follow(m_paper, parameters, m_pageInkShare);
  const int rowShare = FollowInk(parameters);
  CutRow(result, parameters);
  LearnInkShare(rowShare);
}

int Binarizer::FollowInk(const Parameters& parameters) {
  const int kept = kLevelUnit - static_cast<int>(parameters.fading * kLevelUnit);
  const std::span<uint8_t> paper = m_paper.Levels(), ink = m_ink.Levels(), lasting = m_lastingInk.Levels();
  const std::span<uint8_t> markDepth = m_markDepth.Levels(), markSteepness = m_markSteepness.Levels();
  const int lastingFading = m_isFaintRun ? kLevelUnit / 2 : kLastingFading;
  m_inkedShares.clear();
  m_depthShares.clear();
  m_textShares.clear();
  for (size_t cell = 0; cell < ink.size(); ++cell) {
    const int depth = paper[cell] - ink[cell];
    m_depthShares.push_back(depth * kLevelUnit / std::max<int>(paper[cell], 1));
    if (depth >= parameters.faintestInk) {
      m_inkedShares.push_back(depth * kLevelUnit / paper[cell]);
      if (IsText(cell, paper[cell], parameters)) m_textShares.push_back(m_inkedShares.back());
    }
    const bool isNewPaper = m_paperTracker.IsNew(cell);
    const int remembered = isNewPaper ? 0 : m_rememberedInk[cell] * kept / kLevelUnit;
    m_rememberedInk[cell] = std::max(remembered, depth * kLevelUnit);
    ink[cell] = m_rememberedInk[cell] / kLevelUnit;
    lasting[cell] = Remember(m_longRememberedInk[cell], m_depthShares.back(), isNewPaper, lastingFading);
    const int steepShare = m_row.Steepest(cell) * kLevelUnit / std::max<int>(paper[cell], 1);
    // Under a mark more than twice as deep, such as a rule, what lies there is another mark, to be judged by itself.
    const bool isOtherMark = m_depthShares.back() * kLevelUnit * kOtherMarkTimes < m_rememberedMarkDepth[cell];
    markDepth[cell] =
        Remember(m_rememberedMarkDepth[cell], m_depthShares.back(), isNewPaper || isOtherMark, kMarkFading);
    markSteepness[cell] = Remember(m_rememberedSteepness[cell], steepShare, isNewPaper || isOtherMark, kMarkFading);
  }
  m_ink.Dilate(kInkReach);
  m_lastingInk.Dilate(kLastingReach);
  m_markDepth.Dilate(kMarkReach);
  m_markSteepness.Dilate(kMarkReach);
  FollowGrain();
  FollowPageInk();

  // The middle of the row's inked cells, for the edges of heavy strokes and the hairlines between them alike.
  if (m_inkedShares.empty()) return 0;
  const auto middle = m_inkedShares.begin() + m_inkedShares.size() / 2;
  std::ranges::nth_element(m_inkedShares, middle);
  return *middle;
}

// Strokes of text leave bare paper in their cell, and lie away from solid areas and from the ends of the row, where
// the edge of the sheet may run.
bool Binarizer::IsText(size_t cell, int paper, const Parameters& parameters) const {
  return cell > 0 && cell + 1 < m_row.Cells() && !m_paperTracker.IsSolid(cell - 1) && !m_paperTracker.IsSolid(cell) &&
         !m_paperTracker.IsSolid(cell + 1) && m_brightest[cell] + parameters.faintestInk >= paper;
}

void Binarizer::FollowPageInk() {
  if (m_textShares.size() < kLeastTextCells) return;
  const auto deep = m_textShares.begin() + m_textShares.size() * 15 / 16;
  std::ranges::nth_element(m_textShares, deep);
  m_pageInkShare = std::max(m_pageInkShare, *deep);
}

void Binarizer::FollowGrain() {
  const auto middle = m_depthShares.begin() + m_depthShares.size() / 2;
  std::ranges::nth_element(m_depthShares, middle);
  if (*middle > kDeepestGrain) return;
  m_rowGrains[m_grainRows++ % kGrainRows] = std::max(*middle, 0);
  std::array<int, kGrainRows> rows = m_rowGrains;
  const auto seen = rows.begin() + std::min(m_grainRows, kGrainRows);
  const auto rowsMiddle = rows.begin() + (seen - rows.begin()) / 2;
  std::nth_element(rows.begin(), rowsMiddle, seen);
  m_grainShare = *rowsMiddle;
}

// Rows after rows whose ink is far fainter than what was remembered are another page, or faint print: either way
// what was remembered soon gives way. The fringes above and below a line of heavy text last a row each.
void Binarizer::LearnInkShare(int rowShare) {
  const bool wasFaint = std::exchange(m_isFaintRow, rowShare > 0 && rowShare < m_inkShare / 2);
  m_isFaintRun = wasFaint && m_isFaintRow;
  const int fading = m_isFaintRun ? kFaintRowFading : kInkShareFading;
  m_inkShare = std::max(rowShare, m_inkShare * (kLevelUnit - fading) / kLevelUnit);
}

bool Binarizer::IsBlurred(size_t cell, int noiseSteepness) {
  const int depth = m_markDepth.Levels()[cell], steepness = m_markSteepness.Levels()[cell];
  if (depth > kDeepestBack) return false;
  const int noise = noiseSteepness / std::max<int>(m_paper.Levels()[cell], 1);
  if ((steepness - noise) * kLevelUnit < depth * kSharpShare) return true;
  return steepness * kLevelUnit < depth * kSoftShare && depth * kBackUnderPageInk < m_pageInkShare;
}

void Binarizer::CutRow(std::span<uint8_t> result, const Parameters& parameters) {
  const float margin = parameters.noiseMargin * m_row.Noise();
  const int rowLeastDepth =
      std::max(FaintestDepth(std::ranges::max(m_ink.Levels()), parameters), static_cast<int>(margin));
  const int plainDepth = static_cast<int>(margin * kPlainMargin);
  const int paperExcess = static_cast<int>(m_row.Noise() * kBrightestNoise);
  const int inkExcess = static_cast<int>(m_row.Noise());
  const int noiseSteepness = static_cast<int>(m_row.Noise() * kNoiseSteepness * kLevelUnit);

  const std::span<uint8_t> paper = m_paper.Levels(), ink = m_ink.Levels();
  for (size_t cell = 0; cell < ink.size(); ++cell) {
    const int deepest = paper[cell] - paperExcess;
    const int leastDepth =
        std::max({rowLeastDepth, paper[cell] * m_grainShare * kGrainTimes / kLevelUnit,
                  paper[cell] * m_lastingInk.Levels()[cell] * kLastingShare / kLevelUnit / kLevelUnit});
    // No pixel lighter than the faintest ink is ink by any rule, and most cells are bare paper.
    if (IsBlurred(cell, noiseSteepness) || m_row.Darkest(cell) >= std::max(deepest - leastDepth, 1)) {
      std::memcpy(&result[cell * sizeof kAllPaper], &kAllPaper, sizeof kAllPaper);
      continue;
    }
    const int lateInk = paper[cell] * m_inkShare / kLevelUnit;
    const auto isDarkenedAcross = [&](size_t at) { return m_brightest[at] + leastDepth / 2 < paper[at]; };
    const bool isRuleTop = isDarkenedAcross(cell) && (cell == 0 || isDarkenedAcross(cell - 1)) &&
                           (cell + 1 == ink.size() || isDarkenedAcross(cell + 1));
    const int freshInk =
        isRuleTop ? std::max(lateInk, paper[cell] * m_pageInkShare * kRuleTopShare / kLevelUnit / kLevelUnit) : lateInk;
    const int knownInk = std::max<int>(ink[cell], lateInk);
    const bool isBroad = ink[cell] * kLevelUnit >= paper[cell] * kBroadInkShare;
    const int inkDepth = (ink[cell] - (isBroad ? inkExcess : 0)) / 2, depth = std::max(leastDepth, inkDepth);
    const Filter filter = std::max(inkDepth, rowLeastDepth) >= plainDepth ? Filter::Sharpened : Filter::Smooth;
    const auto level = [&](int depthBelow) { return static_cast<uint8_t>(std::max(deepest - depthBelow, 1)); };
    const GreyRow::Cutoff cutoff{
        .threshold = level(depth),
        .faintest = static_cast<uint8_t>(std::max(deepest - leastDepth, 0)),
        .valleyDepth = static_cast<uint8_t>(std::clamp(ink[cell] * kValleyShare / kLevelUnit, plainDepth, kWhite)),
        .gapHeight = static_cast<uint8_t>(std::clamp(knownInk * kGapShare / kLevelUnit, plainDepth, kWhite)),
        .paper = static_cast<uint8_t>(std::max(deepest, 0)),
        .freshThreshold = level(std::max(depth, freshInk * kFreshShare / kLevelUnit)),
        .ruleThreshold = level(std::max(leastDepth, knownInk * kRuleShare / kLevelUnit)),
        .ruleAbove = level(std::max(leastDepth / 2, knownInk * kRuleAboveShare / kLevelUnit)),
        .isBroad = isBroad,
    };
    const uint16_t bits = m_row.Cut(cell, filter, cutoff);
    std::memcpy(&result[cell * sizeof bits], &bits, sizeof bits);
  }
  if (const size_t used = Width() % CHAR_BIT) result[Width() / CHAR_BIT] |= UINT8_MAX >> used;
  std::ranges::fill(result.subspan((Width() + CHAR_BIT - 1) / CHAR_BIT), UINT8_MAX);
}

}  // namespace snqlib
