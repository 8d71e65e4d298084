// Lines copied as they are or from right to left. Both go by whole bytes, and then shift the line to start at the
// high bit if it does not.
#include <array>

#include "turn.h"

namespace imgrot {
namespace {

template <size_t kBits>
constexpr auto kMirroredByte = [] {
  constexpr unsigned kPixelMask = (1u << kBits) - 1;
  std::array<uint8_t, 1 << kByteBits> table{};
  for (unsigned byte = 0; byte < table.size(); ++byte) {
    for (size_t at = 0; at < kByteBits; at += kBits) table[byte] = table[byte] << kBits | (byte >> at & kPixelMask);
  }
  return table;
}();

// Writes `bits` bits, taken from `offset` bits into the bytes that `read` gives by index.
template <typename Read>
void WriteLine(Read read, size_t offset, size_t bits, uint8_t* line) {
  const size_t last = BytesFor(bits) - 1;
  const auto join = [offset](unsigned high, unsigned low) { return (high << kByteBits | low) >> (kByteBits - offset); };
  if (offset == 0) {
    for (size_t at = 0; at < last; ++at) line[at] = read(at);
  } else {
    for (size_t at = 0; at < last; ++at) line[at] = join(read(at), read(at + 1));
  }
  const size_t spareBits = (last + 1) * kByteBits - bits;
  line[last] = join(read(last), offset > spareBits ? read(last + 1) : 0) >> spareBits << spareBits;
}

}  // namespace

template <size_t kBits>
void Copy(const Source& source, const Destination& destination) {
  for (size_t y = 0; y < destination.count; ++y) {
    const uint8_t* line = source.lines[y];
    WriteLine([line](size_t at) { return line[at]; }, source.skip * kBits, source.width * kBits, destination[y]);
  }
}

template <size_t kBits>
void Mirror(const Source& source, const Destination& destination) {
  const size_t endBit = (source.skip + source.width) * kBits;
  const size_t bytes = BytesFor(endBit);
  for (size_t y = 0; y < destination.count; ++y) {
    const uint8_t* last = source.lines[y] + bytes - 1;
    WriteLine([last](size_t at) { return kMirroredByte<kBits>[*(last - at)]; }, bytes * kByteBits - endBit,
              source.width * kBits, destination[y]);
  }
}

template void Copy<1>(const Source&, const Destination&);
template void Copy<4>(const Source&, const Destination&);
template void Copy<8>(const Source&, const Destination&);
template void Mirror<1>(const Source&, const Destination&);
template void Mirror<4>(const Source&, const Destination&);
template void Mirror<8>(const Source&, const Destination&);

}  // namespace imgrot
