// The imaging layer's images. An image is known by a positive handle, and its pixels are reached through an access
// instance: a window on a rectangle of it. Calls return 0 or a handle, or else a negative status; none throws.
// Handles are never used twice, so a stale one is refused instead of reaching someone else's image.
//
// Rows run from the top. Colour is red, green, blue; bilevel rows start at the high bit, and a set bit is white.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <span>

namespace imaging {

using Handle = int;

enum Status : int {
  kOk = 0,
  kNoMemory = -1000,
  kNoAccess = -999,
  kBadHandle = -998,
  kBadClass = -997,
  kBadArgument = -996,
  kBadSize = -995,
  kBadRow = -994,
  kBadProperty = -993,
  kUnsupported = -992,  // not for an image of this class
  kBadChannel = -991,
  kBadShape = -990,
  kFirstReserved = -989,
  kLastReserved = -980,
};

enum class ImageClass : int { Bilevel = 0, Gray = 1, Palette = 2, Rgb = 3 };

constexpr unsigned kMaxSide = 65535;
constexpr int kLevels = 256;
constexpr int kMaxLevel = kLevels - 1;
constexpr int kColorSamples = 3;

using Color = std::array<uint8_t, kColorSamples>;
using Palette = std::array<Color, kLevels>;

// What each property reads from or writes to its address, or takes as its value.
enum class Property : int {
  Class = 1,           // reads an int
  BitsPerPixel = 2,    // reads a uint32_t
  Resolution = 9,      // reads a uint32_t: pixels per metre along the axis given as index
  SetResolution = 10,  // takes pixels per metre as its value
  Size = 17,           // reads a uint32_t: width in the low half, height in the high half
  BitOffset = 18,      // reads a uint32_t: where in its first byte a bilevel row begins
  Palette = 27,        // reads a Palette
  SetPalette = 28,     // of an instance; takes a Palette
  ToneRecord = 30,     // reads a ToneRecord*: that of the channel given as index
  CommitTone = 32,     // computes the table of every tone record
  Channel = 37,        // of an instance; takes the channel to equalize as its value
};

constexpr int kAxisX = 1;
constexpr int kAxisY = 2;

struct Instance;

// Bytes of an unpadded row; 0 for an unknown class.
unsigned RowBytes(ImageClass imageClass, unsigned width);

Handle CreateImage(unsigned width, unsigned height, ImageClass imageClass);
int DestroyImage(Handle image);
int ImageProperty(Handle image, Property property, int index, int value, void* address);

// The rectangle includes its right column and bottom row and must lie inside the image; null is the whole image.
Instance* OpenInstance(Handle image, const RECT* rect);
void CloseInstance(Instance* instance);
int InstanceProperty(Instance& instance, Property property, int value, const void* address);

// Rows count from the top of the instance's rectangle.
int ReadRow(const Instance& instance, unsigned row, std::span<uint8_t> buffer);
int WriteRow(Instance& instance, unsigned row, std::span<const uint8_t> buffer);
uint8_t* RowAddress(Instance& instance, unsigned row);

}  // namespace imaging
