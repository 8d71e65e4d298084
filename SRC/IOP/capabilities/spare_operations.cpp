// Operations of the store that nothing in the product calls.
#include "capabilities/capability_store.h"

namespace {

struct ClassFormat {
  uint32_t pixelType;
  uint32_t bitDepth;
};

// By image class: bilevel, grey, palette, colour, and binarized text.
constexpr ClassFormat kClassFormats[] = {{TWPT_BW, 1}, {TWPT_GRAY, 8}, {TWPT_PALETTE, 8}, {TWPT_RGB, 24}, {TWPT_BW, 1}};

}  // namespace

int TranslateClassToCompBpp(int imageClass, uint32_t* pixelType, uint32_t* bitDepth) {
  if (imageClass < 0 || imageClass >= std::ssize(kClassFormats)) return IOP_CAP_NOTSUPPORTED;
  *pixelType = kClassFormats[imageClass].pixelType;
  *bitDepth = kClassFormats[imageClass].bitDepth;
  return 0;
}

int CapabilityStore::ValidatePaperSizeFinalRange() {
  const double bedWidth = Get<double>(ICAP_PHYSICALWIDTH);
  const double bedHeight = Get<double>(ICAP_PHYSICALHEIGHT);
  auto sizes = OfferedPaperSizes();
  if (!std::erase_if(sizes, [&](const IopPaperSize& size) { return size.width > bedWidth || size.height > bedHeight; }))
    return 0;
  long count = sizes.size();
  return SetFinalCapabilityRange(XCAP_IOPPAPERSIZE, sizes.data(), &count);
}
