// What the tests of the three page libraries share: images as packed lines, and pages of text.
#pragma once

#include <string_view>
#include <vector>

#include "simulator/pages/image.h"

// The bytes that a line of so many pixels fills, without padding.
constexpr uint32_t PackedBytes(int width, int bits) { return (width * bits + 7) / 8; }

// The high bits of each grey level, first pixel first, with zeros up to the stride.
std::vector<uint8_t> Pack(const sim::Image& image, int bits, size_t stride);

// Every grey level is equally likely.
sim::Image RandomImage(int width, int height);

struct Type {
  int pixels = 30;  // the size of the font
  int weight = 400;
  bool isItalic = false;
  const char* face = "Tahoma";
};

// The text over and over, black on white, within a margin.
sim::Image SetText(std::wstring_view text, int width, int height, const Type& type = {});

inline constexpr std::wstring_view kEnglish =
    L"The mill stood idle through the winter, and its wheel froze in the race. By April the river had risen again, "
    L"so the miller's daughter opened the sluice and listened for the first slow knock of the timber. ";

// Calls `paint(x, y, level)` for each pixel's new level.
template <typename Paint>
sim::Image Repainted(sim::Image image, Paint paint) {
  for (int y = 0; y < image.Height(); ++y) {
    uint8_t* row = image.Row(y).data();
    for (int x = 0; x < image.Width(); ++x) row[x] = paint(x, y, row[x]);
  }
  return image;
}

void Paste(sim::Image& page, const sim::Image& picture, int left, int top);
