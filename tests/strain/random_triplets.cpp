// Chance alone would hardly ever get a scan going or past a container's first check. So the triplets that move the
// state on are drawn more often, and containers start from what the source itself answers and are then changed.
#include "random_triplets.h"

#include <cstring>

#include "win/text.h"

namespace {

struct Odds {
  uint32_t weight;
  TW_UINT32 group;
  TW_UINT16 type;
  std::vector<TW_UINT16> messages;
};

const Odds kOdds[] = {
    {24, DG_CONTROL, DAT_CAPABILITY, {MSG_SET}},
    {16, DG_CONTROL, DAT_CAPABILITY, {MSG_GET, MSG_GETCURRENT, MSG_GETDEFAULT, MSG_RESET, MSG_QUERYSUPPORT}},
    {2, DG_CONTROL, DAT_USERINTERFACE, {MSG_ENABLEDS}},
    {3, DG_CONTROL, DAT_USERINTERFACE, {MSG_DISABLEDS}},
    {8, DG_CONTROL, DAT_PENDINGXFERS, {MSG_GET, MSG_ENDXFER, MSG_ENDXFER, MSG_ENDXFER, MSG_RESET}},
    {4, DG_CONTROL, DAT_SETUPMEMXFER, {MSG_GET}},
    {4, DG_CONTROL, DAT_SETUPFILEXFER, {MSG_GET, MSG_GETDEFAULT, MSG_SET, MSG_SET, MSG_RESET}},
    {3, DG_CONTROL, DAT_EVENT, {MSG_PROCESSEVENT}},
    {1, DG_CONTROL, DAT_STATUS, {MSG_GET}},
    {1, DG_CONTROL, DAT_XFERGROUP, {MSG_GET}},
    {1, DG_CONTROL, DAT_IDENTITY, {MSG_GET, MSG_OPENDS}},
    {4, DG_IMAGE, DAT_IMAGEINFO, {MSG_GET}},
    {5, DG_IMAGE, DAT_IMAGELAYOUT, {MSG_GET, MSG_GETDEFAULT, MSG_SET, MSG_SET, MSG_SET, MSG_SET, MSG_RESET}},
    {14, DG_IMAGE, DAT_IMAGEMEMXFER, {MSG_GET}},
    {3, DG_IMAGE, DAT_IMAGENATIVEXFER, {MSG_GET}},
    {3, DG_IMAGE, DAT_IMAGEFILEXFER, {MSG_GET}},
    {1, DG_IMAGE, DAT_PALETTE8, {MSG_GET, MSG_SET}},
    {1, DG_IMAGE, DAT_CAPABILITY, {MSG_GET, MSG_ENDXFER}},
    {1, DG_CONTROL, DAT_IMAGEINFO, {MSG_GET}},
    {1, 0x80, 0x8001, {MSG_NULL, 0xFFFF}},
};

template <typename Record>
std::vector<uint8_t> BytesOf(const Record& record) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
  return {bytes, bytes + sizeof record};
}

void Overwrite(std::vector<uint8_t>& container, size_t offset, TW_UINT32 value) {
  if (offset + sizeof value <= container.size()) std::memcpy(&container[offset], &value, sizeof value);
}

}  // namespace

Triplet RandomTriplets::Choose() {
  uint32_t total = 0;
  for (const Odds& odds : kOdds) total += odds.weight;
  const Odds* drawn = kOdds;
  for (uint32_t lot = Below(total); lot >= drawn->weight; ++drawn) lot -= drawn->weight;
  return {drawn->group, drawn->type, drawn->messages[Below(drawn->messages.size())]};
}

template <typename Record>
TwainResult RandomTriplets::SendRecord(Triplet triplet, Record& record) {
  void* guarded = std::memcpy(m_records.Last(sizeof record), &record, sizeof record);
  const TwainResult result = m_twain.Call(triplet.group, triplet.type, triplet.message, guarded);
  std::memcpy(&record, guarded, sizeof record);
  return result;
}

template <typename Record>
TwainResult RandomTriplets::SendNoise(Triplet triplet) {
  Record record;
  std::memset(&record, Below(256), sizeof record);
  return SendRecord(triplet, record);
}

TwainResult RandomTriplets::Send(Triplet triplet) {
  if (OneIn(25)) return m_twain.Call(triplet.group, triplet.type, triplet.message, nullptr);
  switch (triplet.type) {
    case DAT_CAPABILITY:
      return SendCapability(triplet);
    case DAT_USERINTERFACE: {
      TW_USERINTERFACE request{OneIn(20), OneIn(2), OneIn(4) ? nullptr : m_twain.Window()};
      return SendRecord(triplet, request);
    }
    case DAT_EVENT: {
      m_twain.PumpMessages();
      MSG message{m_twain.Window(), OneOf<UINT>({WM_NULL, WM_KEYDOWN, WM_QUIT, WM_USER}), VK_RETURN, 0, 0, {}};
      TW_EVENT event{OneIn(5) ? nullptr : &message, MSG_NULL};
      return SendRecord(triplet, event);
    }
    case DAT_IDENTITY: {
      TW_IDENTITY source = m_twain.Source();
      return SendRecord(triplet, source);
    }
    case DAT_PENDINGXFERS:
      return SendNoise<TW_PENDINGXFERS>(triplet);
    case DAT_SETUPMEMXFER:
      return SendNoise<TW_SETUPMEMXFER>(triplet);
    case DAT_IMAGEINFO:
      return SendNoise<TW_IMAGEINFO>(triplet);
    case DAT_SETUPFILEXFER:
      return SendFileSetup(triplet);
    case DAT_IMAGELAYOUT:
      return SendLayout(triplet);
    case DAT_IMAGEMEMXFER:
      return SendStrip(triplet);
    case DAT_IMAGENATIVEXFER:
      return SendNative(triplet);
    default:
      return SendNoise<TW_UINT32>(triplet);
  }
}

TW_UINT16 RandomTriplets::AnyCapability() {
  if (OneIn(20)) return Below(0x10000);
  if (OneIn(3)) return OneIn(4) ? CAP_AUTHOR + Below(0x10) : ICAP_AUTOBRIGHT + Below(0x2E);
  return OneOf({CAP_XFERCOUNT, ICAP_PIXELTYPE, ICAP_BITDEPTH, ICAP_UNITS, ICAP_XFERMECH, CAP_FEEDERENABLED,
                CAP_AUTOFEED, CAP_INDICATORS, ICAP_FRAMES, ICAP_XRESOLUTION, ICAP_YRESOLUTION, ICAP_XSCALING,
                ICAP_YSCALING, ICAP_BRIGHTNESS, ICAP_GAMMA, ICAP_SUPPORTEDSIZES});
}

TW_UINT32 RandomTriplets::AnyItem() {
  if (OneIn(8)) return m_random();
  return OneOf<TW_UINT32>(
      {0, 0, 1, 1, 1, 2, 3, 4, 5, 8, 150, 200, 333, 600, 0x7FFF, 0x8000, 0xFFFF, 0x8000'0000, 0xFFFF'FFFF});
}

// Mostly a small one, which keeps the scans short; else empty, inside out or far off the bed.
TW_FRAME RandomTriplets::AnyFrame() {
  const auto inches = [this](double least) { return least + Below(1000) / 1000.0; };
  const auto wild = [this] { return ToFix32(OneOf({-32000.0, -1.0, 0.0, 0.001, 2.0, 2.0, 16.9, 17.0, 32000.0})); };
  if (OneIn(5)) return {wild(), wild(), wild(), wild()};
  return {ToFix32(inches(0)), ToFix32(inches(0)), ToFix32(inches(2)), ToFix32(inches(2))};
}

std::vector<uint8_t> RandomTriplets::Container(TW_CAPABILITY& capability) {
  if (capability.Cap == ICAP_FRAMES) {
    const struct {
      TW_UINT16 itemType;
      TW_FRAME frame;
    } container{TWTY_FRAME, AnyFrame()};
    return BytesOf(container);
  }
  TW_CAPABILITY asked = capability;
  m_twain.Call(DG_CONTROL, DAT_CAPABILITY, OneIn(4) ? MSG_GET : MSG_GETCURRENT, &asked);
  const win::GlobalBlock answer(asked.hContainer);
  if (!answer) return BytesOf(TW_ONEVALUE{TWTY_UINT16, AnyItem()});

  const win::GlobalView view = answer.Lock();
  std::vector<uint8_t> container(view.Data(), view.Data() + view.Size());
  capability.ConType = asked.ConType;
  if (asked.ConType == TWON_ONEVALUE) Overwrite(container, offsetof(TW_ONEVALUE, Item), AnyItem());
  if (asked.ConType == TWON_RANGE) Overwrite(container, offsetof(TW_RANGE, CurrentValue), AnyItem());
  if (asked.ConType == TWON_ENUMERATION) Overwrite(container, offsetof(TW_ENUMERATION, CurrentIndex), Below(3));
  return container;
}

void RandomTriplets::Spoil(TW_CAPABILITY& capability, std::vector<uint8_t>& container) {
  switch (Below(5)) {
    case 0:
      return container.resize(Below(container.size()));
    case 1:
      capability.ConType = Below(TWON_RANGE + 2);
      return;
    case 2:
      container[0] = Below(TWTY_STR255 + 2);
      return;
    case 3:
      return Overwrite(container, offsetof(TW_ENUMERATION, NumItems), AnyItem());
    default:
      return Overwrite(container, Below(container.size()), AnyItem());
  }
}

TwainResult RandomTriplets::SendCapability(Triplet triplet) {
  TW_CAPABILITY capability{AnyCapability(), TWON_ONEVALUE, nullptr};
  if (triplet.message == MSG_SET) {
    std::vector<uint8_t> container = Container(capability);
    if (OneIn(4)) Spoil(capability, container);
    if (!container.empty()) {
      win::GlobalBlock block = win::GlobalBlock::Allocate(container.size());
      std::memcpy(block.Lock().Data(), container.data(), container.size());
      capability.hContainer = block.Release();
    }
  }
  const TwainResult result = SendRecord(triplet, capability);
  const win::GlobalBlock ours(capability.hContainer);
  return result;
}

TwainResult RandomTriplets::SendLayout(Triplet triplet) {
  TW_IMAGELAYOUT layout{AnyFrame(), AnyItem(), AnyItem(), AnyItem()};
  return SendRecord(triplet, layout);
}

TwainResult RandomTriplets::SendFileSetup(Triplet triplet) {
  TW_SETUPFILEXFER setup{"", OneIn(5) ? TWFF_TIFF : TWFF_BMP, 0};
  win::CopyText(setup.FileName, OneOf({"page.bmp", "page.bmp", "", "no\\such\\folder.bmp", "?*"}));
  if (OneIn(8)) std::memset(&setup, 'a', offsetof(TW_SETUPFILEXFER, Format));
  return SendRecord(triplet, setup);
}

TwainResult RandomTriplets::SendStrip(Triplet triplet) {
  TW_SETUPMEMXFER sizes{1, 0x8000, 0x8000};
  if (!OneIn(4)) m_twain.Call(DG_CONTROL, DAT_SETUPMEMXFER, MSG_GET, &sizes);
  const uint32_t length = std::min<uint32_t>(
      m_strips.Capacity(), OneOf({0u, sizes.MinBufSize - 1, sizes.MinBufSize, sizes.MinBufSize + Below(0x4000),
                                  sizes.Preferred, sizes.Preferred, sizes.MaxBufSize, sizes.MaxBufSize + 1}));
  TW_IMAGEMEMXFER strip{};
  strip.Memory = {TWMF_APPOWNS | TWMF_POINTER, length, OneIn(20) ? nullptr : m_strips.Last(length)};

  win::GlobalBlock block;
  if (OneIn(5)) {
    block = win::GlobalBlock::Allocate(OneIn(4) ? length / 2 : length);
    strip.Memory = {TWMF_APPOWNS | TWMF_HANDLE, length, block.Get()};
  } else if (OneIn(20)) {
    strip.Memory.Flags = TWMF_APPOWNS;
  }
  return SendRecord(triplet, strip);
}

TwainResult RandomTriplets::SendNative(Triplet triplet) {
  TW_HANDLE handle = nullptr;
  const TwainResult result = SendRecord(triplet, handle);
  const win::GlobalBlock ours(handle);
  return result;
}
