// PelqImage to and from packed device-independent bitmaps, whose rows run from the bottom and whose colours are
// blue, green, red.
#include <algorithm>
#include <climits>
#include <cstring>
#include <tuple>
#include <utility>

#include "image_access.h"
#include "win/dib.h"
#include "win/handles.h"
#include "win/memory.h"

using imaging::kColorSamples;

namespace {

// Converts between the image's rows and bitmaps in the Windows layout. On the way in, CanImport
// checks the header and the size before Import creates the image and copies palette and rows. On
// the way out, GetDIB allocates a zeroed block, WriteDib fills in header, colours and rows, and
// WriteDibRow reduces the pixels where m_bits is below the image's own depth. A bitmap made for
// the object's own use is kept in m_dib until FreeDIB.
constexpr unsigned kBilevelBits = 1;
constexpr unsigned kIndexedBits = 8;
constexpr unsigned kColorBits = 24;
constexpr imaging::Color kWhite{imaging::kMaxLevel, imaging::kMaxLevel, imaging::kMaxLevel};

bool IsDibDepth(unsigned bits) { return bits == kBilevelBits || bits == kIndexedBits || bits == kColorBits; }

bool FitsInMemory(const win::DibLayout& layout) {
  // The sides are bounded before Stride is computed from the width, and the product below is taken
  // in 64 bits because it can exceed 32.
  if (layout.width == 0 || layout.width > imaging::kMaxSide) return false;
  if (layout.height == 0 || layout.height > imaging::kMaxSide) return false;
  return uint64_t{layout.Stride()} * layout.height + layout.HeaderBytes() <= INT_MAX;
}

win::DibLayout LayoutOf(const BITMAPINFOHEADER& header) {
  // A negative biHeight, which marks a bitmap stored from the top, turns into a huge unsigned
  // value that FitsInMemory refuses.
  return {static_cast<uint32_t>(header.biWidth), static_cast<uint32_t>(header.biHeight), header.biBitCount};
}

bool CanImport(const BITMAPINFO* dib, size_t available) {
  if (available < sizeof dib->bmiHeader || !win::IsReadable(dib, sizeof dib->bmiHeader)) return false;
  const win::DibLayout layout = LayoutOf(dib->bmiHeader);
  return IsDibDepth(layout.bits) && dib->bmiHeader.biCompression == BI_RGB && FitsInMemory(layout) &&
         layout.TotalBytes() <= available && win::IsReadable(dib, layout.TotalBytes());
}

// A bitmap that gives no horizontal resolution is taken to be meant for the screen.
std::pair<unsigned, unsigned> DotsPerInch(const BITMAPINFOHEADER& header) {
  constexpr int kWholeInchesPerMetre = 39;
  constexpr unsigned kScreenDpi = 72;
  if (header.biXPelsPerMeter == 0) return {kScreenDpi, kScreenDpi};
  return {header.biXPelsPerMeter / kWholeInchesPerMetre, header.biYPelsPerMeter / kWholeInchesPerMetre};
}

// Reads an entry for each palette place, so it suits only 8-bit bitmaps; a 1-bit one holds fewer.
imaging::Palette PaletteOf(const BITMAPINFO& dib) {
  imaging::Palette palette;
  const RGBQUAD* entry = dib.bmiColors;
  for (imaging::Color& color : palette) {
    color = {entry->rgbRed, entry->rgbGreen, entry->rgbBlue};
    ++entry;
  }
  return palette;
}

// The owner may state fewer bits than the image has; any other difference would overrun the image's rows.
bool DescribesItsImage(const PelqImage& image) {
  using imaging::Property;
  const auto size = ReadProperty<uint32_t>(image.m_handle, Property::Size);
  return ReadProperty<int>(image.m_handle, Property::Class) == image.m_class && LOWORD(size) == image.m_width &&
         HIWORD(size) == image.m_height &&
         ReadProperty<uint32_t>(image.m_handle, Property::BitsPerPixel) >= image.m_bits;
}

// Three bits of red, three of green, two of blue.
imaging::Color CubeColor(int index) {
  constexpr int kThreeBitStep = 3643, kHundredths = 100, kTwoBitStep = 85;
  // MulDiv rounds to the nearest, so the step of 36.43 spreads 0 to 7 over 0 to 255. Index 181
  // (101 101 01 in binary) gives red 182, green 182 and blue 85.
  return {static_cast<uint8_t>(MulDiv(index >> 5, kThreeBitStep, kHundredths)),
          static_cast<uint8_t>(MulDiv((index >> 2) & 0b111, kThreeBitStep, kHundredths)),
          static_cast<uint8_t>((index & 0b11) * kTwoBitStep)};
}

uint8_t NearestIndex(const imaging::Palette& colors, const uint8_t* pixel) {
  const auto distance = [pixel](const imaging::Color& color) {
    int sum = 0;
    for (int i = 0; i < kColorSamples; ++i) sum += (color[i] - pixel[i]) * (color[i] - pixel[i]);
    return sum;
  };
  // min_element takes the first of equals, so black goes to entry 1 of the reduced palette rather
  // than into its black upper half.
  return static_cast<uint8_t>(std::ranges::min_element(colors, {}, distance) - colors.begin());
}

}  // namespace

PelqImage::PelqImage(const BITMAPINFO* dib) {
  // A bare pointer has no known size, so the readability test alone sets the limit. If the bitmap
  // is refused, the object is left without an image.
  if (CanImport(dib, SIZE_MAX)) Import(*dib);
}

PelqImage::PelqImage(HGLOBAL dibHandle) {
  const win::GlobalView view(dibHandle);
  if (CanImport(view.Data<BITMAPINFO>(), view.Size())) Import(*view.Data<BITMAPINFO>());
  // Taken over last, because Import calls Create, which frees m_dib; set earlier, the handle would
  // be freed while still being read. From here on the object frees it, even when the import was
  // refused.
  m_dib = dibHandle;
}

void PelqImage::Import(const BITMAPINFO& dib) {
  const win::DibLayout layout = LayoutOf(dib.bmiHeader);
  m_width = layout.width;
  m_height = layout.height;
  m_bits = layout.bits;
  m_class = m_bits == kBilevelBits ? IMG_CLASS_BILEVEL : m_bits == kIndexedBits ? IMG_CLASS_PALETTE : IMG_CLASS_RGB;
  std::tie(m_xResolution, m_yResolution) = DotsPerInch(dib.bmiHeader);
  if (Create() != IMG_OK) return;
  const ImageAccess access(this, nullptr);
  if (!access) return;

  if (m_class == IMG_CLASS_PALETTE) {
    const imaging::Palette palette = PaletteOf(dib);
    imaging::InstanceProperty(*access, imaging::Property::SetPalette, 0, &palette);
  }
  const uint8_t* stored = reinterpret_cast<const uint8_t*>(&dib) + layout.HeaderBytes();
  // The first stored row is the image's last. Testing before the decrement lets the unsigned
  // counter reach row 0 and stop: a height of 3 gives 2, 1, 0.
  for (unsigned row = m_height; row-- > 0; stored += layout.Stride()) {
    if (m_class == IMG_CLASS_RGB) {
      SwapRGB(imaging::RowAddress(*access, row), stored, m_width);
    } else {
      // Copies only the bytes that hold pixels, and the loop steps over the padding: ten 8-bit
      // pixels copy 10 bytes and advance 12.
      std::memcpy(imaging::RowAddress(*access, row), stored, GetLineSize(0));
    }
  }
}

HGLOBAL PelqImage::GetDIB(unsigned flags) {
  // GMEM_DDESHARE asks for a fresh copy that belongs to the caller. With other flags the object
  // keeps the block in m_dib and frees it itself, so the caller must not.
  const bool forCaller = flags == GMEM_DDESHARE;
  if (!IsDibDepth(m_bits) || m_width == 0 || m_height == 0) return nullptr;
  if (m_dib && !forCaller) return m_dib;

  const win::DibLayout layout{m_width, m_height, m_bits};
  if (!FitsInMemory(layout) || !DescribesItsImage(*this)) return nullptr;

  // Zeroing matters: NormalizedBWToPacked only sets bits, and WriteDib leaves the row padding and
  // the fourth byte of each colour unwritten.
  win::GlobalBlock block = win::GlobalBlock::Allocate(layout.TotalBytes(), flags | GMEM_ZEROINIT);
  if (!block || !WriteDib(block.Lock().Data())) return nullptr;
  if (!forCaller) m_dib = block.Get();
  return block.Release();
}

void PelqImage::FreeDIB() {
  if (m_dib) GlobalFree(std::exchange(m_dib, nullptr));
}

bool PelqImage::WriteDib(unsigned char* dib) {
  const ImageAccess access(this, nullptr);
  if (!access) return false;
  const win::DibLayout layout{m_width, m_height, m_bits};
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = m_width;
  header.biHeight = m_height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(m_bits);
  std::memcpy(dib, &header, sizeof header);

  const ColorTable colors = DibColors();
  for (unsigned i = 0; i < layout.colours; ++i) SwapRGB(dib + sizeof header + i * sizeof(RGBQUAD), colors[i].data(), 1);

  uint8_t* stored = dib + layout.HeaderBytes();
  for (unsigned row = m_height; row-- > 0; stored += layout.Stride()) {
    WriteDibRow(stored, imaging::RowAddress(*access, row), colors);
  }
  return true;
}

void PelqImage::WriteDibRow(unsigned char* dst, const unsigned char* src, const ColorTable& colors) const {
  if (m_bits == kColorBits) {
    SwapRGB(dst, src, m_width);
  } else if (m_bits == kBilevelBits && m_class != IMG_CLASS_BILEVEL) {
    NormalizedBWToPacked(dst, src);
  } else if (m_class == IMG_CLASS_RGB) {
    for (unsigned x = 0; x < m_width; ++x) dst[x] = NearestIndex(colors, src + x * kColorSamples);
  } else {
    std::memcpy(dst, src, GetLineSize(0));
  }
}

// The imaging layer gives a grey image the grey ramp as its palette.
PelqImage::ColorTable PelqImage::DibColors() const {
  if (m_bits == kBilevelBits) return {imaging::Color{}, kWhite};
  if (m_class == IMG_CLASS_RGB) return CalculatePColorPalette();
  return ReadProperty<imaging::Palette>(m_handle, imaging::Property::Palette);
}

// White, then every other shade of the cube's red; the upper half stays black.
PelqImage::ColorTable PelqImage::CalculatePColorPalette() {
  constexpr int kColorsPerRed = 32;
  const ColorTable cube = CalculateMColorPalette();
  ColorTable colors{kWhite};
  // Only reds 0, 2, 4 and 6 are taken: i from 0 to 31 copies cube entries 0 to 31, i at 32 jumps
  // to cube entry 64, and the last, 126, takes 222. Cube entry 223 has no place because white
  // holds entry 0.
  for (int i = 0; i + 1 < imaging::kLevels / 2; ++i) colors[i + 1] = cube[i + i / kColorsPerRed * kColorsPerRed];
  return colors;
}

PelqImage::ColorTable PelqImage::CalculateMColorPalette() {
  ColorTable colors;
  for (int i = 0; i < imaging::kLevels; ++i) colors[i] = CubeColor(i);
  return colors;
}

void PelqImage::NormalizedBWToPacked(unsigned char* dst, const unsigned char* src) const {
  constexpr unsigned kFirstBit = 0x80;
  for (unsigned x = 0; x < m_width; ++x) {
    // Takes the first sample of each pixel, and a nonzero value counts as white. The leftmost
    // pixel is the highest bit: pixel 10 sets 0x20 in byte 1.
    if (src[x * GetPlanes()] != 0) dst[x / CHAR_BIT] |= kFirstBit >> (x % CHAR_BIT);
  }
}

void PelqImage::SwapRGB(unsigned char* dst, const unsigned char* src, int pixels) {
  if (dst && src && pixels > 0) win::SwapRedAndBlue(dst, src, pixels);
}
