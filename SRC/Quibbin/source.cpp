#include "source.h"

namespace {

constexpr char kThunkerWindow[] = "Twain Twunk_32";

}  // namespace

Source::Source(SingleOpen claim, std::unique_ptr<Iop_Manager> opened, TW_IDENTITY& identity, IopNotifyCallback listener)
    : m_claim(std::move(claim)),
      m_manager(std::move(opened)),
      m_listener(listener),
      manager(*m_manager),
      deviceName(manager.GetDeviceObject()->GetDriverName()),
      session(identity),
      behindThunker(FindWindowA(kThunkerWindow, kThunkerWindow) != nullptr) {
  manager.Register(m_listener);
}

void Source::Close() {
  if (std::exchange(m_closed, true)) return;
  manager.CloseIopManager();
  manager.Unregister(m_listener);
  m_claim.Release();
}
