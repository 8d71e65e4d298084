// The named resolutions in the current user's registry.
//
// Entries are numbered from 1 to "Count" and read "<item value>,<name>". The first nine are presets, which only an
// installer writes; the rest are the user's own. Loading goes by the values that are really there, so a wild "Count"
// costs nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tarrock/iop_types.h"

struct Resolution {
  uint32_t x;
  uint32_t y;
};

// An item value holds X in bits 0-14, the protection mark in bit 15, and Y above them, where 0 means "as X".
constexpr uint32_t kProtectedResolution = 0x8000;

constexpr uint32_t ItemValueOf(uint32_t dpi) { return dpi << 16 | dpi; }

constexpr Resolution ResolutionOf(uint32_t itemValue) {
  const uint32_t x = itemValue & (kProtectedResolution - 1);
  const uint32_t y = itemValue >> 16;
  return {x, y ? y : x};
}

// What the scanner takes as it is set up now.
struct ResolutionLimits {
  IopRange x = {};
  IopRange y = {};
  bool mustBeEqual = false;

  static bool Holds(const IopRange& range, uint32_t dpi);
  bool Accepts(Resolution resolution) const;
};

struct NamedResolution {
  uint32_t itemValue;
  std::string name;
  bool isDefault = false;
};

// The longest name that survives being stored.
constexpr int kMaxResolutionName = 244;

std::vector<NamedResolution> LoadAllResolutions();
std::vector<NamedResolution> LoadCustomResolutions();
// Replaces the user's own entries. A failure is not reported.
void SaveCustomResolutions(const std::vector<NamedResolution>& entries);
