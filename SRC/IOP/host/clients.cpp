// Registration and delivery, both in slot order.
#include "host/clients.h"

#include <algorithm>

#include "tarrock/iop_results.h"
#include "win/memory.h"

// Keeps the callbacks in a fixed array where null marks a free slot. Registering replaces the
// first null with the callback and unregistering replaces the callback with null, both through the
// same search, so a freed slot is filled again before later ones.
bool Clients::Replace(IopNotifyCallback from, IopNotifyCallback to) {
  const auto slot = std::find(m_slots.begin(), m_slots.end(), from);
  if (slot == m_slots.end()) return false;
  *slot = to;
  return true;
}

int Clients::Register(IopNotifyCallback callback) {
  if (std::count(m_slots.begin(), m_slots.end(), callback) != 0) return IOP_E_ALREADYREGISTERED;
  return Replace(nullptr, callback) ? 0 : IOP_E_TOOMANYCALLBACKS;
}

int Clients::Unregister(IopNotifyCallback callback) { return Replace(callback, nullptr) ? 0 : IOP_E_NOTREGISTERED; }

void Clients::Notify(unsigned long code, unsigned long parameter) const {
  // Copies the slot once, so the callback that is tested is the one called, even if its slot
  // changes meanwhile.
  for (const IopNotifyCallback callback : m_slots) {
    if (callback && win::IsCallable(callback)) callback(code, parameter);
  }
}
