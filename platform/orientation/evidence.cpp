// The body is read from the pixels, not from the blots, so that letters may touch or be broken. Lengths are in heights
// of the body, and heights on the page are those at the phrase's left end.
#include "evidence.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zelrdd {
namespace {

// More phrases than this add time but no certainty.
constexpr size_t kMostPhrases = 500;
constexpr int kColumnsPerLetterHeight = 8;

// The body's rows are those with this share of the ink of a well-filled row: one that just makes the fullest fifth.
constexpr size_t kFullestShare = 5;
constexpr float kBodyInk = 0.5f;
constexpr int kThinnestBody = 5;  // pixels

// A line of text has little ink this far outside its body, and little space between its letters. Letters that merely
// stand in a column, one from each line, mostly fail one test or the other. A title in title case has so many capitals
// and tall letters that the rows just above its body are well filled, but then those just below it are all but empty.
// Titles are set large, and the few pixels of smaller type blurred into blots are too coarse to tell.
constexpr float kClearance = 0.25f;
constexpr float kMostInkOutside = 0.4f;
constexpr float kMostInkBesideTallLetters = 0.65f;
constexpr float kMostInkOnTheClearSide = 0.1f;
constexpr int kThinnestTitle = 12;  // pixels
constexpr float kLeastCover = 0.55f;

// A stroke that gets this far from the body is a stem, and not just the overshoot of a round letter.
constexpr float kStemReach = 0.22f;
constexpr int kShortestStemReach = 2;  // pixels

constexpr float kSmallestMark = 0.1f;
constexpr float kWidestMark = 0.5f;
constexpr float kTallestMark = 0.7f;
constexpr float kFarthestDot = 0.55f;
constexpr float kStopInside = 0.2f;   // how far the middle of a stop may lie inside the body's edge
constexpr float kStopOutside = 0.2f;  // and how far outside
constexpr float kDotOffset = 0.25f;   // from its stem, which may be slanted
constexpr float kSpaceAfterStop = 0.5f;

// A straight edge keeps within this much of one upright through the middle of the body, clear of serifs and of the
// bends of round letters. Narrow letters have both edges straight.
constexpr float kEdgeReach = 0.1f;
constexpr float kEdgeRowsSkipped = 0.25f;
constexpr float kLeastEdgedHeight = 0.7f;
constexpr float kLeastEdgedWidth = 0.3f;

// A letter this close to the height of the body neither rises nor hangs, as figures and capitals do not.
constexpr float kEvenHeight = 0.15f;

// The baseline stroke is this much fuller than any row at the other edge of the body.
constexpr float kFullestRowLead = 1.3f;

// What looks like a phrase amid more specks than this, for each unit of its length, is part of a picture.
constexpr float kMostSpecks = 1.2f;

// A heading's body is this much taller than the text's usual one, and the text that it heads begins within so many
// of its heights, under or over it.
constexpr float kHeadingSize = 1.4f;
constexpr float kFarthestHeaded = 2.5f;

struct Body {
  int top;
  int bottom;

  int Height() const { return bottom - top; }
  float Middle() const { return (top + bottom) / 2.0f; }
};

// How much ink each row of a phrase has, with the slope taken out.
class InkProfile {
 public:
  InkProfile(const Page& page, const Phrase& phrase);

  int operator[](int y) const { return y >= m_top && y - m_top < std::ssize(m_ink) ? m_ink[y - m_top] : 0; }
  std::optional<Body> FindBody() const;

 private:
  int m_top;
  std::vector<int> m_ink;
};

InkProfile::InkProfile(const Page& page, const Phrase& phrase) {
  float middles = 0, heights = 0;
  for (const Box& letter : phrase.letters) {
    middles += letter.MiddleY() - phrase.Drop(letter.MiddleX());
    heights += letter.Height();
  }
  const int height = heights / phrase.letters.size();
  m_top = middles / phrase.letters.size() - height;
  m_ink.resize(2 * height + 1);
  const int step = std::max(1, height / kColumnsPerLetterHeight);
  for (int x = phrase.Left(); x < phrase.Right(); x += step) {
    int y = m_top + std::lround(phrase.Drop(x));
    for (int& ink : m_ink) ink += page.IsInk(x, y++);
  }
}

// The stretch of rows that exceeds the body's share of ink by the most.
std::optional<Body> InkProfile::FindBody() const {
  std::vector<int> sorted = m_ink;
  const auto wellFilled = sorted.end() - 1 - sorted.size() / kFullestShare;
  std::ranges::nth_element(sorted, wellFilled);
  const float level = *wellFilled * kBodyInk;

  Body best{}, current{m_top, m_top};
  float bestExcess = 0, excess = 0;
  for (const int ink : m_ink) {
    excess += std::min<float>(ink, *wellFilled) - level;
    ++current.bottom;
    if (excess <= 0) {
      excess = 0;
      current.top = current.bottom;
    } else if (excess > bestExcess) {
      bestExcess = excess;
      best = current;
    }
  }
  const int clearance = std::lround(best.Height() * kClearance);
  const int above = (*this)[best.top - clearance], below = (*this)[best.bottom - 1 + clearance];
  const int least = std::min(above, below), most = std::max(above, below);
  const bool isTitle = best.Height() >= kThinnestTitle && most <= *wellFilled * kMostInkBesideTallLetters &&
                       least <= *wellFilled * kMostInkOnTheClearSide;
  const bool isClear = most <= *wellFilled * kMostInkOutside || isTitle;
  if (best.Height() < kThinnestBody || !isClear) return std::nullopt;
  return best;
}

bool IsCloselySet(const Phrase& phrase) {
  int covered = 0;
  for (const Box& letter : phrase.letters) covered += letter.Width();
  return covered >= (phrase.Right() - phrase.Left()) * kLeastCover;
}

// How many strokes of a letter, or of letters that touch, cross a row. Those close together count as one.
int StrokesAt(const Page& page, const Phrase& phrase, const Box& letter, int row, int leastSpacing) {
  const int y = row + std::lround(phrase.Drop(letter.MiddleX()));
  if (y < letter.top || y >= letter.bottom) return 0;
  int strokes = 0;
  for (int x = letter.left; x < letter.right; ++x) {
    if (page.IsInk(x, y)) {
      ++strokes;
      x += leastSpacing;
    }
  }
  return strokes;
}

void CountStems(const Page& page, const Phrase& phrase, const Body& body, Votes& stems) {
  const int reach = std::max<int>(kShortestStemReach, std::lround(body.Height() * kStemReach));
  for (const Box& letter : phrase.letters) {
    stems.upright += StrokesAt(page, phrase, letter, body.top - reach, body.Height());
    stems.inverted += StrokesAt(page, phrase, letter, body.bottom - 1 + reach, body.Height());
  }
}

// How far in from the letter's side the first ink of a row lies, when it lies no farther in than `limit`.
std::optional<int> FindInset(const Page& page, const Box& letter, int y, bool isRight, int limit) {
  for (int inset = 0; inset <= limit && inset < letter.Width(); ++inset) {
    if (page.IsInk(isRight ? letter.right - 1 - inset : letter.left + inset, y)) return inset;
  }
  return std::nullopt;
}

// Whether the letter's outermost ink on one side runs straight up through the middle of the body. A row is searched
// only as far in as its ink could lie and still keep the edge straight.
bool IsStraightEdge(const Page& page, const Phrase& phrase, const Body& body, const Box& letter, bool isRight) {
  const int size = body.Height(), reach = std::max(1, static_cast<int>(size * kEdgeReach));
  const int drop = std::lround(phrase.Drop(letter.MiddleX()));
  const int skipped = std::lround(size * kEdgeRowsSkipped);
  int least = letter.Width(), most = 0;
  for (int y = body.top + skipped + drop; y < body.bottom - skipped + drop; ++y) {
    const std::optional<int> inset = FindInset(page, letter, y, isRight, least + reach);
    if (!inset || *inset < most - reach) return false;
    least = std::min(least, *inset);
    most = std::max(most, *inset);
  }
  return true;
}

void CountSides(const Page& page, const Phrase& phrase, const Body& body, Votes& sides) {
  for (const Box& letter : phrase.letters) {
    if (letter.Height() < body.Height() * kLeastEdgedHeight || letter.Width() < body.Height() * kLeastEdgedWidth) {
      continue;
    }
    const bool isLeftStraight = IsStraightEdge(page, phrase, body, letter, false);
    if (isLeftStraight != IsStraightEdge(page, phrase, body, letter, true)) {
      ++(isLeftStraight ? sides.upright : sides.inverted);
    }
  }
}

void CountEvenLetters(const Phrase& phrase, const Body& body, Evidence& evidence) {
  for (const Box& letter : phrase.letters) {
    ++evidence.letters;
    if (std::abs(letter.Height() - body.Height()) > body.Height() * kEvenHeight) continue;
    ++evidence.evenLetters;
    evidence.evenWidths += static_cast<float>(letter.Width()) / body.Height();
  }
}

void Weigh(const InkProfile& profile, const Body& body, Votes& weight) {
  for (int row = 0; row < body.Height() / 2; ++row) {
    weight.upright += profile[body.top + row];
    weight.inverted += profile[body.bottom - 1 - row];
  }
}

// Scripts whose letters are joined by one stroke along the baseline have their fullest row there, well apart from
// the rest; Latin's fullest rows are at both edges of the body, about equally.
void FindFullestRow(const InkProfile& profile, const Body& body, Votes& baseline) {
  int fullest = body.top, runnerUp = 0;
  for (int y = body.top; y < body.bottom; ++y) {
    if (profile[y] > profile[fullest]) fullest = y;
  }
  const int third = body.Height() / 3;
  const bool isLow = fullest >= body.bottom - third, isHigh = fullest < body.top + third;
  for (int y = isLow ? body.top : body.bottom - third; y < (isLow ? body.top + third : body.bottom); ++y) {
    runnerUp = std::max(runnerUp, profile[y]);
  }
  if (profile[fullest] < runnerUp * kFullestRowLead) return;
  if (isLow) ++baseline.upright;
  if (isHigh) ++baseline.inverted;
}

bool IsSmall(const Box& blot, int size) {
  return blot.Width() <= size * kWidestMark && blot.Height() <= size * kTallestMark;
}

bool IsMark(const Box& blot, int size) {
  return IsSmall(blot, size) && std::min(blot.Width(), blot.Height()) >= size * kSmallestMark;
}

bool HasInk(const Page& page, int left, int right, int y) {
  for (int x = left; x < right; ++x) {
    if (page.IsInk(x, y)) return true;
  }
  return false;
}

// These two tell dots and stops from dirt, crumbs of broken letters and the vowel points of other scripts. `waist` is
// the row halfway up the body.
bool CrownsStem(const Page& page, const Box& mark, int waist, int size) {
  const int offset = std::lround(size * kDotOffset), x = mark.MiddleX();
  return HasInk(page, x - offset, x + offset + 1, waist);
}

bool EndsWord(const Page& page, const Box& mark, int waist, int size) {
  const int space = std::lround(size * kSpaceAfterStop), x = mark.MiddleX();
  return !HasInk(page, x, mark.right + space, waist) || !HasInk(page, mark.left - space, x + 1, waist);
}

Box Surroundings(const Phrase& phrase, const Body& body) {
  const int size = body.Height(), drop = phrase.Drop(phrase.Right());
  return {phrase.Left() - size, body.top - size + std::min(drop, 0), phrase.Right() + size,
          body.bottom + size + std::max(drop, 0)};
}

bool IsAmidSpecks(const BlotIndex& blots, const Phrase& phrase, const Body& body) {
  const Box around = Surroundings(phrase, body);
  int specks = 0;
  blots.ForEachStartingIn(around, [&](int blot) { specks += IsSmall(blots[blot], body.Height()); });
  return specks * body.Height() > around.Width() * kMostSpecks;
}

// Where a phrase's letters lie on the page, and their usual height. Taken from the letters rather than the body, since
// the capitals of a title in title case leave its body hard to tell.
struct Placed {
  Box box;
  int size;

  bool Overlaps(const Placed& other) const { return box.left < other.box.right && other.box.left < box.right; }
};

Placed Place(const Phrase& phrase) {
  float middles = 0, heights = 0;
  for (const Box& letter : phrase.letters) {
    middles += letter.MiddleY() - phrase.Drop(letter.MiddleX());
    heights += letter.Height();
  }
  const float middle = middles / phrase.letters.size() + phrase.Drop((phrase.Left() + phrase.Right()) / 2.0f);
  const int size = heights / phrase.letters.size();
  const int top = std::lround(middle - size / 2.0f);
  return {{phrase.Left(), top, phrase.Right(), top + size}, size};
}

// A title, or the heading of a column, stands above the text that it heads. Only a heading with text on one side of it
// votes, and only text in smaller type counts, so that neither the lines of one paragraph nor the rows of a table vote.
// Sizes are the letters' heights, which are alike for like type.
void FindHeadings(std::vector<Placed>& placed, Votes& headings) {
  if (placed.empty()) return;
  const auto middle = placed.begin() + placed.size() / 2;
  std::ranges::nth_element(placed, middle, {}, &Placed::size);
  const int usual = middle->size;
  for (const Placed& heading : placed) {
    if (heading.size < usual * kHeadingSize) continue;
    const float reach = heading.size * kFarthestHeaded;
    bool isAbove = false, isBelow = false;
    for (const Placed& text : placed) {
      if (text.size * kHeadingSize > heading.size || !text.Overlaps(heading)) continue;
      isAbove |= text.box.top >= heading.box.bottom && text.box.top - heading.box.bottom <= reach;
      isBelow |= heading.box.top >= text.box.bottom && heading.box.top - text.box.bottom <= reach;
    }
    if (isAbove != isBelow) ++(isAbove ? headings.upright : headings.inverted);
  }
}

void CountMarks(const Page& page, const BlotIndex& blots, const Phrase& phrase, const Body& body, Evidence& evidence) {
  const int size = body.Height();
  blots.ForEachStartingIn(Surroundings(phrase, body), [&](int blot) {
    const Box& mark = blots[blot];
    if (!IsMark(mark, size)) return;
    const float y = mark.MiddleY() - phrase.Drop(mark.MiddleX());
    const bool isHigh = y < body.Middle();
    const int waist = body.Middle() + phrase.Drop(mark.MiddleX());
    const float outside = (isHigh ? body.top - y : y - body.bottom) / size;
    if (outside > kStopOutside) {
      if (outside < kFarthestDot && CrownsStem(page, mark, waist, size)) {
        ++(isHigh ? evidence.dots.upright : evidence.dots.inverted);
      }
    } else if (outside > -kStopInside) {
      if (!EndsWord(page, mark, waist, size)) {
        ++(isHigh ? evidence.edgeMarks.inverted : evidence.edgeMarks.upright);
        return;
      }
      ++(isHigh ? evidence.stops.inverted : evidence.stops.upright);
      if (outside <= 0) ++(isHigh ? evidence.points.inverted : evidence.points.upright);
    }
  });
}

}  // namespace

Evidence GatherEvidence(const Page& page, const BlotIndex& blots, const std::vector<Phrase>& phrases) {
  Evidence evidence;
  std::vector<Placed> placed;
  const size_t step = std::ranges::count(phrases, false, &Phrase::isShort) / kMostPhrases + 1;
  for (size_t at = 0; at < phrases.size(); at += step) {
    const Phrase& phrase = phrases[at];
    if (!IsCloselySet(phrase)) continue;
    placed.push_back(Place(phrase));
    const InkProfile profile(page, phrase);
    const std::optional<Body> body = profile.FindBody();
    if (!body || IsAmidSpecks(blots, phrase, *body)) continue;
    evidence.length += static_cast<float>(phrase.Right() - phrase.Left()) / body->Height();
    Weigh(profile, *body, evidence.weight);
    FindFullestRow(profile, *body, evidence.baseline);
    CountStems(page, phrase, *body, evidence.stems);
    CountSides(page, phrase, *body, evidence.sides);
    CountEvenLetters(phrase, *body, evidence);
    CountMarks(page, blots, phrase, *body, evidence);
  }
  FindHeadings(placed, evidence.headings);
  evidence.sampling = step;
  return evidence;
}

}  // namespace zelrdd
