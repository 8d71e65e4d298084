// How a handler fails. The dispatcher catches it, and keeps the condition code for the next status query.
#pragma once

#include "twain/twain.h"

struct TwError {
  TW_UINT16 condition;
  TW_UINT16 result = TWRC_FAILURE;
};

inline void Require(bool holds, TW_UINT16 condition) {
  if (!holds) throw TwError{condition};
}
