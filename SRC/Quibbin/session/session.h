// The conversation with one application: who it is, how far it has come, and why its last call failed.
#pragma once

#include <atomic>

#include "session/adjustments.h"
#include "twain/twain.h"

enum class TwainState { Loaded = 3, Open, Enabled, TransferReady, Transferring };

class Session {
 public:
  explicit Session(TW_IDENTITY& source) : m_source(source) {}

  // `source` is our identity as the source manager completed it.
  void Attach(const TW_IDENTITY& application, const TW_IDENTITY& source);
  void Detach();

  // Once an application is attached, only its calls are.
  bool Accepts(const TW_IDENTITY* origin) const;
  bool Needs(Adjustment adjustment) const { return m_adjustments & adjustment; }

  // MSG_XFERREADY or MSG_CLOSEDSREQ, through the source manager when one is loaded. From any thread.
  void PostToApplication(TW_UINT16 message);
  // The host has freed the source manager, or the data source and our identity with it: nothing more is posted.
  void LoseApplication() { m_lost = true; }

  std::atomic<TwainState> state = TwainState::Loaded;
  TW_UINT16 condition = TWCC_SUCCESS;

 private:
  TW_IDENTITY& m_source;
  TW_IDENTITY m_application{};
  uint32_t m_adjustments = 0;
  std::atomic<bool> m_lost = false;
};
