// The eight ways in which a page can lie. States 0 to 3 are that many quarter turns to the left; 4 to 7 are the
// same, mirrored afterwards.
#pragma once

#include "salvent/image_enhance_interface.h"

constexpr int kQuarterTurns = 4;
constexpr int kUpright = 0;
constexpr int kMirrored = 4;

constexpr bool IsMirrored(int state) { return state >= kMirrored; }
constexpr bool IsSideways(int state) { return state % 2 != 0; }
constexpr int QuarterTurnsRight(int state) { return (kQuarterTurns - state % kQuarterTurns) % kQuarterTurns; }

constexpr int GetNewImageState(int state, Enh_Orient_Type action) {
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
  return kNextStates[state][action];
}

struct OrientActions {
  Enh_Orient_Type first = ENH_ORIENT_NONE;
  Enh_Orient_Type second = ENH_ORIENT_NONE;
};

// The mirror and the turn that bring an upright image into the state.
constexpr OrientActions GetOrientActions(int state) {
  constexpr OrientActions kActions[] = {
      {ENH_ORIENT_NONE, ENH_ORIENT_NONE},    {ENH_ORIENT_NONE, ENH_ORIENT_ROT90},
      {ENH_ORIENT_NONE, ENH_ORIENT_ROT180},  {ENH_ORIENT_NONE, ENH_ORIENT_ROT270},
      {ENH_ORIENT_FLIPH, ENH_ORIENT_NONE},   {ENH_ORIENT_FLIPH, ENH_ORIENT_ROT270},
      {ENH_ORIENT_FLIPH, ENH_ORIENT_ROT180}, {ENH_ORIENT_FLIPH, ENH_ORIENT_ROT90},
  };
  return kActions[state];
}

constexpr bool IsQuarterTurn(Enh_Orient_Type action) {
  return action == ENH_ORIENT_ROT90 || action == ENH_ORIENT_ROT270;
}
