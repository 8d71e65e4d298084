// Each setting in the order in which the driver needs it: the frame is in pixels, so it comes last.
#include "scan/device_setup.h"

#include <algorithm>

#include "image/image_geometry.h"
#include "image/tone_curves.h"

namespace {

// The driver saves what it is given, so a value that it has already is left alone.
int WriteToDriver(const ScanContext& context, long cap, uint32_t value) {
  unsigned long current = 0;
  if (context.scanner.GetCapabilityValue(cap, &current) == 0 && current == value) return 0;
  return context.caps.WriteToDriver(cap, value);
}

void SetScanMode(const ScanContext& context, bool asGrey) {
  WriteToDriver(context, ICAP_PIXELTYPE, asGrey ? uint32_t{TWPT_GRAY} : context.caps.Get(ICAP_PIXELTYPE));
  WriteToDriver(context, ICAP_BITDEPTH, asGrey ? kBitsPerByte : context.caps.Get(ICAP_BITDEPTH));
}

bool SendToneTables(const ScanContext& context) {
  const auto send = [&](int request, IopLut table) {
    return context.scanner.DeviceControl(request, table.data(), table.size(), nullptr, 0) == 0;
  };
  const uint32_t bits = context.caps.Get(ICAP_BITDEPTH);
  if (bits == 1) return context.Binarizes() && send(DRVCTL_SETLUT_GRAY, IopCapLut::Identity());

  const ToneCurves curves = ToneCurves::FromCapabilities(context);
  if (bits != kColourBits) return send(DRVCTL_SETLUT_GRAY, curves.master);
  return send(DRVCTL_SETLUT_RED, curves.red) && send(DRVCTL_SETLUT_GREEN, curves.green) &&
         send(DRVCTL_SETLUT_BLUE, curves.blue);
}

uint32_t NearestOnDevice(CapabilityStore& caps, CapOf<uint32_t> cap, uint32_t dpi) {
  if (caps.KindOf(cap) == IOP_CON_ENUMERATION) return caps.Get(cap);
  IopRange range{};
  long count = 1;
  if (caps.KindOf(cap) != IOP_CON_RANGE || caps.GetDeviceCapabilityRange(cap, &range, &count) != 0) return dpi;
  return std::max(std::min(dpi, range.maximum), range.minimum);
}

void SetResolutionsOnDevice(const ScanContext& context, PageLie lie) {
  const Resolution wanted = ScaledResolution(context.caps);
  uint32_t x = NearestOnDevice(context.caps, ICAP_XRESOLUTION, wanted.x);
  uint32_t y = NearestOnDevice(context.caps, ICAP_YRESOLUTION, wanted.y);
  if (IsSideways(lie)) std::swap(x, y);
  WriteToDriver(context, ICAP_XRESOLUTION, x);
  WriteToDriver(context, ICAP_YRESOLUTION, y);
}

// Dividing first is deliberate: it gives whole inches, as frames have always been raised, and every model's minimum
// is a whole inch of its native pixels, so nothing is lost by it.
uint32_t MinimumPixels(CapabilityStore& caps, CapOf<uint32_t> cap, uint32_t dpi) {
  const uint32_t nativeDpi = caps.Get(ICAP_XNATIVERESOLUTION);
  return nativeDpi == 0 ? 0 : caps.Get(cap) / nativeDpi * dpi;
}

}  // namespace

bool SetDeviceParameters(const ScanContext& context, ScanKind kind, PageLie lie) {
  SetScanMode(context, context.Binarizes());
  const bool isFinal = kind == ScanKind::Final;
  // A table that the device refused is applied by us instead, so that no scan loses its tone.
  const bool appliesTone = WriteToDriver(context, XCAP_DEVICELUT, isFinal) >= 0 && isFinal && SendToneTables(context);
  SetResolutionsOnDevice(context, lie);
  return appliesTone;
}

void RestoreScanMode(const ScanContext& context) { SetScanMode(context, false); }

IopFrame ClampToBed(CapabilityStore& caps, const IopFrame& area) {
  return {std::max(0.0, area.left), std::max(0.0, area.top),
          std::min(area.right, caps.Find<double>(ICAP_PHYSICALWIDTH).value_or(area.right)),
          std::min(area.bottom, caps.Find<double>(ICAP_PHYSICALHEIGHT).value_or(area.bottom))};
}

void SetDeviceFrame(const ScanContext& context, const IopFrame& area) {
  CapabilityStore& caps = context.caps;
  const DrvScanInfo info = context.ScanInfo();
  const IopFrame onBed = ClampToBed(caps, area);
  DrvCapFrame frame{MmToPixels(onBed.left, info.xResolution), MmToPixels(onBed.top, info.yResolution),
                    MmToPixels(onBed.Width(), info.xResolution), MmToPixels(onBed.Height(), info.yResolution)};

  // A line is a whole number of bytes.
  const uint32_t bits = caps.Get(ICAP_BITDEPTH);
  if (bits == 1 || bits == kNibbleBits) frame.width -= frame.width % (kBitsPerByte / bits);

  frame.width = std::max(frame.width, MinimumPixels(caps, XCAP_MINWIDTH, info.xResolution));
  frame.height = std::max(frame.height, MinimumPixels(caps, XCAP_MINLENGTH, info.yResolution));
  caps.WriteToDriver(ICAP_FRAMES, reinterpret_cast<unsigned long>(&frame));
}
