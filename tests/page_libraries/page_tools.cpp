#include "page_tools.h"

#include <algorithm>
#include <random>
#include <string>

#include "win/gdi.h"

std::vector<uint8_t> Pack(const sim::Image& image, int bits, size_t stride) {
  std::vector<uint8_t> lines(stride * image.Height());
  for (int y = 0; y < image.Height(); ++y) {
    const uint8_t* row = image.Row(y).data();
    uint8_t* line = &lines[y * stride];
    for (int x = 0; x < image.Width(); ++x) line[x * bits / 8] |= row[x] >> (8 - bits) << (8 - bits - x * bits % 8);
  }
  return lines;
}

sim::Image RandomImage(int width, int height) {
  std::mt19937 random(width * height);
  return Repainted(sim::Image(width, height), [&](int, int, int) { return random(); });
}

sim::Image SetText(std::wstring_view text, int width, int height, const Type& type) {
  constexpr int kBits = 32;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, kBits, BI_RGB, 0, 0, 0, 0, 0};
  RGBQUAD* pixels = nullptr;
  const win::Bitmap bitmap(
      CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels), nullptr, 0));
  const win::Font font(CreateFontA(-type.pixels, 0, 0, 0, type.weight, type.isItalic, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, 0, type.face));
  const win::MemoryDc context(CreateCompatibleDC(nullptr));
  const win::Selection onBitmap(context.Get(), bitmap.Get()), inFont(context.Get(), font.Get());

  std::wstring enough;
  while (std::ssize(enough) < 3 * (width / type.pixels) * (height / type.pixels)) enough += text;
  RECT box{type.pixels, type.pixels / 2, width - type.pixels, height};
  PatBlt(context.Get(), 0, 0, width, height, WHITENESS);
  DrawTextW(context.Get(), enough.c_str(), enough.size(), &box, DT_WORDBREAK | DT_EDITCONTROL);
  GdiFlush();
  return Repainted(sim::Image(width, height), [&](int x, int y, int) {
    return pixels[y * width + x].rgbGreen < sim::kMidGrey ? sim::kBlack : sim::kWhite;
  });
}

void Paste(sim::Image& page, const sim::Image& picture, int left, int top) {
  for (int y = 0; y < picture.Height(); ++y) std::ranges::copy(picture.Row(y), page.Row(top + y).begin() + left);
}
