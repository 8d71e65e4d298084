// The entry points and the open jobs. A job's handle is a serial number, so a stale or made-up one finds nothing.
#include <map>
#include <new>
#include <optional>

#include "binarizer.h"
#include "win/dib.h"
#include "win/memory.h"
#include "win/sync.h"

namespace snqlib {
namespace {

constexpr int kGreyBits = 8, kResultBits = 1;
constexpr int kMaxWidth = 1 << 19;

// The binarizer is built by the first conversion, once a width is known, and carries what it has
// learned of noise, paper and ink from one block to the next.
struct Job {
  Parameters parameters = kDefaultParameters;
  std::optional<Binarizer> binarizer;
};

win::Lock g_lock;
std::map<uint32_t, Job> g_jobs;
uint32_t g_lastHandle = 0;

Job* FindJob(uint32_t handle) {
  // The pointer holds only while g_lock is held, since EndSNQRJOB32 may erase the job.
  const auto found = g_jobs.find(handle);
  return found == g_jobs.end() ? nullptr : &found->second;
}

// False for a value that is not a number, too.
template <typename Value>
bool IsWithin(Value value, Value least, Value most) {
  return value >= least && value <= most;
}

bool IsSound(const Parameters* parameters) {
  constexpr float kLeastFading = 0.01f, kMostNoiseMargin = 10;
  // With ink of at least 2, a cell counted as inked in FollowInk has paper above zero to divide
  // by. The widest stroke, 2 * 16 * 16 = 512 pixels, is the widest dip that Profile::Close can
  // fill.
  constexpr int kLeastInk = 2, kMostStroke = 2 * Profile::kMostReach * kCellPixels;
  return win::IsReadable(parameters, sizeof *parameters) && parameters->sourceBits == kGreyBits &&
         parameters->destinationBits == kResultBits && IsWithin(parameters->fading, kLeastFading, 1.0f) &&
         IsWithin(parameters->noiseMargin, 0.0f, kMostNoiseMargin) &&
         IsWithin(parameters->faintestInk, kLeastInk, kWhite) && IsWithin(parameters->blackLevel, 0, kWhite / 2) &&
         IsWithin<int>(parameters->widestStroke, kCellPixels, kMostStroke);
}

bool IsSound(const Block* block) {
  if (!win::IsReadable(block, sizeof *block) || !IsWithin(block->width, 1, kMaxWidth)) return false;
  const int greyBytes = win::RowBytes(block->width, kGreyBits);
  // Bounding the rows by division keeps the byte counts within an int: at the greatest width,
  // 524288 bytes a row allow 4095 rows.
  return IsWithin(block->rows, 1, INT32_MAX / greyBytes) && win::IsReadable(block->source, greyBytes * block->rows) &&
         win::IsWritable(block->destination, win::RowBytes(block->width, kResultBits) * block->rows);
}

void Convert(Job& job, const Block& block) {
  const size_t width = block.width;
  // Blocks of one width continue the same page; another width starts afresh, and all that was
  // learned is lost.
  if (!job.binarizer || job.binarizer->Width() != width) job.binarizer.emplace(width);
  const size_t greyBytes = win::RowBytes(width, kGreyBits), resultBytes = win::RowBytes(width, kResultBits);
  const auto* grey = static_cast<const uint8_t*>(block.source);
  auto* result = static_cast<uint8_t*>(block.destination);
  for (int row = 0; row < block.rows; ++row) {
    job.binarizer->NextRow(grey + row * greyBytes, {result + row * resultBytes, resultBytes}, job.parameters);
  }
}

}  // namespace

extern "C" {

__declspec(dllexport) uint32_t StartSNQRJOB32() try {
  const win::Guard guard(g_lock);
  // The count goes up before use, so the first handle is 1 and 0 is left to mean failure.
  g_jobs.try_emplace(++g_lastHandle);
  return g_lastHandle;
} catch (const std::bad_alloc&) {
  return 0;
}

__declspec(dllexport) int SetSNQRParameter32(uint32_t handle, const Parameters* parameters) {
  const win::Guard guard(g_lock);
  Job* job = FindJob(handle);
  if (!job || !IsSound(parameters)) return false;
  // What the binarizer has learned stays; only rows converted from now on use the new values.
  job->parameters = *parameters;
  return true;
}

__declspec(dllexport) int SNQRBinarize32(uint32_t handle, const Block* block) try {
  // The lock is held for the whole conversion, so the job cannot end midway, and other jobs wait.
  const win::Guard guard(g_lock);
  Job* job = FindJob(handle);
  if (!job || !IsSound(block)) return false;
  Convert(*job, *block);
  return true;
} catch (const std::bad_alloc&) {
  return false;
}

__declspec(dllexport) int EndSNQRJOB32(uint32_t handle) {
  const win::Guard guard(g_lock);
  return g_jobs.erase(handle) != 0;
}

}  // extern "C"

}  // namespace snqlib
