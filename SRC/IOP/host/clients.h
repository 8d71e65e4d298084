// The callbacks that hear the manager's notifications. No lock is held while they run: they call back in.
#pragma once

#include <array>
#include <atomic>

#include "tarrock/iop_types.h"

class Clients {
 public:
  int Register(IopNotifyCallback callback);
  int Unregister(IopNotifyCallback callback);
  void Notify(unsigned long code, unsigned long parameter = 0) const;

 private:
  static constexpr int kSlots = 32;

  bool Replace(IopNotifyCallback from, IopNotifyCallback to);

  std::array<std::atomic<IopNotifyCallback>, kSlots> m_slots{};
};
