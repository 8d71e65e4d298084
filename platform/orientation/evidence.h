// What the phrases of a page show of which way up they are. All is counted from the body of a phrase: the band between
// the baseline and the top of its small letters.
#pragma once

#include "phrases.h"

namespace zelrdd {

// How often a sign was seen as upright text has it, and how often the other way up.
struct Votes {
  int upright = 0;
  int inverted = 0;

  Votes Flipped() const { return {inverted, upright}; }
};

struct Evidence {
  float length = 0;  // of all that looks like a line of text, in heights of its body
  Votes stems;       // strokes that rise from the body, against those that hang from it
  Votes dots;        // above the body, against below it
  Votes stops;       // full stops and commas: at the foot of the body, against at its head
  Votes points;      // those of the stops that lie mostly inside the body, as full stops do and quotation marks don't
  Votes edgeMarks;   // marks where stops are, but with letters close on both sides, as in 1,204.5
  Votes weight;      // ink in the upper half of the body, against the lower
  Votes baseline;    // phrases whose fullest row lies in the lowest third of the body, against the highest
  Votes headings;    // phrases in larger type with smaller text just below them, against just above
  Votes sides;       // letters whose left edge alone is a straight upright stroke, against their right edge alone
  int letters = 0;   // all those of the phrases
  int evenLetters = 0;   // those as tall as the body
  float evenWidths = 0;  // of those, in heights of the body
  int sampling = 1;      // one phrase in so many was looked at

  float WholeLength() const { return length * sampling; }
  int AllStems() const { return (stems.upright + stems.inverted) * sampling; }
  // Stems, and the edges of capitals, which have hardly any stems: both stand across the lines.
  int AllSigns() const { return (stems.upright + stems.inverted + sides.upright + sides.inverted) * sampling; }
  Evidence Flipped() const {
    Evidence flipped = *this;
    for (Votes Evidence::*votes :
         {&Evidence::stems, &Evidence::dots, &Evidence::stops, &Evidence::points, &Evidence::edgeMarks,
          &Evidence::weight, &Evidence::baseline, &Evidence::headings, &Evidence::sides}) {
      flipped.*votes = (this->*votes).Flipped();
    }
    return flipped;
  }
};

Evidence GatherEvidence(const Page& page, const BlotIndex& blots, const std::vector<Phrase>& phrases);

}  // namespace zelrdd
