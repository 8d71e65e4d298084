// Everything that belongs to the open source. The handlers of the triplets work on it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "capabilities/translator.h"
#include "session/camera_window.h"
#include "session/session.h"
#include "session/single_open.h"
#include "store.h"
#include "transfer/transfer_batch.h"

inline constexpr TW_SETUPFILEXFER kDefaultFileSetup{"TWAIN.BMP", TWFF_BMP, 0};

class Source {
 public:
  // Takes over a manager that is open, and has it notify `listener` until Close.
  Source(SingleOpen claim, std::unique_ptr<Iop_Manager> opened, TW_IDENTITY& identity, IopNotifyCallback listener);

  // Ends any scan, frees the scanner and lets another source open. Of the triplets, only those that need no manager
  // work afterwards.
  void Close();
  bool IsClosed() const { return m_closed; }

  // The host freed the data source or its source manager without closing this source. Only the claim is let go at
  // once, because that is a handle to close, which is safe under the loader's lock; ending the scan, the window and
  // the reservation of the unit waits on other threads, so that waits for the next open in the process, or for
  // Windows at its end.
  void Abandon();
  bool IsAbandoned() const { return m_abandoned; }

 private:
  SingleOpen m_claim;
  std::unique_ptr<Iop_Manager> m_manager;
  IopNotifyCallback m_listener;
  bool m_closed = false;
  bool m_abandoned = false;

 public:
  Iop_Manager& manager;
  const std::string deviceName;
  Store store{manager};
  Session session;
  TransferBatch batch{manager, session};
  TwCapTranslator translator{store};
  CameraWindow camera;

  // A 16-bit application reaches us through a thunker, which passes only small blocks.
  const bool behindThunker;
  uint32_t imageTypeAtOpen = 0;
  bool feederToRestore = false;
  std::vector<std::pair<uint16_t, uint32_t>> settingsToRestore;  // changed for one scan only
  TW_SETUPFILEXFER fileSetup = kDefaultFileSetup;
  uint32_t largestStrip = 0;  // 0 until the application has been told
};
