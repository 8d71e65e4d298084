// TWAIN's containers in global memory. What an application hands in is measured before it is read, and anything
// that does not hold what it claims is refused with TWCC_BADVALUE.
#pragma once

#include <span>
#include <vector>

#include "twain/twain.h"
#include "win/handles.h"

// One item of any type that the source exchanges; the item type says which member counts.
union TwItem {
  TW_FRAME frame;
  TW_FIX32 fix32;
  TW_UINT32 word;
};

// These give the new container to the application through `capability`.
void AnswerOneValue(TW_CAPABILITY& capability, TW_UINT16 itemType, const TwItem& item);
void AnswerRange(TW_CAPABILITY& capability, const TW_RANGE& range);
void AnswerArray(TW_CAPABILITY& capability, TW_UINT16 itemType, std::span<const uint32_t> values);
void AnswerEnumeration(TW_CAPABILITY& capability, TW_UINT16 itemType, std::span<const uint32_t> values,
                       uint32_t current, uint32_t defaultValue);

struct OfferedList {
  std::vector<uint32_t> values;
  uint32_t current;
};

// A narrow item is widened with the sign of `itemType`, whatever lies behind it in the container.
TwItem ReadOneValue(TW_HANDLE container, TW_UINT16 itemType);
TW_RANGE ReadRange(TW_HANDLE container, TW_UINT16 itemType);
OfferedList ReadEnumeration(TW_HANDLE container, TW_UINT16 itemType);
