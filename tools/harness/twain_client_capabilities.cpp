// Containers, read and written.
#include <cstddef>
#include <cstring>

#include "harness/twain_client.h"

namespace {

template <typename Item>
Item ItemAt(const void* items, size_t index) {
  Item item;
  std::memcpy(&item, static_cast<const uint8_t*>(items) + index * sizeof item, sizeof item);
  return item;
}

double NumberAt(const void* items, size_t index, TW_UINT16 type) {
  switch (type) {
    case TWTY_INT16:
      return ItemAt<TW_INT16>(items, index);
    case TWTY_UINT16:
    case TWTY_BOOL:
      return ItemAt<TW_UINT16>(items, index);
    case TWTY_FIX32:
    case TWTY_FRAME:
      return FromFix32(ItemAt<TW_FIX32>(items, index));
    default:
      return ItemAt<TW_INT32>(items, index);
  }
}

std::vector<double> Numbers(const void* items, size_t count, TW_UINT16 type) {
  std::vector<double> numbers;
  for (size_t i = 0; i < count; ++i) numbers.push_back(NumberAt(items, i, type));
  return numbers;
}

void Unpack(const win::GlobalView& view, TwainCapability& answer) {
  const TW_UINT16 type = answer.itemType = *view.Data<TW_UINT16>();
  if (answer.container == TWON_ONEVALUE) {
    const uint8_t* item = view.Data() + offsetof(TW_ONEVALUE, Item);
    answer.items = Numbers(item, type == TWTY_FRAME ? sizeof(TW_FRAME) / sizeof(TW_FIX32) : 1, type);
    answer.current = answer.items.front();
  } else if (answer.container == TWON_RANGE) {
    const TW_RANGE& range = *view.Data<TW_RANGE>();
    const auto number = [type](TW_UINT32 field) { return NumberAt(&field, 0, type); };
    answer.items = {number(range.MinValue), number(range.MaxValue), number(range.StepSize)};
    answer.current = number(range.CurrentValue);
    answer.defaultValue = number(range.DefaultValue);
  } else if (answer.container == TWON_ENUMERATION) {
    const TW_ENUMERATION& list = *view.Data<TW_ENUMERATION>();
    answer.items = Numbers(list.ItemList, list.NumItems, type);
    answer.current = list.CurrentIndex < list.NumItems ? answer.items[list.CurrentIndex] : -1;
    answer.defaultValue = list.DefaultIndex < list.NumItems ? answer.items[list.DefaultIndex] : -1;
  } else {
    const TW_ARRAY& array = *view.Data<TW_ARRAY>();
    answer.items = Numbers(array.ItemList, array.NumItems, type);
  }
}

}  // namespace

TwainCapability TwainClient::Get(TW_UINT16 cap, TW_UINT16 message) {
  TW_CAPABILITY capability{cap, 0, nullptr};
  TwainCapability answer{Call(DG_CONTROL, DAT_CAPABILITY, message, &capability), capability.ConType};
  const win::GlobalBlock container(capability.hContainer);
  if (container) Unpack(container.Lock(), answer);
  return answer;
}

TwainResult TwainClient::SetContainer(TW_UINT16 cap, TW_UINT16 kind, const void* container, size_t bytes) {
  const win::GlobalBlock block = win::GlobalBlock::Allocate(bytes);
  std::memcpy(block.Lock().Data(), container, bytes);
  TW_CAPABILITY capability{cap, kind, block.Get()};
  return Call(DG_CONTROL, DAT_CAPABILITY, MSG_SET, &capability);
}

TwainResult TwainClient::Set(TW_UINT16 cap, int value, TW_UINT16 itemType) {
  const TW_ONEVALUE container{itemType, static_cast<TW_UINT32>(value)};
  return SetContainer(cap, TWON_ONEVALUE, &container, sizeof container);
}

TwainResult TwainClient::SetFix32(TW_UINT16 cap, double value) {
  const TW_FIX32 item = ToFix32(value);
  return Set(cap, ItemAt<int>(&item, 0), TWTY_FIX32);
}

TwainResult TwainClient::SetFrame(double left, double top, double right, double bottom) {
  const struct {
    TW_UINT16 itemType;
    TW_FRAME frame;
  } container{TWTY_FRAME, {ToFix32(left), ToFix32(top), ToFix32(right), ToFix32(bottom)}};
  return SetContainer(ICAP_FRAMES, TWON_ONEVALUE, &container, sizeof container);
}

TwainResult TwainClient::SetResolution(double dpi) {
  const TwainResult result = SetFix32(ICAP_XRESOLUTION, dpi);
  return result == kSuccess ? SetFix32(ICAP_YRESOLUTION, dpi) : result;
}

TwainResult TwainClient::SetDepth(int bits) {
  const TwainResult result = Set(ICAP_PIXELTYPE, bits == 1 ? TWPT_BW : TWPT_GRAY);
  return result == kSuccess ? Set(ICAP_BITDEPTH, bits) : result;
}

TwainResult TwainClient::UseFeeder(bool use) {
  const TwainResult result = Set(CAP_FEEDERENABLED, use, TWTY_BOOL);
  return result == kSuccess ? Set(CAP_AUTOFEED, use, TWTY_BOOL) : result;
}
