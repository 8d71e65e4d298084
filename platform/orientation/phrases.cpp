// Each letter is linked to the nearest one of like size on its right. Lengths are in heights of a letter.
#include "phrases.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

namespace zelrdd {
namespace {

constexpr int kNone = -1;

constexpr int kShortestLetter = 5;  // pixels
constexpr int kLongestWord = 15;
constexpr float kWidestGap = 1.5f;
constexpr float kUpOrDown = 0.25f;  // how far the next letter may stand out of line
constexpr float kMostHeightRatio = 2.3f;
constexpr float kLeastOverlap = 0.55f;

constexpr size_t kShortestPhrase = 4;
constexpr int kPhraseLength = 14;
constexpr size_t kFewestLetters = 3;

// The columns of a table stand too far apart for its figures to join one another along a row, so each figure makes a
// line as short as a word. Such a line is still a phrase when its letters are all of one height and narrow, as figures
// are and the letters of words mostly are not: its commas and points still tell its foot.
constexpr size_t kShortestFigures = 2;
constexpr float kEvenFigures = 0.12f;
constexpr float kWidestFigures = 0.75f;

// A slope is read between letters that are this far apart and this nearly of one height, and so most likely alike.
constexpr int kSlopeBase = 3;
constexpr float kSameHeight = 0.12f;
constexpr size_t kFewestSlopes = 8;
constexpr size_t kMostSlopes = 64;
constexpr float kSteepestSlope = 0.27f;

bool IsLetter(const Box& blot, int tallest) {
  return blot.Height() >= kShortestLetter && blot.Height() <= tallest && blot.Width() <= blot.Height() * kLongestWord;
}

bool CanFollow(const Box& letter, const Box& next) {
  const int shorter = std::min(letter.Height(), next.Height()), taller = std::max(letter.Height(), next.Height());
  const int overlap = std::min(letter.bottom, next.bottom) - std::max(letter.top, next.top);
  return next.right > letter.right && taller <= shorter * kMostHeightRatio && overlap >= shorter * kLeastOverlap;
}

int NextLetter(const BlotIndex& blots, const Box& letter, int tallest) {
  const int slack = static_cast<int>(letter.Height() * kUpOrDown);
  const Box ahead{std::max(letter.left + 1, letter.right - letter.Height()), letter.top - slack,
                  letter.right + static_cast<int>(letter.Height() * kWidestGap), letter.bottom + slack};
  int nearest = kNone;
  blots.ForEachStartingIn(ahead, [&](int blot) {
    if (nearest != kNone && blots[blot].left >= blots[nearest].left) return;
    if (IsLetter(blots[blot], tallest) && CanFollow(letter, blots[blot])) nearest = blot;
  });
  return nearest;
}

struct Link {
  int previous = kNone;
  int next = kNone;
};

// Where two letters want the same follower, the nearer gets it.
std::vector<Link> LinkLetters(const BlotIndex& blots, int tallest) {
  std::vector<Link> links(blots.Count());
  for (int blot = 0; blot < blots.Count(); ++blot) {
    const int next = IsLetter(blots[blot], tallest) ? NextLetter(blots, blots[blot], tallest) : kNone;
    if (next == kNone) continue;
    if (const int rival = links[next].previous; rival != kNone) {
      if (blots[rival].right >= blots[blot].right) continue;
      links[rival].next = kNone;
    }
    links[blot].next = next;
    links[next].previous = blot;
  }
  return links;
}

bool AreFigures(std::span<const Box> line) {
  const int height = line.front().Height();
  return std::ranges::all_of(line, [&](const Box& letter) {
    return std::abs(letter.Height() - height) <= height * kEvenFigures && letter.Width() <= height * kWidestFigures;
  });
}

// Cuts a line into phrases of about equal length.
void AddPhrases(std::span<const Box> line, std::vector<Phrase>& phrases) {
  if (line.size() < kFewestLetters) return;
  size_t heights = 0;
  for (const Box& letter : line) heights += letter.Height();
  const size_t length = (line.back().right - line.front().left) / (heights / line.size());
  const bool isShort = length < kShortestPhrase;
  if (isShort && (length < kShortestFigures || !AreFigures(line))) return;
  const size_t count = std::clamp<size_t>(length / kPhraseLength, 1, line.size() / kFewestLetters);
  for (size_t at = 0; at < count; ++at) {
    phrases.push_back(
        {{line.begin() + at * line.size() / count, line.begin() + (at + 1) * line.size() / count}, 0, isShort});
  }
}

float Median(std::vector<float>& values) {
  const auto middle = values.begin() + values.size() / 2;
  std::ranges::nth_element(values, middle);
  return *middle;
}

std::optional<float> MeasureSlope(const std::vector<Box>& letters) {
  std::vector<float> slopes;
  slopes.reserve(kMostSlopes + letters.size());
  for (auto first = letters.begin(); first != letters.end() && slopes.size() < kMostSlopes; ++first) {
    for (auto second = first + 1; second != letters.end(); ++second) {
      const float run = second->MiddleX() - first->MiddleX();
      if (run >= first->Height() * kSlopeBase &&
          std::abs(second->Height() - first->Height()) <= first->Height() * kSameHeight) {
        slopes.push_back((second->MiddleY() - first->MiddleY()) / run);
      }
    }
  }
  if (slopes.size() < kFewestSlopes) return std::nullopt;
  return Median(slopes);
}

// A phrase that has too few letters to tell its slope takes the page's.
void SetSlopes(std::vector<Phrase>& phrases) {
  std::vector<float> measured;
  std::vector<Phrase*> unmeasured;
  for (Phrase& phrase : phrases) {
    if (const std::optional<float> slope = MeasureSlope(phrase.letters)) {
      phrase.slope = *slope;
      measured.push_back(*slope);
    } else {
      unmeasured.push_back(&phrase);
    }
  }
  const float usual = measured.empty() ? 0 : Median(measured);
  for (Phrase* phrase : unmeasured) phrase->slope = usual;
}

}  // namespace

std::vector<Phrase> FindPhrases(const BlotIndex& blots, int tallestLetter) {
  const std::vector<Link> links = LinkLetters(blots, tallestLetter);
  std::vector<Phrase> phrases;
  std::vector<Box> line;
  for (int first = 0; first < blots.Count(); ++first) {
    if (links[first].previous != kNone) continue;
    line.clear();
    for (int blot = first; blot != kNone; blot = links[blot].next) line.push_back(blots[blot]);
    AddPhrases(line, phrases);
  }
  // The short ones go last, so that those that a crowded page samples are the same with them as without.
  std::ranges::stable_partition(phrases, [](const Phrase& phrase) { return !phrase.isShort; });
  SetSlopes(phrases);
  std::erase_if(phrases, [](const Phrase& phrase) { return std::abs(phrase.slope) > kSteepestSlope; });
  return phrases;
}

}  // namespace zelrdd
