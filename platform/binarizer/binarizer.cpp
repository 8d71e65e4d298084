// The edge of a blurred stroke lies halfway between its paper and its ink, so that is where the threshold goes. The
// ink is the darkest seen nearby in the last few rows; where there is none, or too little to tell from the noise,
// the threshold keeps a safe distance from the paper instead.
#include "binarizer.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace snqlib {
namespace {

constexpr size_t kInkReach = 5;  // cells

// The brightest pixel of a cell is this many standard deviations above the paper's mean.
constexpr float kBrightestNoise = 0.8f;

// Unsmoothed pixels keep finer detail, but their noise needs this much more room.
constexpr float kPlainMargin = 1.6f;

// A thin stroke is kept where it lies this share of the ink's depth, in 256ths, below its neighbours.
constexpr int kValleyShare = 96;

// What is faint in a row that also has strong ink is most likely the back of the sheet showing through: at most a
// third as deep as that ink. The depth that it asks of ink stays between a half and three quarters of the faintest's.
int FaintestDepth(int strongestInk, const Parameters& parameters) {
  return std::clamp(strongestInk / 3, parameters.faintestInk / 2, parameters.faintestInk * 3 / 4);
}

}  // namespace

Binarizer::Binarizer(size_t width)
    : m_row(width),
      m_paperTracker(m_row.Cells()),
      m_paper(m_row.Cells()),
      m_ink(m_row.Cells()),
      m_rememberedInk(m_row.Cells()) {}

void Binarizer::NextRow(const uint8_t* grey, std::span<uint8_t> result, const Parameters& parameters) {
  m_row.Take(grey, m_paper, m_ink);
  m_paperTracker.Follow(m_paper, parameters);
  FollowInk(parameters);
  CutRow(result, parameters);
}

void Binarizer::FollowInk(const Parameters& parameters) {
  const int kept = kLevelUnit - static_cast<int>(parameters.fading * kLevelUnit);
  const std::span<uint8_t> paper = m_paper.Levels(), ink = m_ink.Levels();
  for (size_t cell = 0; cell < ink.size(); ++cell) {
    const int remembered = m_paperTracker.IsNew(cell) ? 0 : m_rememberedInk[cell] * kept / kLevelUnit;
    m_rememberedInk[cell] = std::max(remembered, (paper[cell] - ink[cell]) * kLevelUnit);
    ink[cell] = m_rememberedInk[cell] / kLevelUnit;
  }
  m_ink.Dilate(kInkReach);
}

void Binarizer::CutRow(std::span<uint8_t> result, const Parameters& parameters) {
  const float margin = parameters.noiseMargin * m_row.Noise();
  const int leastDepth =
      std::max(FaintestDepth(std::ranges::max(m_ink.Levels()), parameters), static_cast<int>(margin));
  const int plainDepth = static_cast<int>(margin * kPlainMargin);
  const int paperExcess = static_cast<int>(m_row.Noise() * kBrightestNoise);

  const std::span<uint8_t> paper = m_paper.Levels(), ink = m_ink.Levels();
  for (size_t cell = 0; cell < ink.size(); ++cell) {
    const int depth = std::max(leastDepth, ink[cell] / 2);
    const Filter filter = depth >= plainDepth ? Filter::Plain : Filter::Smooth;
    const int deepest = paper[cell] - paperExcess;
    const GreyRow::Cutoff cutoff{
        .threshold = static_cast<uint8_t>(std::max(deepest - depth, 1)),
        .faintest = static_cast<uint8_t>(std::max(deepest - leastDepth, 0)),
        .valleyDepth = static_cast<uint8_t>(std::clamp(ink[cell] * kValleyShare / kLevelUnit, plainDepth, kWhite)),
    };
    const uint16_t bits = m_row.Cut(cell, filter, cutoff);
    std::memcpy(&result[cell * sizeof bits], &bits, sizeof bits);
  }
  if (const size_t used = Width() % CHAR_BIT) result[Width() / CHAR_BIT] |= UINT8_MAX >> used;
  std::ranges::fill(result.subspan((Width() + CHAR_BIT - 1) / CHAR_BIT), UINT8_MAX);
}

}  // namespace snqlib
