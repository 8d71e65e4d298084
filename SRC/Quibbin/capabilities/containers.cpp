/*
 * Builds TWAIN containers in global memory for an application and reads back those that it hands
 * in. The Answer functions all end in Answer, which allocates the block, lets the caller's
 * function fill it and then passes it on through the capability. The Read functions check the size
 * of the block before they look at its fields, then the item type, and only then copy the items
 * out. Items travel as 32-bit words, or as a TwItem where a single value may be a whole frame.
 */
#include "capabilities/containers.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "tw_error.h"

namespace {

// By item type.
constexpr size_t kItemSizes[] = {
    sizeof(TW_INT8),   sizeof(TW_INT16),  sizeof(TW_INT32),  sizeof(TW_UINT8), sizeof(TW_UINT16),
    sizeof(TW_UINT32), sizeof(TW_BOOL),   sizeof(TW_FIX32),  sizeof(TW_FRAME), sizeof(TW_STR32),
    sizeof(TW_STR64),  sizeof(TW_STR128), sizeof(TW_STR255),
};

// Applications mix these up.
constexpr std::pair<TW_UINT16, TW_UINT16> kInterchangeableTypes[] = {
    {TWTY_BOOL, TWTY_UINT16},
    {TWTY_INT16, TWTY_UINT16},
    {TWTY_INT32, TWTY_UINT32},
};

// The pairs work in both directions but do not chain: TWTY_INT16 passes for TWTY_UINT16, yet not
// for TWTY_BOOL.
bool PassesFor(TW_UINT16 given, TW_UINT16 wanted) {
  return given == wanted || std::ranges::count(kInterchangeableTypes, std::pair(given, wanted)) ||
         std::ranges::count(kInterchangeableTypes, std::pair(wanted, given));
}

template <typename Container, typename Fill>
void Answer(TW_CAPABILITY& capability, TW_UINT16 kind, size_t bytes, Fill fill) {
  // The block is never smaller than the declared structure, even for a list with no items.
  win::GlobalBlock block = win::GlobalBlock::Allocate(std::max(bytes, sizeof(Container)));
  Require(static_cast<bool>(block), TWCC_LOWMEMORY);
  // The lock is a temporary that lives until the end of this statement, so it outlasts the
  // filling. The capability is changed only afterwards, and a failed allocation leaves it as it
  // was.
  fill(*block.Lock().template Data<Container>());
  capability.ConType = kind;
  capability.hContainer = block.Release();
}

template <typename List, typename Fill>
void AnswerList(TW_CAPABILITY& capability, TW_UINT16 kind, TW_UINT16 itemType, std::span<const uint32_t> values,
                Fill fill) {
  const size_t size = kItemSizes[itemType];
  Answer<List>(capability, kind, offsetof(List, ItemList) + values.size() * size, [&](List& list) {
    list.ItemType = itemType;
    list.NumItems = values.size();
    auto* item = reinterpret_cast<uint8_t*>(&list) + offsetof(List, ItemList);
    for (const uint32_t& value : values) {
      // Windows stores the low bytes first, so copying two bytes of a word gives the right
      // TWTY_UINT16. No item takes more than four bytes from its value.
      std::memcpy(std::exchange(item, item + size), &value, std::min(size, sizeof value));
    }
    fill(list);
  });
}

TwItem ReadItem(const uint8_t* bytes, TW_UINT16 itemType) {
  // Starting from zero keeps the upper bytes of a narrow item clear. The bytes FF FF then read as
  // 65535 for TWTY_UINT16, and the cast below makes them -1 for TWTY_INT16.
  TwItem item{};
  std::memcpy(&item, bytes, std::min(kItemSizes[itemType], sizeof item));
  if (itemType == TWTY_INT8) item.word = static_cast<TW_INT8>(item.word);
  if (itemType == TWTY_INT16) item.word = static_cast<TW_INT16>(item.word);
  return item;
}

}  // namespace

void AnswerOneValue(TW_CAPABILITY& capability, TW_UINT16 itemType, const TwItem& item) {
  // A narrow value still fills a whole 32-bit field: a TWTY_BOOL of two bytes is written as four.
  const size_t size = std::max(kItemSizes[itemType], sizeof item.word);
  Answer<TW_ONEVALUE>(capability, TWON_ONEVALUE, offsetof(TW_ONEVALUE, Item) + size, [&](TW_ONEVALUE& container) {
    container.ItemType = itemType;
    std::memcpy(reinterpret_cast<uint8_t*>(&container) + offsetof(TW_ONEVALUE, Item), &item,
                std::min(size, sizeof item));
  });
}

void AnswerRange(TW_CAPABILITY& capability, const TW_RANGE& range) {
  Answer<TW_RANGE>(capability, TWON_RANGE, sizeof range, [&](TW_RANGE& container) { container = range; });
}

void AnswerArray(TW_CAPABILITY& capability, TW_UINT16 itemType, std::span<const uint32_t> values) {
  AnswerList<TW_ARRAY>(capability, TWON_ARRAY, itemType, values, [](TW_ARRAY&) {});
}

void AnswerEnumeration(TW_CAPABILITY& capability, TW_UINT16 itemType, std::span<const uint32_t> values,
                       uint32_t current, uint32_t defaultValue) {
  constexpr TW_UINT32 kNoIndex = UINT32_MAX;
  const auto indexOf = [values](uint32_t value, TW_UINT32 otherwise) -> TW_UINT32 {
    const auto found = std::ranges::find(values, value);
    return found == values.end() ? otherwise : found - values.begin();
  };
  AnswerList<TW_ENUMERATION>(capability, TWON_ENUMERATION, itemType, values, [&](TW_ENUMERATION& list) {
    // For the values 1, 2 and 4 a current value of 4 gives index 2. A current value that is not
    // listed gives kNoIndex, while a missing default falls back to the first item.
    list.CurrentIndex = indexOf(current, kNoIndex);
    list.DefaultIndex = indexOf(defaultValue, 0);
  });
}

TwItem ReadOneValue(TW_HANDLE container, TW_UINT16 itemType) {
  const win::GlobalView view(container);
  // The size is measured for the wanted type. That also covers the types accepted in its place,
  // which are equally wide.
  Require(view.Size() >= offsetof(TW_ONEVALUE, Item) + kItemSizes[itemType], TWCC_BADVALUE);
  Require(PassesFor(view.Data<TW_ONEVALUE>()->ItemType, itemType), TWCC_BADVALUE);
  return ReadItem(view.Data() + offsetof(TW_ONEVALUE, Item), itemType);
}

TW_RANGE ReadRange(TW_HANDLE container, TW_UINT16 itemType) {
  const win::GlobalView view(container);
  // The type must match exactly here; interchangeable types are accepted for single values only.
  Require(view.Size() >= sizeof(TW_RANGE) && view.Data<TW_RANGE>()->ItemType == itemType, TWCC_BADVALUE);
  return *view.Data<TW_RANGE>();
}

OfferedList ReadEnumeration(TW_HANDLE container, TW_UINT16 itemType) {
  constexpr size_t kHeaderBytes = offsetof(TW_ENUMERATION, ItemList);
  const win::GlobalView view(container);
  Require(view.Size() >= kHeaderBytes, TWCC_BADVALUE);
  const TW_ENUMERATION& list = *view.Data<TW_ENUMERATION>();
  const size_t size = kItemSizes[itemType];
  // An index below the count also rules out an empty list.
  Require(list.ItemType == itemType && list.CurrentIndex < list.NumItems, TWCC_BADVALUE);
  // Dividing avoids the overflow that multiplying a huge count could cause, and it comes before
  // the vector is allocated. With 10 bytes behind the header and items of 2, a count of 5 passes
  // and 6 is refused.
  Require(list.NumItems <= (view.Size() - kHeaderBytes) / size, TWCC_BADVALUE);

  std::vector<uint32_t> values(list.NumItems);
  for (size_t i = 0; i < values.size(); ++i) values[i] = ReadItem(view.Data() + kHeaderBytes + i * size, itemType).word;
  // Has to be read before the vector is moved into the result.
  const uint32_t current = values[list.CurrentIndex];
  return {std::move(values), current};
}
