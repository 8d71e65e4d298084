#include "session/session.h"

#include "win/handles.h"

void Session::Attach(const TW_IDENTITY& application, const TW_IDENTITY& source) {
  m_application = application;
  m_source = source;
  m_adjustments = AdjustmentsFor(application);
  state = TwainState::Open;
}

void Session::Detach() {
  m_application = {};
  m_adjustments = 0;
  state = TwainState::Loaded;
}

bool Session::Accepts(const TW_IDENTITY* origin) const {
  return m_application.Id == 0 || (origin && origin->Id == m_application.Id);
}

void Session::PostToApplication(TW_UINT16 message) {
  if (m_lost) return;
  DsmEntryProc* const entry = win::Library::Find<DsmEntryProc>(GetModuleHandleA("TWAIN_32.DLL"), "DSM_Entry");
  if (entry && state != TwainState::Loaded) entry(&m_source, &m_application, DG_CONTROL, DAT_NULL, message, nullptr);
}
