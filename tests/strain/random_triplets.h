// An application gone astray: it sends seeded random triplets with sound and malformed data. Every record and strip
// buffer ends at a guard page, so that one byte too many is a crash.
#pragma once

#include <random>
#include <span>

#include "harness/twain_client.h"
#include "support/guarded_buffer.h"

struct Triplet {
  TW_UINT32 group;
  TW_UINT16 type;
  TW_UINT16 message;
};

class RandomTriplets {
 public:
  RandomTriplets(TwainClient& twain, uint32_t seed) : m_twain(twain), m_random(seed) {}

  Triplet Choose();
  TwainResult Send(Triplet triplet);

 private:
  // The engine's output is the same everywhere; that of the standard distributions is not.
  uint32_t Below(uint32_t limit) { return m_random() % limit; }
  bool OneIn(uint32_t chances) { return Below(chances) == 0; }
  template <typename T>
  T OneOf(std::initializer_list<T> choices) {
    return choices.begin()[Below(choices.size())];
  }

  template <typename Record>
  TwainResult SendRecord(Triplet triplet, Record& record);
  template <typename Record>
  TwainResult SendNoise(Triplet triplet);
  TwainResult SendCapability(Triplet triplet);
  TwainResult SendLayout(Triplet triplet);
  TwainResult SendFileSetup(Triplet triplet);
  TwainResult SendStrip(Triplet triplet);
  TwainResult SendNative(Triplet triplet);

  TW_UINT16 AnyCapability();
  TW_UINT32 AnyItem();
  TW_FRAME AnyFrame();
  std::vector<uint8_t> Container(TW_CAPABILITY& capability);
  void Spoil(TW_CAPABILITY& capability, std::vector<uint8_t>& container);

  TwainClient& m_twain;
  std::mt19937 m_random;
  GuardedBuffer m_records{0x1000};
  GuardedBuffer m_strips{0x100000};
};
