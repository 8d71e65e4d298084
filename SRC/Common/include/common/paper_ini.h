// Reads "paper.ini". Its readers differ in where they look and in what they assume when an entry is missing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

constexpr double kMmPerInch = 25.4;

// What the manager and the window take for a paper that the file lacks, in inches.
constexpr double kFallbackPaperWidth = 11.65;
constexpr double kFallbackPaperHeight = 16.54;

// A size that is missing, or that no paper can have, is left out.
struct PaperEntry {
  std::optional<double> width;   // the short side, in inches
  std::optional<double> height;  // the long side
  std::optional<int> edge;       // 1: fed long edge first
};

// The entry for a value of XCAP_PAPERSIZE, from the file in that folder.
PaperEntry ReadPaperEntry(const std::string& folder, uint32_t paper);
