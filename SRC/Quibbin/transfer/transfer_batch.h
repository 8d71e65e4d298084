// The application's side of a scan, from IOPN_SCANSTARTED to the MSG_ENDXFER of the last page.
//
// The manager starts the first page itself. The first transfer then starts its page loop, on a thread of its own, and
// the two take turns through the page handshake:
//
//     page loop                                  application's thread
//     starts a page, LetGoOfDriver         ->    reads the page band by band
//     looks for more paper                 <-    MSG_ENDXFER: EndTransfer
//     IOPN_PAGEDONE, FinishPage            ->    TakePageFinished, and answers the pending count
//
// As the loop has let go of the driver until MSG_ENDXFER, a transfer that was refused can simply be tried again.
// Every wait also ends when the loop does, and a page that fails ends the batch: nothing is left to wait for
// afterwards.
#pragma once

#include <atomic>
#include <optional>
#include <span>

#include "session/session.h"
#include "tarrock/iop_manager.h"
#include "tarrock/page_handshake.h"
#include "transfer/pushed_bands.h"
#include "win/dib.h"
#include "win/sync.h"

constexpr uint32_t kColourBits = 24;

class TransferBatch {
 public:
  TransferBatch(Iop_Manager& manager, Session& session) : m_manager(manager), m_session(session) {}

  // The manager's notifications, from any thread.
  void Notify(unsigned long code, unsigned long parameter);

  // The driver serves one thread at a time, and the loop has it while it starts a page: this waits until the loop
  // has let go of it.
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
  // Where the batch stands. Once a transfer has started the loop, the application has a page to end, even after the
  // loop has been stopped:
  //
  //     Idle          -> FirstPage      IOPN_SCANSTARTED
  //     FirstPage     -> Transferring   the first transfer, which starts the loop
  //     Transferring  -> BetweenPages   MSG_ENDXFER
  //     BetweenPages  -> Transferring   the next transfer
  //     FirstPage     -> Idle           a cancel or failure before the loop started
  //     Transferring,
  //     BetweenPages  -> Stopped        a cancel or failure once it has
  //     any           -> Idle           the end of the batch
  enum class Phase {
    Idle,          // no batch, or one given up before its loop started
    FirstPage,     // the manager has started the first page, and no transfer has started the loop yet
    Transferring,  // a transfer of the page at hand has begun
    BetweenPages,  // the last page was handed back, and the next transfer has not begun
    Stopped,       // the loop was stopped, and the page at hand is lost
  };
  static constexpr int kMorePages = -1;

  static bool HasPage(Phase phase) {
    return phase == Phase::FirstPage || phase == Phase::Transferring || phase == Phase::BetweenPages;
  }
  static bool HasStartedLoop(Phase phase) { return phase != Phase::Idle && phase != Phase::FirstPage; }
  // Moves the phase on, as step says from where it stands, and gives where it stood.
  template <typename Step>
  Phase Advance(Step step);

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
  const PageHandshake m_handshake{m_manager};
  Session& m_session;
  win::Event m_news;
  PushedBands m_pushedBands;

  std::atomic<int> m_pending = 0;
  std::atomic<Phase> m_phase = Phase::Idle;
  std::atomic<Ending> m_ending = Ending::None;
  std::atomic<bool> m_anotherFollows = false;
  std::atomic<bool> m_userCancelled = false;
  std::atomic<bool> m_announcedOnly = false;  // by IOPN_XFERREADY, which brings no description
  uint32_t m_rowsRead = 0;
};
