// The session: the source manager, the source and the message loop.
#include "harness/twain_client.h"

#include <stdexcept>

#include "win/sync.h"
#include "win/text.h"

std::ostream& operator<<(std::ostream& out, TwainResult result) {
  return out << "return code " << result.code << ", condition " << result.condition;
}

TwainClient::TwainClient(const char* productName, const char* manufacturer)
    : m_manager(win::Library::Load("TWAIN_32.DLL")),
      m_entry(m_manager.Find<DsmEntryProc>("DSM_Entry")),
      m_window(CreateWindowA("STATIC", productName, WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr)) {
  m_application.Version = {1, 0, TWLG_ENGLISH_USA, TWCY_USA, ""};
  m_application.ProtocolMajor = TWON_PROTOCOLMAJOR;
  m_application.ProtocolMinor = TWON_PROTOCOLMINOR;
  m_application.SupportedGroups = DG_CONTROL | DG_IMAGE;
  win::CopyText(m_application.Manufacturer, manufacturer);
  win::CopyText(m_application.ProductName, productName);

  HWND parent = Window();
  if (!m_entry || Send(nullptr, DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &parent) != kSuccess) {
    throw std::runtime_error("cannot open the TWAIN source manager");
  }
}

TwainClient::~TwainClient() {
  if (!m_entry) return;
  if (m_enabled) {
    Pending(MSG_RESET);
    Disable();
  }
  if (m_open) CloseSource();
  HWND parent = Window();
  Send(nullptr, DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &parent);
}

TwainResult TwainClient::Send(TW_IDENTITY* destination, TW_UINT32 group, TW_UINT16 type, TW_UINT16 message,
                              void* data) {
  const TW_UINT16 code = m_entry(&m_application, destination, group, type, message, data);
  TW_STATUS status{};
  if (code == TWRC_FAILURE) m_entry(&m_application, destination, DG_CONTROL, DAT_STATUS, MSG_GET, &status);
  return {code, status.ConditionCode};
}

TwainResult TwainClient::Call(TW_UINT32 group, TW_UINT16 type, TW_UINT16 message, void* data) {
  return Send(&m_source, group, type, message, data);
}

TwainResult TwainClient::OpenSource() {
  TwainResult result = Send(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_GETFIRST, &m_source);
  if (result == kSuccess) result = Send(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &m_source);
  m_open = result == kSuccess;
  return result;
}

TwainResult TwainClient::CloseSource() {
  m_open = m_enabled = false;
  m_requests.clear();
  return Send(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &m_source);
}

void TwainClient::FreeManager() {
  m_open = m_enabled = false;
  m_entry = nullptr;
  m_manager.Reset();
}

TwainResult TwainClient::Enable(bool showWindow) {
  TW_USERINTERFACE request{showWindow, false, Window()};
  const TwainResult result = Call(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &request);
  if (result.code != TWRC_FAILURE) m_enabled = true;
  return result;
}

TwainResult TwainClient::Disable() {
  PumpMessages();  // or the source manager would keep a request for the next scan
  TW_USERINTERFACE request{false, false, Window()};
  const TwainResult result = Call(DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &request);
  if (result == kSuccess) {
    m_enabled = false;
    m_requests.clear();
  }
  return result;
}

void TwainClient::PumpMessages() {
  // A source that pumps messages itself swallows the source manager's wake-up, so there is always one more.
  PostMessageA(Window(), WM_NULL, 0, 0);
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TW_EVENT event{&message, MSG_NULL};
    const bool taken = m_open && Call(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event).code == TWRC_DSEVENT;
    if (event.TWMessage != MSG_NULL) m_requests.push_back(event.TWMessage);
    if (taken) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

TW_UINT16 TwainClient::TakeRequest() {
  if (m_requests.empty()) return MSG_NULL;
  const TW_UINT16 request = m_requests.front();
  m_requests.erase(m_requests.begin());
  return request;
}

TW_UINT16 TwainClient::WaitForRequest(DWORD waitMs) {
  constexpr DWORD kStepMs = 100;
  const win::Stopwatch watch;
  for (PumpMessages(); m_requests.empty() && watch.ElapsedMs() < waitMs; PumpMessages()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kStepMs, QS_ALLINPUT);
  }
  return TakeRequest();
}
