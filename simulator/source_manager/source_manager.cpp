// TWAIN_32.DLL: a source manager for one application and one open source.
//
// Everything runs on the application's thread, except that a source may send DAT_NULL from any. Those messages wait
// in a mailbox, which is all that needs a lock.
#include <algorithm>
#include <deque>
#include <memory>
#include <optional>

#include "simulator/source_manager/data_source.h"
#include "win/sync.h"
#include "win/text.h"

namespace sim {
namespace {

// Dispatch tells from the destination's Id which way a call goes: 1 is a message to the
// application, 2 a call for the open source.
constexpr TW_UINT32 kApplicationId = 1;
constexpr TW_UINT32 kSourceId = 2;

// Holds what a source sends to the application until the application passes its next event to
// Forward, which delivers one message per event, oldest first.
class Mailbox {
 public:
  void Open(HWND window) {
    const win::Guard guard(m_lock);
    m_window = window;
    // The manager is opened on the application's thread, so this is the thread to wake when there
    // is no window.
    m_threadId = GetCurrentThreadId();
  }

  void Post(TW_UINT16 message) {
    const win::Guard guard(m_lock);
    m_messages.push_back(message);
    // WM_NULL carries nothing. It makes the application's message loop turn, so that it hands over
    // an event and the mailbox is looked at. The message is queued first, or the loop could wake
    // and find nothing.
    if (!m_window || !PostMessageA(m_window, WM_NULL, 0, 0)) PostThreadMessageA(m_threadId, WM_NULL, 0, 0);
  }

  std::optional<TW_UINT16> Take() {
    const win::Guard guard(m_lock);
    if (m_messages.empty()) return std::nullopt;
    const TW_UINT16 message = m_messages.front();
    m_messages.pop_front();
    return message;
  }

  void Clear() {
    const win::Guard guard(m_lock);
    m_messages.clear();
  }

 private:
  win::Lock m_lock;
  std::deque<TW_UINT16> m_messages;
  HWND m_window = nullptr;
  DWORD m_threadId = 0;
};

class SourceManager {
 public:
  TW_UINT16 Dispatch(TW_IDENTITY* origin, TW_IDENTITY* destination, TW_UINT32 group, TW_UINT16 type, TW_UINT16 message,
                     TW_MEMREF data);

 private:
  // The condition stays until the application asks for it or a later failure replaces it.
  TW_UINT16 Fail(TW_UINT16 condition) {
    m_condition = condition;
    return TWRC_FAILURE;
  }

  TW_UINT16 TellCondition(TW_STATUS& status);
  TW_UINT16 OnParent(TW_IDENTITY& application, TW_UINT16 message, const HWND* window);
  TW_UINT16 OnIdentity(const TW_IDENTITY& application, TW_UINT16 message, TW_IDENTITY& source);
  TW_UINT16 NextSource(TW_IDENTITY& source);
  TW_UINT16 OpenSource(const TW_IDENTITY& application, TW_IDENTITY& source);
  TW_UINT16 CloseSource(const TW_IDENTITY& application, const TW_IDENTITY& source);
  TW_UINT16 Forward(const TW_IDENTITY& application, TW_UINT32 group, TW_UINT16 type, TW_UINT16 message, TW_MEMREF data);

  bool m_open = false;
  TW_UINT16 m_condition = TWCC_SUCCESS;
  std::vector<SourceFile> m_listed;
  size_t m_nextListed = 0;
  std::shared_ptr<DataSource> m_source;  // shared with each call in progress, inside which it may be closed
  TW_IDENTITY m_sourceIdentity{};
  Mailbox m_mailbox;
};

// The order of the checks matters. DAT_NULL comes first because it may arrive on any thread and
// must touch the mailbox alone. Calls for the open source go next, so that a status request
// addressed to it is not answered by the manager. DAT_PARENT precedes the check of m_open, as it
// is what opens the manager.
TW_UINT16 SourceManager::Dispatch(TW_IDENTITY* origin, TW_IDENTITY* destination, TW_UINT32 group, TW_UINT16 type,
                                  TW_UINT16 message, TW_MEMREF data) {
  const bool control = group == DG_CONTROL;
  if (control && type == DAT_NULL && destination && destination->Id == kApplicationId) {
    m_mailbox.Post(message);
    return TWRC_SUCCESS;
  }
  if (!origin) return Fail(TWCC_BADVALUE);
  if (destination && m_source && destination->Id == kSourceId) return Forward(*origin, group, type, message, data);
  if (control && type == DAT_STATUS && message == MSG_GET && data) return TellCondition(*static_cast<TW_STATUS*>(data));
  if (destination) return Fail(TWCC_BADDEST);
  if (control && type == DAT_PARENT) return OnParent(*origin, message, static_cast<HWND*>(data));
  if (!control || type != DAT_IDENTITY) return Fail(TWCC_BADPROTOCOL);
  if (!m_open) return Fail(TWCC_SEQERROR);
  return data ? OnIdentity(*origin, message, *static_cast<TW_IDENTITY*>(data)) : Fail(TWCC_BADVALUE);
}

TW_UINT16 SourceManager::TellCondition(TW_STATUS& status) {
  // Telling the condition clears it: a second request in a row gets TWCC_SUCCESS.
  status = {std::exchange(m_condition, TWCC_SUCCESS), 0};
  return TWRC_SUCCESS;
}

TW_UINT16 SourceManager::OnParent(TW_IDENTITY& application, TW_UINT16 message, const HWND* window) {
  if (message != MSG_OPENDSM && message != MSG_CLOSEDSM) return Fail(TWCC_BADPROTOCOL);
  const bool opening = message == MSG_OPENDSM;
  // The first comparison catches both opening twice and closing what is not open. Neither is
  // possible while a source is open.
  if (opening == m_open || m_source) return Fail(TWCC_SEQERROR);
  m_open = opening;
  // The next session searches the folder afresh.
  m_listed.clear();
  if (opening) {
    // The Id goes into the application's own structure. A source that names the application as
    // destination must carry it for Dispatch to recognise the message.
    application.Id = kApplicationId;
    m_mailbox.Open(window ? *window : nullptr);
  }
  return TWRC_SUCCESS;
}

TW_UINT16 SourceManager::OnIdentity(const TW_IDENTITY& application, TW_UINT16 message, TW_IDENTITY& source) {
  switch (message) {
    // There is no dialog and no stored default: all three search again and answer with the first
    // source.
    case MSG_GETFIRST:
    case MSG_GETDEFAULT:
    case MSG_USERSELECT:
      m_listed = FindSources();
      m_nextListed = 0;
      return m_listed.empty() ? Fail(TWCC_NODS) : NextSource(source);
    case MSG_GETNEXT:
      return NextSource(source);
    case MSG_OPENDS:
      return OpenSource(application, source);
    case MSG_CLOSEDS:
      return CloseSource(application, source);
    default:
      return Fail(TWCC_BADPROTOCOL);
  }
}

TW_UINT16 SourceManager::NextSource(TW_IDENTITY& source) {
  // The end of the list is not a failure, so the condition stays as it was.
  if (m_nextListed >= m_listed.size()) return TWRC_ENDOFLIST;
  source = m_listed[m_nextListed++].identity;
  return TWRC_SUCCESS;
}

// An empty product name asks for the default source, which is the first.
TW_UINT16 SourceManager::OpenSource(const TW_IDENTITY& application, TW_IDENTITY& source) {
  if (m_source) return Fail(TWCC_MAXCONNECTIONS);
  // A list from an earlier search is used again, so a source added since then is not found here.
  if (m_listed.empty()) m_listed = FindSources();
  const std::string_view name = win::FieldText(source.ProductName);
  const auto file = std::ranges::find_if(m_listed, [name](const SourceFile& listed) {
    return name.empty() || name == win::FieldText(listed.identity.ProductName);
  });
  if (file == m_listed.end()) return Fail(TWCC_NODS);

  // The source stays in a local variable until it has accepted MSG_OPENDS. If it refuses, it is
  // asked for its condition first and then freed on return, and m_source remains empty.
  const auto loaded = std::make_shared<DataSource>(file->path);
  if (!*loaded) return Fail(TWCC_NODS);
  m_sourceIdentity = file->identity;
  m_sourceIdentity.Id = kSourceId;
  // What an earlier source left behind is dropped before the call, so that messages sent during
  // MSG_OPENDS are kept.
  m_mailbox.Clear();
  if (loaded->CallAboutItself(application, MSG_OPENDS, m_sourceIdentity) != TWRC_SUCCESS) {
    return Fail(loaded->AskCondition(application));
  }
  m_source = loaded;
  // The caller's identity is overwritten on success alone, and from then on carries the Id that
  // CloseSource demands.
  source = m_sourceIdentity;
  return TWRC_SUCCESS;
}

// The source is freed whatever it answers, as when its application quits.
TW_UINT16 SourceManager::CloseSource(const TW_IDENTITY& application, const TW_IDENTITY& source) {
  if (!m_source || source.Id != kSourceId) return Fail(TWCC_SEQERROR);
  // The member is emptied before the call, so a call that comes in while the source closes finds
  // none open. The local pointer keeps the library loaded until the condition has been asked.
  const auto closing = std::exchange(m_source, nullptr);
  if (closing->CallAboutItself(application, MSG_CLOSEDS, m_sourceIdentity) != TWRC_SUCCESS) {
    return Fail(closing->AskCondition(application));
  }
  return TWRC_SUCCESS;
}

TW_UINT16 SourceManager::Forward(const TW_IDENTITY& application, TW_UINT32 group, TW_UINT16 type, TW_UINT16 message,
                                 TW_MEMREF data) {
  if (group == DG_CONTROL && type == DAT_EVENT && message == MSG_PROCESSEVENT && data) {
    // A waiting message is delivered in place of the event, which the source then does not see.
    // With an empty mailbox the event goes to the source like any other call.
    if (const auto kept = m_mailbox.Take()) {
      static_cast<TW_EVENT*>(data)->TWMessage = *kept;
      return TWRC_DSEVENT;
    }
  }
  // The copy of the pointer keeps the library loaded until the call returns, even when the
  // application closes the source from inside it. Without it the call would return into freed
  // code.
  return std::shared_ptr(m_source)->Call(application, group, type, message, data);
}

SourceManager manager;

}  // namespace
}  // namespace sim

extern "C" __declspec(dllexport) TW_UINT16
    __stdcall DSM_Entry(TW_IDENTITY* origin, TW_IDENTITY* destination, TW_UINT32 group, TW_UINT16 type,
                        TW_UINT16 message, TW_MEMREF data) {
  // The application's calls and a source's DAT_NULL both enter here and reach the same manager.
  return sim::manager.Dispatch(origin, destination, group, type, message, data);
}
