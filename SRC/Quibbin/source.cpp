#include "source.h"

namespace {

constexpr char kThunkerWindow[] = "Twain Twunk_32";
constexpr char kThunkerSeen[] = "Qor Lumetra behind a thunker";

// A thunker serves its 16-bit applications from its own process, for as long as that lives, so a window of it seen at
// one open holds for every later open in the process, also when the window is gone by then. This library is freed at
// every close, so the process's own atom table keeps the mark.
bool IsBehindThunker() {
  if (FindAtomA(kThunkerSeen) != 0) return true;
  if (FindWindowA(kThunkerWindow, kThunkerWindow) == nullptr) return false;
  AddAtomA(kThunkerSeen);
  return true;
}

}  // namespace

Source::Source(SingleOpen claim, std::unique_ptr<Iop_Manager> opened, TW_IDENTITY& identity, IopNotifyCallback listener)
    : m_claim(std::move(claim)),
      m_manager(std::move(opened)),
      m_listener(listener),
      manager(*m_manager),
      deviceName(manager.GetDeviceObject()->GetDriverName()),
      session(identity),
      behindThunker(IsBehindThunker()) {
  manager.Register(m_listener);
}

void Source::Close() {
  if (std::exchange(m_closed, true)) return;
  manager.CloseIopManager();
  manager.Unregister(m_listener);
  m_claim.Release();
}

void Source::Abandon() {
  session.LoseApplication();
  m_claim.Release();
  m_abandoned = true;
}
