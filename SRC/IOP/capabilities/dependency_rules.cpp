// The rules that tie capabilities together.
#include "capabilities/capability_store.h"

namespace {

// The image type that each pixel type stands for when nothing else is said.
constexpr ImageType kUsualImageTypes[] = {IMAGETYPE_BW, IMAGETYPE_GRAY8, IMAGETYPE_COLOR, IMAGETYPE_PALETTE};

struct ToneRule {
  uint16_t cap;
  std::optional<ToneMode> mode;
  bool alsoInBlackAndWhite;
};

constexpr ToneRule kToneRules[] = {
    {ICAP_BRIGHTNESS, ToneMode::BrightnessContrast, false},
    {ICAP_CONTRAST, ToneMode::BrightnessContrast, false},
    {ICAP_GAMMA, ToneMode::Gamma, true},
    {XCAP_TONECURVE_MASTER, ToneMode::MasterCurve, true},
    {XCAP_TONECURVE_RED, ToneMode::ColourCurves, true},
    {XCAP_TONECURVE_GREEN, ToneMode::ColourCurves, true},
    {XCAP_TONECURVE_BLUE, ToneMode::ColourCurves, true},
    {XCAP_COLORMATCHING, std::nullopt, false},
};

bool Contains(std::span<const uint32_t> list, uint32_t value) { return std::ranges::count(list, value) != 0; }

}  // namespace

// Rules do not run inside rules, nor during the redraw that one starts. The guard is the thread's own, so that a
// rule on a scan thread never swallows one that the application's thread is due to run.
template <typename Rule>
int CapabilityStore::RunRule(Rule rule) {
  if (m_ruleThread.exchange(GetCurrentThreadId()) == GetCurrentThreadId()) return 0;
  const win::OnExit finished([&] { m_ruleThread = 0; });
  return rule();
}

// Without a value, a rule takes the capability's current one: a reset passes none.
int CapabilityStore::SynchronizeCaps(long cap, const void* value) {
  const auto word = [&](CapId<CapItem::Word> id) { return value ? *static_cast<const uint32_t*>(value) : Get(id); };
  switch (cap) {
    case ICAP_PIXELTYPE:
      return RunRule([&] { return FollowPixelType(word(ICAP_PIXELTYPE)); });
    case XCAP_IMAGETYPE:
      return RunRule([&] { return FollowImageType(word(XCAP_IMAGETYPE)); });
    case ICAP_BITDEPTH:
      return RunRule([&] { return FollowBitDepth(word(ICAP_BITDEPTH)); });
    case ICAP_SUPPORTEDSIZES:
      return RunRule([&] { return ApplyStandardSize(); });
    case ICAP_PHYSICALWIDTH:
    case ICAP_PHYSICALHEIGHT:
    case XCAP_PAPERSIZE:
      return RunRule([&] {
        InitDefaultPaperSize();
        ValidateSupportedsizesFinalRange();
        return 0;
      });
  }
  const auto* tone = std::ranges::find(kToneRules, cap, &ToneRule::cap);
  if (tone == std::end(kToneRules)) return 0;
  return RunRule([&] {
    if (!tone->alsoInBlackAndWhite && Get(ICAP_PIXELTYPE) == TWPT_BW) return 0;
    if (tone->mode) m_toneMode = *tone->mode;
    m_host.RefreshPreview();
    return 0;
  });
}

int CapabilityStore::ApplyStandardSize() {
  if (const uint32_t code = Get(ICAP_SUPPORTEDSIZES)) {
    const IopPaperSize size(code);
    SetNoSyn(XCAP_IOPPAPERSIZE, size);
    SetNoSyn(ICAP_FRAMES, IopFrame{0, 0, size.width, size.height});
  }
  return 0;
}

int CapabilityStore::FollowPixelType(uint32_t pixelType) {
  if (pixelType >= std::size(kUsualImageTypes)) return IOP_CAP_OUTOFRANGE;
  const bool staysAtFourBits =
      pixelType == TWPT_GRAY && Get(ICAP_BITDEPTH) == 4 && Contains(AllowedDepths(pixelType), 4);
  const ImageTypeMeaning& mode = kImageTypes[staysAtFourBits ? IMAGETYPE_GRAY4 : kUsualImageTypes[pixelType]];
  const uint32_t oldPixelType = PixelTypeOf(Get(XCAP_IMAGETYPE)).value_or(TWPT_RGB);
  return ChooseImageType(SwitchScanMode(pixelType, mode.depth, XCAP_IMAGETYPE, mode.type, oldPixelType));
}

// The image type stands for the pixel type and depth that a client chose, so it counts as chosen with them, also
// when it was that type already.
int CapabilityStore::ChooseImageType(int result) {
  if (result == 0) m_caps.MarkChanged(XCAP_IMAGETYPE);
  return result;
}

int CapabilityStore::FollowImageType(uint32_t imageType) {
  const ImageTypeMeaning* mode = FindImageType(imageType);
  if (!mode) return IOP_CAP_OUTOFRANGE;
  const uint32_t oldPixelType = Get(ICAP_PIXELTYPE);
  const uint32_t oldDepth = Get(ICAP_BITDEPTH);
  const int result = SwitchScanMode(mode->pixelType, mode->depth, ICAP_PIXELTYPE, mode->pixelType, oldPixelType);
  if (result != 0 || !mode->textEnhanced) return result;

  // Text is binarized here, from what the device scans as grey.
  const ImageTypeMeaning& grey = kImageTypes[IMAGETYPE_GRAY8];
  if (SynchronizeCapWithDriver(ICAP_BITDEPTH, &grey.depth) != 0 ||
      SynchronizeCapWithDriver(ICAP_PIXELTYPE, &grey.pixelType) != 0) {
    SwitchScanMode(oldPixelType, oldDepth, ICAP_PIXELTYPE, oldPixelType, oldPixelType);
  }
  return 0;
}

int CapabilityStore::FollowBitDepth(uint32_t depth) {
  int result = depth == 1 || depth == 24 ? 0 : IOP_CAP_OUTOFRANGE;
  if (depth == 4) result = SetNoSyn(XCAP_IMAGETYPE, IMAGETYPE_GRAY4);
  if (depth == 8 && Get(ICAP_PIXELTYPE) == TWPT_GRAY) result = SetNoSyn(XCAP_IMAGETYPE, IMAGETYPE_GRAY8);
  return ChooseImageType(result);
}

// Sets the depth and the one of pixel type and image type that follows the other, or neither.
int CapabilityStore::SwitchScanMode(uint32_t pixelType, uint32_t depth, CapOf<uint32_t> follower, uint32_t value,
                                    uint32_t oldPixelType) {
  const uint32_t oldDepth = Get(ICAP_BITDEPTH);
  if (const int failure = SynchronizeBitdepths(pixelType)) return failure;
  int result = SetNoSyn(ICAP_BITDEPTH, depth);
  if (result == 0) result = SetNoSyn(follower, value);
  if (result != 0) {
    SynchronizeBitdepths(oldPixelType, oldDepth);
    SetNoSyn(ICAP_BITDEPTH, oldDepth);
  }
  return result;
}

// Memory strips cannot carry 4-bit grey.
std::vector<uint32_t> CapabilityStore::AllowedDepths(uint32_t pixelType) {
  const auto driver = ReadDriverValue(m_scanner, ICAP_BITDEPTH);
  if (!driver || driver->container != DRVCAP_ENUM) return {};
  const std::span offered(driver->As<DrvCapEnum>().items, driver->As<DrvCapEnum>().count);
  std::vector<uint32_t> depths;
  for (const ImageTypeMeaning& mode : kImageTypes) {
    if (mode.pixelType != pixelType || !Contains(offered, mode.depth) || Contains(depths, mode.depth)) continue;
    if (mode.depth != 4 || Get(ICAP_XFERMECH) != TWSX_MEMORY) depths.push_back(mode.depth);
  }
  return depths;
}

// After a refused change the old depth stays, also when it is no longer on offer, as the image type does.
int CapabilityStore::SynchronizeBitdepths(uint32_t pixelType, std::optional<uint32_t> oldDepth) {
  std::vector<uint32_t> depths = AllowedDepths(pixelType);
  if (depths.empty()) return IOP_CAP_NOTSUPPORTED;
  if (oldDepth && !Contains(depths, *oldDepth)) depths.insert(depths.begin(), *oldDepth);
  const S_IopSupportedCaps description{ICAP_BITDEPTH, IOP_CON_ENUMERATION, IOP_TYPE_UINT32, DRVUNIT_NONE,
                                       DRVCAPF_WRITETHROUGH};
  m_caps.Put(std::make_unique<IopCapEnum>(description, depths, depths.back(), depths.back()));
  return 0;
}

int CapabilityStore::SynchronizeScanModeArray(long cap, std::span<const uint32_t> values) {
  const bool ofPixelTypes = cap == ICAP_PIXELTYPE;
  const size_t known = ofPixelTypes ? std::size(kUsualImageTypes) : std::size(kImageTypes);
  if (std::ranges::any_of(values, [&](uint32_t value) { return value >= known; })) return IOP_CAP_OUTOFRANGE;

  std::vector<uint32_t> following;
  if (ofPixelTypes) {
    const auto offered = m_caps.Items(XCAP_IMAGETYPE, &IopCap::GetDeviceRange);
    for (const ImageTypeMeaning& mode : kImageTypes) {
      if (Contains(values, mode.pixelType) && Contains(offered, mode.type)) following.push_back(mode.type);
    }
  } else {
    for (const uint32_t imageType : values) following.push_back(kImageTypes[imageType].pixelType);
  }
  const int result = m_caps.Call(ofPixelTypes ? XCAP_IMAGETYPE : ICAP_PIXELTYPE, &IopCap::SetFinalRange,
                                 following.data(), std::ssize(following));
  if (result == 0) m_host.NotifyClients(IOPN_RANGECHANGED, cap);
  return result;
}

void CapabilityStore::ResetCurrentCap(long cap) {
  if (m_caps.Call(cap, &IopCap::ResetCurrent) != 0) return;
  m_host.NotifyClients(IOPN_CURRENTCHANGED, cap);
  SynchronizeCaps(cap, nullptr);
}

void CapabilityStore::ResetPreviewCapabilities() {
  for (const long cap :
       {ICAP_SUPPORTEDSIZES, XCAP_IOPPAPERSIZE, ICAP_ORIENTATION, XCAP_MIRROR, XCAP_INVERT, XCAP_FLIP}) {
    ResetCurrentCap(cap);
  }
}
