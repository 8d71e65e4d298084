#include "capabilities/translator.h"

#include <algorithm>
#include <cmath>

#include "session/indicators.h"
#include "tw_error.h"

namespace {

TwItem Encode(TW_UINT16 itemType, double value) {
  if (itemType == TWTY_FIX32) return {.fix32 = ToFix32(value)};
  return {.word = static_cast<TW_UINT32>(std::llround(value))};
}

double Decode(TW_UINT16 itemType, const TwItem& item) {
  return itemType == TWTY_FIX32 ? FromFix32(item.fix32) : item.word;
}

TW_UINT16 ResultOf(Fit fit) {
  Require(fit != Fit::OutOfRange, TWCC_BADVALUE);
  return fit == Fit::Exact ? TWRC_SUCCESS : TWRC_CHECKSTATUS;
}

}  // namespace

TwCapTranslator::TwCapTranslator(const Store& store) : m_store(store) {
  int count = 0;
  store.Manager().GetSupportedCapabilities(nullptr, &count);
  m_supported.resize(count);
  if (store.Manager().GetSupportedCapabilities(m_supported.data(), &count) != 0) m_supported.clear();
}

TwCapTranslator::Entry TwCapTranslator::Find(TW_UINT16 id, Access needed) const {
  const CapabilityRow* row = FindCapabilityRow(id);
  const auto held = std::ranges::find(m_supported, id, &S_IopSupportedCaps::id);
  Require(row && row->access >= needed && held != m_supported.end(), TWCC_BADCAP);

  Units units;
  if (held->units != 0) {
    units = {Read<uint32_t>(ICAP_UNITS, MSG_GETCURRENT), Read<uint32_t>(ICAP_XRESOLUTION, MSG_GETCURRENT),
             Read<uint32_t>(ICAP_YRESOLUTION, MSG_GETCURRENT)};
  }
  return {*row, *held, {id, units}};
}

uint16_t TwCapTranslator::StoredUnder(TW_UINT16 id) const {
  return id == CAP_INDICATORS ? IndicatorsStoredUnder(m_store) : id;
}

template <typename Value>
Value TwCapTranslator::Read(uint16_t id, TW_UINT16 message) const {
  const auto cap = CapOf<Value>::At(id);
  const std::optional<Value> value =
      message == MSG_GETDEFAULT ? m_store.ReadDefault<Value>(cap) : m_store.Read<Value>(cap);
  Require(value.has_value(), TWCC_BADCAP);
  return *value;
}

TwItem TwCapTranslator::ReadItem(const Entry& entry, TW_UINT16 message) const {
  const uint16_t id = StoredUnder(entry.row.id);
  if (entry.held.kind == IOP_CON_FRAME) return {.frame = entry.conversion.ToTwain(Read<IopFrame>(id, message))};
  const double value = entry.held.itemType == IOP_TYPE_REAL ? Read<double>(id, message) : Read<uint32_t>(id, message);
  return Encode(entry.row.itemType, entry.conversion.ToTwain(value));
}

IopRange TwCapTranslator::RangeOf(const Entry& entry) const {
  const std::optional<IopRange> range = m_store.Range(entry.row.id);
  Require(range.has_value(), TWCC_BADCAP);
  return *range;
}

TW_RANGE TwCapTranslator::DescribeRange(const Entry& entry) const {
  const IopRange range = RangeOf(entry);
  const Conversion& conversion = entry.conversion;
  const auto field = [&](double value) { return Encode(entry.row.itemType, value).word; };
  return {entry.row.itemType,
          field(conversion.ToTwain(range.minimum)),
          field(conversion.ToTwain(range.maximum)),
          field(conversion.IsAlwaysOne() ? 1 : conversion.StepToTwain(range.step)),
          ReadItem(entry, MSG_GETDEFAULT).word,
          ReadItem(entry, MSG_GETCURRENT).word};
}

TW_UINT16 TwCapTranslator::Get(TW_CAPABILITY& capability, TW_UINT16 message) {
  const TW_UINT16 id = capability.Cap;
  const Entry entry = Find(id, Access::Get);
  const uint8_t kind = entry.held.kind;
  const TW_UINT16 itemType = entry.row.itemType;
  if (kind == IOP_CON_SUPPORTEDSIZES || kind == IOP_CON_LUT) return TWRC_FAILURE;

  const bool withChoices = message == MSG_GET && !entry.row.oneValueOnly;
  if (kind == IOP_CON_ARRAY && !entry.row.oneValueOnly) {
    AnswerArray(capability, itemType, m_store.List(id));
  } else if (kind == IOP_CON_ENUMERATION && withChoices) {
    AnswerEnumeration(capability, itemType, m_store.List(id), Read<uint32_t>(id, MSG_GETCURRENT),
                      Read<uint32_t>(id, MSG_GETDEFAULT));
  } else if (kind == IOP_CON_RANGE && withChoices) {
    AnswerRange(capability, DescribeRange(entry));
  } else {
    const TwItem item = ReadItem(entry, message);
    if (id == CAP_FEEDERLOADED && item.word == 1) m_feederUsed = true;
    AnswerOneValue(capability, itemType, item);
  }
  return TWRC_SUCCESS;
}

TW_UINT16 TwCapTranslator::Set(const TW_CAPABILITY& capability) {
  const Entry entry = Find(capability.Cap, Access::All);
  switch (capability.ConType) {
    case TWON_ONEVALUE:
      return ResultOf(SetItem(entry, ReadOneValue(capability.hContainer, entry.row.itemType)));
    case TWON_ENUMERATION:
      return ResultOf(SetEnumeration(entry, capability.hContainer));
    case TWON_RANGE:
      return ResultOf(SetRange(entry, capability.hContainer));
    default:
      throw TwError{TWCC_BADVALUE};
  }
}

Fit TwCapTranslator::SetItem(const Entry& entry, const TwItem& item) {
  if (entry.held.kind == IOP_CON_FRAME) return SetFrame(entry, item.frame);
  const TW_UINT16 id = entry.row.id;
  const double given = Decode(entry.row.itemType, item);
  if (entry.conversion.IsAlwaysOne()) return given == 1 ? Fit::Exact : Fit::OutOfRange;

  const double converted = entry.conversion.ToManager(given);
  if (entry.held.itemType == IOP_TYPE_REAL)
    return m_store.SetUnsaved(CapOf<double>::At(id), converted) ? Fit::Exact : Fit::OutOfRange;

  int64_t whole = std::llround(converted);
  Fit fit = entry.held.kind == IOP_CON_RANGE ? FitToRange(whole, RangeOf(entry)) : Fit::Exact;
  // Gamma is kept in a hundred steps, so that only a whole one is promised to come back as it was given.
  if (fit == Fit::Exact && id == ICAP_GAMMA && given != std::trunc(given)) fit = Fit::Nearest;

  const auto value = static_cast<uint32_t>(whole);
  Require(m_store.SetUnsaved(CapOf<uint32_t>::At(StoredUnder(id)), value), TWCC_BADVALUE);
  ApplySideEffects(id, value);
  return fit;
}

void TwCapTranslator::ApplySideEffects(TW_UINT16 id, uint32_t value) {
  if (id == CAP_INDICATORS) NoteIndicatorsChoice(m_store, value != 0);
  if (id == CAP_FEEDERENABLED && value == 1) m_feederUsed = true;
  // A driver with a progress dialog is ours, which ignores the threshold while it chooses one itself.
  if (id == ICAP_THRESHOLD && m_store.Has(XCAP_PROGRESSDIALOG)) m_store.SetUnsaved(ICAP_AUTOBRIGHT, uint32_t{false});
}

Fit TwCapTranslator::SetFrame(const Entry& entry, const TW_FRAME& given) {
  IopFrame frame = entry.conversion.ToManager(given);
  const Fit fit = FitToBed(frame, Read<double>(ICAP_PHYSICALWIDTH, MSG_GETCURRENT),
                           Read<double>(ICAP_PHYSICALHEIGHT, MSG_GETCURRENT));
  Require(m_store.SetUnsaved(CapOf<IopFrame>::At(entry.row.id), frame), TWCC_BADVALUE);
  return fit;
}

Fit TwCapTranslator::SetEnumeration(const Entry& entry, TW_HANDLE container) {
  Require(entry.held.kind == IOP_CON_ENUMERATION, TWCC_BADVALUE);
  const OfferedList list = ReadEnumeration(container, entry.row.itemType);
  Require(m_store.SetList(entry.row.id, list.values), TWCC_BADVALUE);
  m_store.SetUnsaved(CapOf<uint32_t>::At(entry.row.id), list.current);
  return Fit::Exact;
}

// An application may send the range back with another current value, but cannot change the range.
Fit TwCapTranslator::SetRange(const Entry& entry, TW_HANDLE container) {
  Require(entry.held.kind == IOP_CON_RANGE, TWCC_BADVALUE);
  const TW_RANGE given = ReadRange(container, entry.row.itemType);
  const IopRange range = RangeOf(entry);
  const Conversion& conversion = entry.conversion;
  const auto number = [&](TW_UINT32 field) { return Decode(entry.row.itemType, {.word = field}); };
  Require(conversion.IsAlwaysOne() || (std::llround(conversion.ToManager(number(given.MinValue))) == range.minimum &&
                                       std::llround(conversion.ToManager(number(given.MaxValue))) == range.maximum &&
                                       std::llround(conversion.StepToManager(number(given.StepSize))) == range.step),
          TWCC_BADVALUE);
  return SetItem(entry, {.word = given.CurrentValue});
}

TW_UINT16 TwCapTranslator::Reset(TW_CAPABILITY& capability) {
  const uint16_t id = StoredUnder(Find(capability.Cap, Access::All).row.id);
  Iop_Manager& manager = m_store.Manager();
  manager.ResetCapabilityRange(id);
  manager.NotSaveRegistry(id);
  Require(manager.ResetCurrentCapability(id) == 0, TWCC_BADCAP);
  if (capability.Cap == CAP_INDICATORS) ApplySideEffects(CAP_INDICATORS, m_store.IsOn(CapOf<uint32_t>::At(id)));
  return Get(capability, MSG_GETCURRENT);
}
