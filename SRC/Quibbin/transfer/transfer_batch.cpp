#include "transfer/transfer_batch.h"

#include <algorithm>
#include <vector>

#include "tw_error.h"

namespace {

constexpr DWORD kLoopPollMs = 10;
constexpr DWORD kSlowPollMs = 100;

}  // namespace

// Other threads move the phase too: a cancel from the progress dialog, the end of the loop.
template <typename Step>
TransferBatch::Phase TransferBatch::Advance(Step step) {
  Phase phase = m_phase;
  while (!m_phase.compare_exchange_weak(phase, step(phase))) {
  }
  return phase;
}

// The loop's message boxes may belong to a window of this thread, so the wait answers what is sent to it.
template <typename Condition>
void TransferBatch::WaitOnLoop(Condition condition) {
  while (!condition() && HasStartedLoop(m_phase) && m_manager.IsPageLoopRunning()) {
    win::WaitAnsweringSends(m_news.Get(), kLoopPollMs);
  }
}

void TransferBatch::Pump() {
  while (m_manager.PumpMessageLoop() == 0) {
  }
}

auto TransferBatch::HoldPendingCount() {
  return m_pushedBands.HoldPendingCount([this] { Pump(); });
}

int TransferBatch::PendingCount() {
  const auto held = HoldPendingCount();
  return m_pending;
}

// The first reason stands: stopping the loop after a failure makes it report a cancel as well.
void TransferBatch::NoteEnding(Ending ending) {
  Ending none = Ending::None;
  m_ending.compare_exchange_strong(none, ending);
  m_pending = 0;
}

void TransferBatch::AwaitIdleDriver() {
  WaitOnLoop([this] { return m_handshake.HasLetGoOfDriver(); });
}

std::optional<S_IopImageInfo> TransferBatch::Describe() {
  if (!HasPage(m_phase)) return std::nullopt;
  AwaitIdleDriver();
  if (const int error = m_handshake.PageFailure()) {
    NoteEnding(IsWarning(error) ? Ending::Cancelled : Ending::Failed);
  } else if (!m_handshake.HasLetGoOfDriver()) {
    NoteEnding(Ending::Cancelled);
  }

  S_IopImageInfo info{};
  m_manager.GetImageInfo(&info);
  return info.width && info.length ? std::optional(info) : std::nullopt;
}

void TransferBatch::ThrowIfEnded() {
  if (m_ending == Ending::Cancelled) CancelPage();
  if (m_ending == Ending::Failed) FailPage(TWCC_BUMMER);
}

void TransferBatch::FailPage(TW_UINT16 condition) {
  NoteEnding(Ending::Failed);
  StopLoop();
  throw TwError{condition};
}

void TransferBatch::CancelPage() {
  NoteEnding(Ending::Cancelled);
  StopLoop();
  throw TwError{m_session.condition, TWRC_CANCEL};
}

win::DibLayout TransferBatch::AwaitPage() {
  const std::optional<S_IopImageInfo> info = Describe();
  ThrowIfEnded();
  if (!info) FailPage(TWCC_BUMMER);
  return {info->width, info->length, info->bitsPerPixel, info->xResolution, info->yResolution};
}

// A batch that was given up has no page to transfer.
void TransferBatch::BeginTransfer() {
  const Phase was = Advance([](Phase phase) {
    return phase == Phase::FirstPage || phase == Phase::BetweenPages ? Phase::Transferring : phase;
  });
  if (was == Phase::Transferring) return;
  if (!HasPage(was)) FailPage(TWCC_BUMMER);
  if (was == Phase::FirstPage && m_manager.StartFinalScanThread() != 0) FailPage(TWCC_BUMMER);

  for (int ready; (ready = m_manager.GetDeviceHasImage()) <= 0; win::WaitAnsweringSends(m_news.Get(), kSlowPollMs)) {
    if (ready < 0) FailPage(TWCC_BUMMER);
    if (m_userCancelled) CancelPage();
    ThrowIfEnded();
  }
}

uint32_t TransferBatch::NextBandRows(const win::DibLayout& page) {
  int lines = 0;
  if (m_manager.GetLines(&lines) != 0 || lines <= 0) FailPage(TWCC_BUMMER);
  return std::min<uint32_t>(lines, page.height - m_rowsRead);
}

uint32_t TransferBatch::ReadRows(const win::DibLayout& page, std::span<uint8_t> buffer) {
  const int wanted = std::min<uint32_t>(NextBandRows(page), buffer.size() / page.Stride());
  m_manager.SetLines(wanted);
  const int rows = m_manager.GetData(reinterpret_cast<char*>(buffer.data()), wanted * page.Stride());
  if (rows == IOP_W_CANCELED) CancelPage();
  if (rows <= 0 || rows > wanted) FailPage(TWCC_BUMMER);
  m_rowsRead += rows;
  return rows;
}

// The driver does not look for the next sheet while this one is still being read.
void TransferBatch::DropRestOfPage() {
  const win::DibLayout page = AwaitPage();
  BeginTransfer();
  std::vector<uint8_t> band;
  while (m_pending == kMorePages && m_rowsRead < page.height) {
    band.resize(NextBandRows(page) * page.Stride());
    ReadRows(page, band);
  }
}

// True when another page follows. That page may fail at any moment now, which is for its own transfer to report.
bool TransferBatch::HandPageBack() try {
  const auto held = HoldPendingCount();
  DropRestOfPage();
  Advance([](Phase phase) { return phase == Phase::Transferring ? Phase::BetweenPages : phase; });
  m_rowsRead = 0;
  m_handshake.EndTransfer();
  WaitOnLoop([this] { return m_handshake.IsPageFinished(); });
  return m_handshake.TakePageFinished() && m_anotherFollows;
} catch (const TwError&) {
  return false;
}

int TransferBatch::EndPage() {
  const bool more = HandPageBack();
  if (more) {
    m_session.state = TwainState::TransferReady;
  } else {
    Finish();
  }
  Pump();
  return more ? kMorePages : 0;
}

void TransferBatch::Abort() {
  const auto held = HoldPendingCount();
  NoteEnding(Ending::Cancelled);
  m_handshake.CallOffWait();
  m_manager.Cancel();
  Finish();
  m_handshake.AllowWaiting();
}

void TransferBatch::StopLoop() {
  const Phase was = Advance([](Phase phase) {
    if (phase == Phase::FirstPage) return Phase::Idle;
    return HasPage(phase) ? Phase::Stopped : phase;
  });
  if (HasPage(was)) m_manager.StopFinalScanThread();
  m_pending = 0;
}

void TransferBatch::Finish() {
  StopLoop();
  Forget();
  m_handshake.ForgetPageFailure();
  // Stopping dispatches messages, and the host may have disabled the source from one of them.
  if (m_session.state > TwainState::Enabled) m_session.state = TwainState::Enabled;
}

void TransferBatch::Forget() {
  m_phase = Phase::Idle;
  endOfTransferOwed = false;
  m_pending = 0;
}
