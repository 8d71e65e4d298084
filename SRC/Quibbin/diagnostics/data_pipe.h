// A pipe of bytes from a producer thread to a consumer thread, with a description of the image that they make.
#pragma once

#include <array>
#include <atomic>
#include <span>
#include <vector>

#include "win/sync.h"

class TwDataPipe {
 public:
  enum class Property { Width, Length, BitsPerPixel, BytesPerRow, XResolution, YResolution, Count };
  enum : int { kDone = 0, kTooFewBytes = -1, kLockFailed = -2, kClosed = -3 };

  TwDataPipe() { m_bytes.reserve(kGrowthBytes); }

  // Waits for a consumer first, and gives kClosed when the pipe is ended or aborted without one.
  int Append(std::span<const uint8_t> bytes);
  // Fills the whole target from the front of the pipe, or takes nothing.
  int Take(std::span<uint8_t> target);
  int Length() const;
  bool WaitForData() const { return m_hasData.Wait(kDataWaitMs); }

  void AttachConsumer() { Raise(m_attached); }
  void End() { Raise(m_ended); }
  void Abort() { Raise(m_aborted); }
  bool IsEnded() const { return m_ended; }
  bool IsAborted() const { return m_aborted; }

  int Get(Property property) const { return m_properties[static_cast<size_t>(property)]; }
  void Set(Property property, int value) { m_properties[static_cast<size_t>(property)] = value; }

 private:
  static constexpr size_t kGrowthBytes = 8192;
  static constexpr DWORD kDataWaitMs = 100;
  static constexpr DWORD kConsumerWaitMs = 1000;

  void Raise(std::atomic<bool>& flag);
  template <typename Action>
  int Locked(Action action) const;

  win::Handle m_mutex{CreateMutexA(nullptr, FALSE, nullptr)};
  win::Event m_hasData{win::Event::Kind::ManualReset};
  win::Event m_flagRaised{win::Event::Kind::ManualReset};
  std::vector<uint8_t> m_bytes;
  std::atomic<bool> m_attached = false;
  std::atomic<bool> m_ended = false;
  std::atomic<bool> m_aborted = false;
  std::array<std::atomic<int>, static_cast<size_t>(Property::Count)> m_properties{};
};
