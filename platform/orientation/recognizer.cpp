// The page is read each of the four ways, and the answer is the one way in which it looks like upright text of a
// script that we know. More stems rise than hang in Latin text, but so they do in Greek or Cyrillic that lies upside
// down, and turning a good page is far worse than leaving a turned one. So stems never decide alone: dots or stops
// must agree, nothing may disagree, and the proportions must be the script's. Capitals and figures hardly have a stem:
// for them the straight edges of the letters, or the commas and points between the figures, speak instead, and again
// only when nothing speaks against them.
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

// A few lines have too few dots and stops to outweigh chance, but then the signs must all point one way: stems rise far
// more often than they hang, the head of the body is the heavier half, and neither dots nor stops disagree. Where the
// stems alone are too few, as in a title and a name, the straight left edges, dots and stops count with them. Cyrillic
// or Greek upside down has stems rising about twice as often as hanging, and a lighter head. A heading above the lines
// may stand in for the heavier head when the head is not clearly the lighter half, as under the title of a piece of
// music, where the title's own capitals weigh on the foot.
bool IsShortUprightLatin(const Evidence& evidence) {
  constexpr Lead kStems{3, 5}, kFewerStems{3, 3}, kSigns{4, 5}, kHeadWeight{1.04f, 0}, kDots{1, 0}, kHeadings{3, 1};
  const Votes signs{
      evidence.stems.upright + evidence.sides.upright + evidence.dots.upright + evidence.stops.upright,
      evidence.stems.inverted + evidence.sides.inverted + evidence.dots.inverted + evidence.stops.inverted};
  const bool stemsAgree = Leads(evidence.stems, kStems) || (Leads(evidence.stems, kFewerStems) && Leads(signs, kSigns));
  const bool headAgrees =
      Leads(evidence.weight, kHeadWeight) || (Leads(evidence.headings, kHeadings) && !IsFootHeavy(evidence));
  return stemsAgree && headAgrees && Leads(evidence.dots, kDots) && evidence.stops.upright >= evidence.stops.inverted;
}

// Small type scanned coarsely loses its dots to the stems and its stops to the specks, and its commas, which reach
// below the line beside a letter, pass for dots below it. Its stems stay: over many lines they rise far more often
// than they hang, further than Cyrillic or Greek upside down ever does, and the head of the body is the heavier half.
bool IsSmallUprightLatin(const Evidence& evidence) {
  constexpr Lead kStems{4, 15}, kHeadWeight{1.04f, 0};
  return Leads(evidence.stems, kStems) && Leads(evidence.weight, kHeadWeight);
}

// Small type scanned coarsely may lose its dots and stops alike. Then its stems must rise clearly, the head of its body
// be the heavier half, and most of its letters with one straight upright edge have it on the left, as b, d, h, k, l,
// m, n, p and r have: Cyrillic or Greek upside down has a lighter head, and Cyrillic its straight edges on the right.
// Hebrew upside down has its edges on the left too, but a far lighter head. The more clearly the stems rise, the less
// the head needs to outweigh the foot.
bool IsCoarseUprightLatin(const Evidence& evidence) {
  constexpr Lead kStems{2.5f, 8}, kClearStems{4, 15}, kHeadWeight{1.05f, 0}, kHeavierHead{1, 0}, kLeftEdges{2, 5};
  const Lead& head = Leads(evidence.stems, kClearStems) ? kHeavierHead : kHeadWeight;
  return Leads(evidence.stems, kStems) && Leads(evidence.weight, head) && Leads(evidence.sides, kLeftEdges);
}

bool IsUprightLatin(const Evidence& evidence, bool isGrid) {
  constexpr Lead kClearStems{2, 3.3f}, kNarrowStems{1.4f, 4.5f}, kDots{1.7f, 2.2f}, kStops{3, 3};
  constexpr Lead kDotsAgainst{1.5f, 1.5f}, kStopsAgainst{2, 2}, kDotsAgainstSmallType{2.5f, 3};
  constexpr Lead kSomeStems{1.3f, 3}, kLeftEdges{2, 5};
  constexpr float kLeastRising = 0.1f, kLeastHanging = 0.025f, kAmpleRising = 0.23f, kLeastDots = 0.018f;

  // A few stems on one side only are the commas of figures, the tails of capitals, or vowel signs.
  const Votes& stems = evidence.stems;
  const bool hasSmallLetters =
      HasRate(stems.upright, evidence, kAmpleRising) ||
      (HasRate(stems.upright, evidence, kLeastRising) && HasRate(stems.inverted, evidence, kLeastHanging));
  const bool stemsRise = Leads(stems, kClearStems) || Leads(stems, kNarrowStems);
  const bool dotsAgree = Leads(evidence.dots, kDots) && HasRate(evidence.dots.upright, evidence, kLeastDots);
  const bool stopsAgree = Leads(evidence.stops, kStops) && Leads(stems, kClearStems);
  const bool isSmallType = IsSmallUprightLatin(evidence) || IsCoarseUprightLatin(evidence);
  const bool marksObject = Leads(evidence.dots.Flipped(), isSmallType ? kDotsAgainstSmallType : kDotsAgainst) ||
                           Leads(evidence.stops.Flipped(), kStopsAgainst);
  // A page of one line over and over has no more stems than that line, which may have nearly as many hanging as
  // rising. Its dots and stops are as many as its lines, and they speak with the edges of its letters.
  const bool allMarksAgree =
      Leads(stems, kSomeStems) && dotsAgree && Leads(evidence.stops, kStops) && Leads(evidence.sides, kLeftEdges);
  const bool marksAgree = (stemsRise && (dotsAgree || stopsAgree)) || allMarksAgree;
  return hasSmallLetters && (marksAgree || (!isGrid && IsShortUprightLatin(evidence)) || isSmallType) && !marksObject &&
         !IsFootHeavy(evidence);
}

// The letters are joined along the baseline, with many stems on both sides of it, and the body is heavier at its
// foot. Then either dots stand above more often than below, or the fullest row of the body is the baseline stroke and
// the dots do not say otherwise. Hebrew and Devanagari hang from a stroke at the head, so upside down they have such a
// stroke at the foot too, but then their stems hang.
bool IsUprightArabic(const Evidence& evidence) {
  constexpr Lead kStems{1.3f, 2.5f}, kDots{1.25f, 2}, kBaseline{3, 3}, kDotsAgainst{1.5f, 2};
  constexpr Lead kFootWeight{1.06f, 0};
  constexpr float kLeastRising = 0.2f, kLeastHanging = 0.07f, kFewerHanging = 0.05f, kLeastDots = 0.09f;
  const bool stemsAgree = HasRate(evidence.stems.upright, evidence, kLeastRising) &&
                          HasRate(evidence.stems.inverted, evidence, kFewerHanging) && Leads(evidence.stems, kStems);
  const bool dotsAgree = IsFootHeavy(evidence) && HasRate(evidence.stems.inverted, evidence, kLeastHanging) &&
                         HasRate(evidence.dots.upright, evidence, kLeastDots) && Leads(evidence.dots, kDots) &&
                         !Leads(evidence.baseline.Flipped(), kBaseline);
  const bool baselineAgrees = Leads(evidence.weight.Flipped(), kFootWeight) && Leads(evidence.baseline, kBaseline) &&
                              !Leads(evidence.dots.Flipped(), kDotsAgainst);
  return stemsAgree && (dotsAgree || baselineAgrees);
}

// Hebrew hangs its letters from a roof: most of them have a heavy stroke along the head of the body, which makes the
// fullest row of nearly every phrase one at its head and the head the heavier half, and those with one straight
// upright edge have it on the right. Only lamed rises, and only qof and a few final forms hang, so stems are few either
// way. Latin, Greek or Cyrillic upside down has its straight edges on the right as well, but far more stems, a head
// that is seldom the heavier half, and its fullest rows at both edges of the body, as figures have theirs; Arabic
// upside down has a roof too, but hangs many strokes from it and has its straight edges on the left. Full stops at the
// head would say that the roof is a baseline.
bool IsUprightHebrew(const Evidence& evidence) {
  constexpr Lead kRoofs{5, 5}, kRightEdges{1.4f, 4}, kHeadWeight{1.1f, 0}, kPointsAgainst{2, 3};
  constexpr float kLeastRoofs = 0.04f, kMostStems = 0.15f;
  return Leads(evidence.baseline.Flipped(), kRoofs) && HasRate(evidence.baseline.inverted, evidence, kLeastRoofs) &&
         Leads(evidence.sides.Flipped(), kRightEdges) && Leads(evidence.weight, kHeadWeight) &&
         !HasRate(evidence.stems.upright, evidence, kMostStems) &&
         !HasRate(evidence.stems.inverted, evidence, kMostStems) && !Leads(evidence.points.Flipped(), kPointsAgainst);
}

// Greek sets an accent above most words, far more often than Latin dots its i and j, while more of its strokes hang
// than rise. Latin upside down has hanging stems too, but then its dots stand below and its full stops at the head.
// Full stops rather than all stops, since quotation marks upside down stand where commas would.
bool IsUprightGreek(const Evidence& evidence) {
  constexpr Lead kHanging{1.3f, 3}, kAccents{2.5f, 6}, kPoints{1.5f, 2};
  constexpr float kLeastHanging = 0.06f, kLeastAccents = 0.08f;
  return Leads(evidence.stems.Flipped(), kHanging) && HasRate(evidence.stems.inverted, evidence, kLeastHanging) &&
         Leads(evidence.dots, kAccents) && HasRate(evidence.dots.upright, evidence, kLeastAccents) &&
         Leads(evidence.points, kPoints);
}

// Cyrillic hangs about as many strokes below the line as Latin upside down does, so only its full stops tell: they
// stand at the foot, where Latin upside down has them at the head and its dots below. A few of its letters rise, where
// figures have only the tails of their commas, which hang. Blurred small Latin type upside down may have lost its
// stops and its dots among crumbs of its letters, while dots that merged into the head of the body pass for full
// stops at its foot. Many of those still have a letter close on either side, where Cyrillic sets nothing at its foot
// inside a word; and like Latin, Cyrillic has most of its straight upright edges on the left (б, в, г, р, ь), where
// Latin upside down has them on the right.
bool IsUprightCyrillic(const Evidence& evidence) {
  constexpr Lead kHanging{1.8f, 4}, kPoints{2.5f, 3}, kDotsAgainst{1.3f, 1}, kSidesAgainst{1.5f, 3};
  constexpr Lead kMarksInsideWords{3, 3};
  constexpr float kLeastHanging = 0.06f, kLeastRising = 0.008f, kLeastPoints = 0.01f;
  return Leads(evidence.stems.Flipped(), kHanging) && HasRate(evidence.stems.inverted, evidence, kLeastHanging) &&
         HasRate(evidence.stems.upright, evidence, kLeastRising) && Leads(evidence.points, kPoints) &&
         HasRate(evidence.points.upright, evidence, kLeastPoints) && !Leads(evidence.dots.Flipped(), kDotsAgainst) &&
         !Leads(evidence.edgeMarks, kMarksInsideWords) && !Leads(evidence.sides.Flipped(), kSidesAgainst) &&
         !IsFootHeavy(evidence.Flipped());
}

// Capitals hardly rise or hang from the line, but most of those that have one straight upright edge have it on the
// left: B, D, E, F, K, P, R, and the C and G that open to the right. A line of capitals has many such letters, and few
// marks beside them, where Chinese, or letters that merely stand in columns, have fewer edges or more marks. Hebrew
// has its stems on the right, so upside down it has them on the left, but then it hangs strokes below the line and
// its foot is the heavier half. The head of a line of capitals seldom is, as T, F, P and the top bars of E and Z weigh
// on it.
bool IsUprightCapitals(const Evidence& evidence) {
  constexpr Lead kSides{4, 2.5f};
  constexpr float kMostStems = 0.05f, kMostMarks = 0.05f, kLeastSides = 0.2f;
  const int stems = evidence.stems.upright + evidence.stems.inverted;
  const int marks = evidence.dots.upright + evidence.dots.inverted + evidence.stops.upright + evidence.stops.inverted;
  return !HasRate(stems, evidence, kMostStems) && !HasRate(marks, evidence, kMostMarks) &&
         HasRate(evidence.sides.upright, evidence, kLeastSides) && Leads(evidence.sides, kSides) &&
         !IsFootHeavy(evidence);
}

// A table of figures has hardly a stem, but its commas and points stand at the foot of the figures, between them, and
// nothing stands at their head. Figures are all as tall as one another and little more than half as wide, where
// Chinese, which has no stems either and marks beside its characters, is built of pieces of many heights or, in bold
// type, of characters about as wide as they are tall. The words of a title or of the heads of the columns may add a
// few more stems, as long as those rise: upside down they would hang.
bool IsUprightFigures(const Evidence& evidence) {
  constexpr Lead kEdgeMarks{4, 4}, kRisingStems{3, 2};
  constexpr float kMostStems = 0.02f, kMostWordStems = 0.06f, kLeastEdgeMarks = 0.08f, kLeastEven = 0.9f;
  constexpr float kWidestFigures = 0.75f;
  const int stems = evidence.stems.upright + evidence.stems.inverted;
  const bool hasFewStems = !HasRate(stems, evidence, kMostStems) ||
                           (!HasRate(stems, evidence, kMostWordStems) && Leads(evidence.stems, kRisingStems));
  return hasFewStems && evidence.evenLetters >= evidence.letters * kLeastEven &&
         evidence.evenWidths <= evidence.evenLetters * kWidestFigures &&
         HasRate(evidence.edgeMarks.upright, evidence, kLeastEdgeMarks) && Leads(evidence.edgeMarks, kEdgeMarks);
}

bool AreFigures(const Evidence& lines) { return IsUprightFigures(lines) || IsUprightFigures(lines.Flipped()); }

// Greek and Cyrillic are told by strokes that hang from the line, and Chinese read along its columns hangs as many;
// Arabic by a baseline, which Chinese read so may seem to have, or a few lines of Latin by their stems and the weight
// of their head alone. But Chinese stands in lines of characters that are all of one size, so across its columns it
// has lines as well, and nothing rises from them or hangs: the lines of a page of those scripts read across have stems.
// Latin with dots or stops that agree with its stems still counts, as the rows and columns of a table make such lines.
bool IsUpright(const Evidence& lines, const Evidence& crossing) {
  constexpr float kLeastGridLength = 0.1f, kMostGridStems = 0.01f;
  const bool isGrid = crossing.WholeLength() >= lines.WholeLength() * kLeastGridLength &&
                      crossing.AllStems() < crossing.WholeLength() * kMostGridStems;
  return IsUprightLatin(lines, isGrid) || IsUprightCapitals(lines) || IsUprightFigures(lines) ||
         IsUprightHebrew(lines) ||
         (!isGrid && (IsUprightArabic(lines) || IsUprightGreek(lines) || IsUprightCyrillic(lines)));
}

Evidence ReadAcross(const Page& page, const std::vector<Box>& blots, int dpi) {
  const BlotIndex index(blots, page);
  return GatherEvidence(page, index, FindPhrases(index, dpi / kTallestLettersPerInch));
}

// Letters that happen to stand in columns have few stems or straight edges, and a caption or a note in the margin does
// not speak for a page whose other lines run at right angles to it.
bool Prevails(const Evidence& lines, const Evidence& crossing) {
  constexpr int kLeastSignRatio = 2;
  constexpr float kLeastLengthRatio = 0.5f;
  return lines.AllSigns() > crossing.AllSigns() * kLeastSignRatio &&
         lines.WholeLength() > crossing.WholeLength() * kLeastLengthRatio;
}

// A page has a few headings, but what only looks like lines keeps changing its size from phrase to phrase, so that
// one phrase in every few seems to head another: as the pieces of Chinese characters do, read down their columns.
bool AreLinesOfType(const Evidence& lines) {
  constexpr int kFewestHeadings = 10;
  constexpr float kMostHeadings = 0.02f;
  const int headings = lines.headings.upright + lines.headings.inverted;
  return headings < kFewestHeadings || !HasRate(headings, lines, kMostHeadings);
}

// Lines that look upright both ways up are of a script that we do not know.
std::optional<int> JudgeLines(const Evidence& lines, const Evidence& crossing, int angleIfUpright) {
  if (!AreLinesOfType(lines)) return std::nullopt;
  const bool isUpright = IsUpright(lines, crossing), isInverted = IsUpright(lines.Flipped(), crossing);
  if (isUpright == isInverted) return std::nullopt;
  return isUpright ? angleIfUpright : angleIfUpright + kHalf;
}

}  // namespace

std::optional<int> FindAngle(const Page& page, int dpi) {
  std::vector<Box> blots = FindBlots(page);
  const Evidence across = ReadAcross(page, blots, dpi);
  for (Box& blot : blots) blot = blot.Transposed();
  // Transposing brings the left edge to the top, and a quarter turn clockwise has put the heads on the right. It
  // mirrors the letters as well, so a quarter turn leaves them only upside down: their left edges stay on the left.
  const Evidence transposed = ReadAcross(page.Transposed(), blots, dpi);
  Evidence down = transposed.Flipped();
  down.sides = transposed.sides;

  if (Prevails(across, down)) return JudgeLines(across, down, 0);
  if (Prevails(down, across)) return JudgeLines(down, across, kQuarter);
  // The columns of a table of figures read across make lines as long as its rows, and have no more stems.
  if (AreFigures(across) != AreFigures(down)) {
    return AreFigures(across) ? JudgeLines(across, down, 0) : JudgeLines(down, across, kQuarter);
  }
  return std::nullopt;
}

}  // namespace zelrdd
