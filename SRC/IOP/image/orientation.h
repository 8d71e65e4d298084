// The eight ways in which a page can lie: that many quarter turns to the left, mirrored afterwards or not.
#pragma once

#include <cstddef>

#include "salvent/image_enhance_interface.h"

enum class PageLie : int {
  Upright,
  TurnedLeft,
  TurnedOver,
  TurnedRight,
  Mirrored,
  MirroredTurnedLeft,
  MirroredTurnedOver,
  MirroredTurnedRight
};

constexpr int kQuarterTurns = 4;

constexpr bool IsMirrored(PageLie lie) { return lie >= PageLie::Mirrored; }
constexpr bool IsSideways(PageLie lie) { return int(lie) % 2 != 0; }
constexpr int QuarterTurnsRight(PageLie lie) { return (kQuarterTurns - int(lie) % kQuarterTurns) % kQuarterTurns; }

constexpr PageLie LieAfter(PageLie lie, Enh_Orient_Type action) {
  constexpr int kNextStates[][ENH_ORIENT_ROT180 + 1] = {
      // none, mirror, flip, reserved, left, right, half turn
      {0, 4, 6, 0, 1, 3, 2},  //
      {1, 5, 7, 1, 2, 0, 3},  //
      {2, 6, 4, 2, 3, 1, 0},  //
      {3, 7, 5, 3, 0, 2, 1},  //
      {4, 0, 2, 4, 7, 5, 6},  //
      {5, 1, 3, 5, 4, 6, 7},  //
      {6, 2, 0, 6, 5, 7, 4},  //
      {7, 3, 1, 7, 6, 4, 5},
  };
  return PageLie(kNextStates[size_t(lie)][action]);
}

struct OrientActions {
  Enh_Orient_Type first = ENH_ORIENT_NONE;
  Enh_Orient_Type second = ENH_ORIENT_NONE;
};

// The mirror and the turn that bring an upright image into that lie.
constexpr OrientActions GetOrientActions(PageLie lie) {
  constexpr OrientActions kActions[] = {
      {ENH_ORIENT_NONE, ENH_ORIENT_NONE},    {ENH_ORIENT_NONE, ENH_ORIENT_ROT90},
      {ENH_ORIENT_NONE, ENH_ORIENT_ROT180},  {ENH_ORIENT_NONE, ENH_ORIENT_ROT270},
      {ENH_ORIENT_FLIPH, ENH_ORIENT_NONE},   {ENH_ORIENT_FLIPH, ENH_ORIENT_ROT270},
      {ENH_ORIENT_FLIPH, ENH_ORIENT_ROT180}, {ENH_ORIENT_FLIPH, ENH_ORIENT_ROT90},
  };
  return kActions[size_t(lie)];
}

constexpr bool IsQuarterTurn(Enh_Orient_Type action) {
  return action == ENH_ORIENT_ROT90 || action == ENH_ORIENT_ROT270;
}
