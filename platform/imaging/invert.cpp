// Inversion. Rows are stored without gaps, so with every channel selected the image is one run of words.
#include <cstring>

#include "instance.h"

namespace imaging {
namespace {

// Inverts samples by flipping all their bits, which turns a level v into 255 - v and swaps black
// and white in bilevel rows. Invert runs inside Modify and picks the data to flip by class:
// palette entries, interleaved colours or the whole pixel run.
void InvertAll(std::span<uint8_t> bytes) {
  for (uint64_t word = 0; bytes.size() >= sizeof word; bytes = bytes.subspan(sizeof word)) {
    std::memcpy(&word, bytes.data(), sizeof word);
    word = ~word;
    std::memcpy(bytes.data(), &word, sizeof word);
  }
  for (uint8_t& byte : bytes) byte ^= UINT8_MAX;
}

void InvertColors(std::span<uint8_t> colors, Channels channels) {
  if (channels == Channels{true, true, true}) return InvertAll(colors);
  for (size_t sample = 0; sample < channels.size(); ++sample) {
    if (!channels[sample]) continue;
    for (size_t i = sample; i < colors.size(); i += kColorSamples) colors[i] ^= UINT8_MAX;
  }
}

}  // namespace

int Invert(Instance& instance, Channels channels) {
  return Modify(instance, [&](Raster& raster) {
    if (raster.imageClass == ImageClass::Palette) {
      // Pixels hold palette indexes, so changing the palette alters every pixel that uses it, and
      // Paste would not carry a cropped copy's palette back.
      Require(instance.IsWhole(), kUnsupported);
      for (Color& color : raster.palette) InvertColors(color, channels);
    } else if (raster.imageClass == ImageClass::Rgb) {
      InvertColors(raster.pixels, channels);
    } else if (raster.IsSelected(channels, 0)) {
      InvertAll(raster.pixels);
    }
  });
}

}  // namespace imaging
