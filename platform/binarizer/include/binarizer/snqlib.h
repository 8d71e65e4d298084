// SNQLIB32.DLL turns grey rows into black and white, following the paper and the ink as they change over the page.
// A job takes the rows of its pages from top to bottom, and the result does not depend on how they are cut into
// blocks. The entry points are bound by name; each returns 0 for failure.
#pragma once

#include <cstdint>

namespace snqlib {

struct Parameters {
  int32_t sourceBits;       // 8
  int32_t destinationBits;  // 1
  int32_t unused3To6[4];
  float fading;       // 0.01 to 1: the share of the ink's remembered strength that is forgotten with each row
  float noiseMargin;  // 0 to 10: by how many standard deviations of the paper's noise ink must stand out
  float unused9;
  int32_t unused10;
  int32_t faintestInk;   // 2 to 255: the contrast of the faintest ink to be kept; paper may vary by half as much
  int32_t blackLevel;    // 0 to 127: a wide area darker than this is black, however softly it begins, unless a
                         // shade across most of the row leads down to it
  int32_t widestStroke;  // 16 to 512 pixels: a grey area that is wider is tinted paper
};
static_assert(sizeof(Parameters) == 52);

// What a job works with until it is given others.
constexpr Parameters kDefaultParameters{8, 1, {1, 1, 1, 0}, 0.1f, 3.0f, 18.0f, 120, 32, 64, 64};

// Rows of both kinds are padded to whole 32-bit words. In the result 1 is white, padding included.
struct Block {
  const void* source;
  void* destination;
  int32_t width;
  int32_t rows;
};
static_assert(sizeof(Block) == 16);

using StartJob = uint32_t();                                            // "StartSNQRJOB32"
using SetParameters = int(uint32_t job, const Parameters* parameters);  // "SetSNQRParameter32"
using Binarize = int(uint32_t job, const Block* block);                 // "SNQRBinarize32"
using EndJob = int(uint32_t job);                                       // "EndSNQRJOB32"

}  // namespace snqlib
