// The application's side of a scan, from IOPN_SCANSTARTED to the MSG_ENDXFER of the last page.
//
// The manager starts the first page itself. The first transfer then starts its page loop, on a thread of its own, and
// the two take turns:
//
//     page loop                                  application's thread
//     starts a page, sets m_pageStarted    ->    reads the page band by band
//     looks for more paper                 <-    MSG_ENDXFER clears m_pageStarted, sets m_xferEnded
//     IOPN_PAGEDONE, sets m_pageFinished   ->    clears it, and answers the pending count
//
// As m_pageStarted stays set until MSG_ENDXFER, a transfer that was refused can simply be tried again. Every wait also
// ends when the loop does, and a page that fails ends the batch: nothing is left to wait for afterwards.
#pragma once

#include <atomic>
#include <optional>
#include <span>

#include "session/session.h"
#include "tarrock/iop_manager.h"
#include "win/dib.h"
#include "win/sync.h"

constexpr uint32_t kColourBits = 24;

class Batch {
 public:
  Batch(Iop_Manager& manager, Session& session) : m_manager(manager), m_session(session) {}

  // The manager's notifications, from any thread.
  void Notify(unsigned long code, unsigned long parameter);

  // The driver serves one thread at a time, and the loop has it while it starts a page.
  void AwaitIdleDriver();

  // The page at hand, once it has been started. Nothing when the manager has no image.
  std::optional<S_IopImageInfo> Describe();

  // The steps of a transfer. Each throws a TwError when the page is lost, with TWRC_CANCEL when it was given up.
  win::DibLayout AwaitPage();
  void BeginTransfer();
  // Reads as many whole rows as the manager's next band has and the buffer holds, and at least one.
  uint32_t ReadRows(const win::DibLayout& page, std::span<uint8_t> buffer);
  uint32_t NextBandRows(const win::DibLayout& page);
  uint32_t RowsRead() const { return m_rowsRead; }
  [[noreturn]] void FailPage(TW_UINT16 condition);

  // Hands the page back, read or not, and gives the pending count.
  int EndPage();
  // Gives up the page at hand and those to come, and goes back to state 5.
  void Abort();
  // For when the manager has ended the scan by itself.
  void Forget();

  int PendingCount();
  bool HasFailed() const { return m_ending == Ending::Failed; }
  bool WasCancelledByUser() const { return m_userCancelled; }
  bool WasAnnouncedOnly() const { return m_announcedOnly; }

  std::atomic<uint32_t> documentNumber = 0;
  std::atomic<uint32_t> pageNumber = 0;  // the pages that are done
  // A cancelled strip has already gone back to state 5, and the application's MSG_ENDXFER is still to come.
  bool endOfTransferOwed = false;

 private:
  enum class Ending { None, Cancelled, Failed };
  static constexpr int kMorePages = -1;

  void OnScanStarted(const IopScanStart& start);
  void OnScanEnded(Ending ending);
  void OnBand(const IopBandInfo& band);
  void OnPageDone(bool anotherFollows);
  void OnUserCancel(bool pressed);

  template <typename Condition>
  void WaitOnLoop(Condition condition);
  void NoteEnding(Ending ending);
  void ThrowIfEnded();
  [[noreturn]] void CancelPage();
  void DropRestOfPage();
  bool HandPageBack();
  void StopLoop();
  void Finish();
  void Pump();
  auto HoldPendingCount();

  Iop_Manager& m_manager;
  Session& m_session;
  win::Event m_news;
  // Held from the last band that the manager pushes until that page is done, while the count is in doubt.
  win::Handle m_pendingMutex{CreateMutexA(nullptr, FALSE, nullptr)};

  std::atomic<int> m_pending = 0;
  std::atomic<Ending> m_ending = Ending::None;
  std::atomic<bool> m_hasImage = false;
  std::atomic<bool> m_loopStarted = false;
  std::atomic<bool> m_anotherFollows = false;
  std::atomic<bool> m_transferBegun = false;
  std::atomic<bool> m_userCancelled = false;
  std::atomic<bool> m_announcedOnly = false;  // by IOPN_XFERREADY, which brings no description
  std::atomic<uint32_t> m_pushedBytes = 0;
  uint32_t m_rowsRead = 0;
};
