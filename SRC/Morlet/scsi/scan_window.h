// The window that the device scans, and the parameter list of SET WINDOW and GET WINDOW that describes it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

constexpr size_t kWindowListBytes = 51;

enum class Composition : uint8_t { BlackAndWhite, Halftone, Gray };

struct ScanWindow {
  uint32_t xResolution = 0;
  uint32_t yResolution = 0;
  uint32_t left = 0;  // in base units
  uint32_t top = 0;
  uint32_t width = 0;  // in base units or pixels, by model
  uint32_t length = 0;
  uint8_t threshold = 0;  // 0 to 255, as the user sets it
  Composition composition = Composition::BlackAndWhite;
  uint8_t bitsPerPixel = 0;
  bool autoExposure = false;
  bool useLookUpTable = false;
  bool sizeInBaseUnits = false;
};

// As long as the device wants it; what lies beyond the fields that we know is zero.
std::vector<uint8_t> EncodeWindow(const ScanWindow& window, uint32_t descriptorLength);

uint32_t BitsPerPixelIn(std::span<const uint8_t, kWindowListBytes> list);
