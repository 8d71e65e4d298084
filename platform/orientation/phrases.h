// Strings the blots of a page into phrases: stretches of a line of text, a few words long. They are short enough to
// be straight on a curved page, and each has its own slope and size of type.
#pragma once

#include <vector>

#include "blot_index.h"

namespace zelrdd {

struct Phrase {
  std::vector<Box> letters;  // from left to right; letters that touch are one
  float slope = 0;
  bool isShort = false;  // the figures of one column of a table, which stand too far from the next to join them

  int Left() const { return letters.front().left; }
  int Right() const { return letters.back().right; }

  // How far the line has sunk at `x`, since the phrase's left end.
  float Drop(float x) const { return slope * (x - Left()); }
};

// Finds those that run across the page, give or take some skew.
std::vector<Phrase> FindPhrases(const BlotIndex& blots, int tallestLetter);

}  // namespace zelrdd
