// Operations of the store that nothing in the product calls.
#include "capabilities/capability_store.h"

namespace {

// Looks up the pixel type and bit depth of an image or tone class, changes single fields of a
// capability entry, and narrows the offered paper sizes to those that fit the bed. Both class
// lookups go through one bounds-checked table reader and touch no store state. The two entry
// setters search and write under the list's lock.
struct ClassFormat {
  uint32_t pixelType;
  uint32_t bitDepth;
};

// By image class: bilevel, grey, palette, colour, and binarized text.
constexpr ClassFormat kClassFormats[] = {{TWPT_BW, 1}, {TWPT_GRAY, 8}, {TWPT_PALETTE, 8}, {TWPT_RGB, 24}, {TWPT_BW, 1}};

// By tone class: line art, grey, and full colour behind a palette.
constexpr ClassFormat kToneFormats[] = {{TWPT_BW, 1}, {TWPT_GRAY, 8}, {TWPT_PALETTE, 24}};

// The index is the class number, so the order of a table's rows carries its meaning: image class 3
// gives TWPT_RGB and 24 bits. An index outside the table leaves both outputs as they were.
int Translate(std::span<const ClassFormat> formats, int index, uint32_t* pixelType, uint32_t* bitDepth) {
  if (index < 0 || index >= std::ssize(formats)) return IOP_CAP_NOTSUPPORTED;
  *pixelType = formats[index].pixelType;
  *bitDepth = formats[index].bitDepth;
  return 0;
}

}  // namespace

int TranslateClassToCompBpp(int imageClass, uint32_t* pixelType, uint32_t* bitDepth) {
  return Translate(kClassFormats, imageClass, pixelType, bitDepth);
}

int TranslateToneClassToCompBpp(int toneClass, uint32_t* pixelType, uint32_t* bitDepth) {
  return Translate(kToneFormats, toneClass, pixelType, bitDepth);
}

// The lock spans the search and the write, so that the iterator still holds when it is used. A
// capability without an entry is passed over silently.
void IopCapList::SetCapKind(long cap, uint8_t kind) {
  const win::Guard guard(m_lock);
  if (const auto entry = FindCapEntry(cap); entry != m_entries.end()) (*entry)->description.kind = kind;
}

void IopCapList::SetCapFlags(long cap, uint8_t flags) {
  const win::Guard guard(m_lock);
  if (const auto entry = FindCapEntry(cap); entry != m_entries.end()) (*entry)->description.flags = flags;
}

int CapabilityStore::ValidatePaperSizeFinalRange() {
  const double bedWidth = Get<double>(ICAP_PHYSICALWIDTH);
  const double bedHeight = Get<double>(ICAP_PHYSICALHEIGHT);
  auto sizes = OfferedPaperSizes();
  // A size exactly as large as the bed stays. When nothing had to be removed, the range is left
  // alone and the result is 0.
  if (!std::erase_if(sizes,
                     [&](const IopPaperSize& size) { return size.width > bedWidth || size.height > bedHeight; })) {
    return 0;
  }
  long count = sizes.size();
  return SetFinalCapabilityRange(XCAP_IOPPAPERSIZE, sizes.data(), &count);
}
