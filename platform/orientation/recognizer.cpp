// The page is read each of the four ways, and the answer is the one way in which it looks like upright text of a
// script that we know. More stems rise than hang in Latin text, but so they do in Greek or Cyrillic that lies upside
// down, and turning a good page is far worse than leaving a turned one. So stems never decide alone: dots or stops
// must agree, nothing may disagree, and the proportions must be the script's.
#include "recognizer.h"

#include "blots.h"
#include "evidence.h"

namespace zelrdd {
namespace {

constexpr int kQuarter = 90, kHalf = 180;
constexpr int kTallestLettersPerInch = 2;

// Votes lead when they outnumber the others by the ratio, and by that many standard deviations of tossing a coin.
struct Lead {
  float ratio;
  float deviations;
};

bool Leads(const Votes& votes, const Lead& lead) {
  const float margin = votes.upright - votes.inverted;
  return margin > 0 && votes.upright >= votes.inverted * lead.ratio &&
         margin * margin >= lead.deviations * lead.deviations * (votes.upright + votes.inverted);
}

// Rates are counts for each height of the body along the lines.
bool HasRate(int count, const Evidence& evidence, float rate) { return count >= evidence.length * rate; }

bool IsFootHeavy(const Evidence& evidence) {
  constexpr Lead kFootWeight{1.12f, 0};
  return Leads(evidence.weight.Flipped(), kFootWeight);
}

bool IsUprightLatin(const Evidence& evidence) {
  constexpr Lead kClearStems{2, 3.3f}, kNarrowStems{1.4f, 4.5f}, kDots{1.7f, 2.2f}, kStops{3, 3};
  constexpr Lead kDotsAgainst{1.5f, 1.5f}, kStopsAgainst{2, 2};
  constexpr float kLeastRising = 0.1f, kLeastHanging = 0.025f, kAmpleRising = 0.23f, kLeastDots = 0.018f;

  // A few stems on one side only are the commas of figures, the tails of capitals, or vowel signs.
  const Votes& stems = evidence.stems;
  const bool hasSmallLetters =
      HasRate(stems.upright, evidence, kAmpleRising) ||
      (HasRate(stems.upright, evidence, kLeastRising) && HasRate(stems.inverted, evidence, kLeastHanging));
  const bool stemsRise = Leads(stems, kClearStems) || Leads(stems, kNarrowStems);
  const bool dotsAgree = Leads(evidence.dots, kDots) && HasRate(evidence.dots.upright, evidence, kLeastDots);
  const bool stopsAgree = Leads(evidence.stops, kStops) && Leads(stems, kClearStems);
  const bool marksObject =
      Leads(evidence.dots.Flipped(), kDotsAgainst) || Leads(evidence.stops.Flipped(), kStopsAgainst);
  return hasSmallLetters && stemsRise && (dotsAgree || stopsAgree) && !marksObject && !IsFootHeavy(evidence);
}

// The letters are joined along the baseline, with many stems on both sides of it and many dots above.
bool IsUprightArabic(const Evidence& evidence) {
  constexpr Lead kStems{1.3f, 2.5f}, kDots{1.25f, 2};
  constexpr float kLeastRising = 0.2f, kLeastHanging = 0.07f, kLeastDots = 0.09f;
  return IsFootHeavy(evidence) && HasRate(evidence.stems.upright, evidence, kLeastRising) &&
         HasRate(evidence.stems.inverted, evidence, kLeastHanging) && Leads(evidence.stems, kStems) &&
         HasRate(evidence.dots.upright, evidence, kLeastDots) && Leads(evidence.dots, kDots);
}

bool IsUpright(const Evidence& evidence) { return IsUprightLatin(evidence) || IsUprightArabic(evidence); }

Evidence ReadAcross(const Page& page, const std::vector<Box>& blots, int dpi) {
  const BlotIndex index(blots, page);
  return GatherEvidence(page, index, FindPhrases(index, dpi / kTallestLettersPerInch));
}

// Letters that happen to stand in columns have few stems, and a caption or a note in the margin does not speak for a
// page whose other lines run at right angles to it.
bool Prevails(const Evidence& lines, const Evidence& crossing) {
  constexpr int kLeastStemRatio = 2;
  constexpr float kLeastLengthRatio = 0.5f;
  return lines.AllStems() > crossing.AllStems() * kLeastStemRatio &&
         lines.WholeLength() > crossing.WholeLength() * kLeastLengthRatio;
}

std::optional<int> JudgeLines(const Evidence& lines, int angleIfUpright) {
  if (IsUpright(lines)) return angleIfUpright;
  if (IsUpright(lines.Flipped())) return angleIfUpright + kHalf;
  return std::nullopt;
}

}  // namespace

std::optional<int> FindAngle(const Page& page, int dpi) {
  std::vector<Box> blots = FindBlots(page);
  const Evidence across = ReadAcross(page, blots, dpi);
  for (Box& blot : blots) blot = blot.Transposed();
  // Transposing brings the left edge to the top, and a quarter turn clockwise has put the heads on the right.
  const Evidence down = ReadAcross(page.Transposed(), blots, dpi).Flipped();

  if (Prevails(across, down)) return JudgeLines(across, 0);
  if (Prevails(down, across)) return JudgeLines(down, kQuarter);
  return std::nullopt;
}

}  // namespace zelrdd
