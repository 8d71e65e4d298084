#include "transfer/batch.h"

#include <algorithm>
#include <vector>

#include "tw_error.h"

namespace {

constexpr DWORD kLoopPollMs = 10;
constexpr DWORD kSlowPollMs = 100;

}  // namespace

// The loop's message boxes may belong to a window of this thread, so the wait answers what is sent to it.
template <typename Condition>
void Batch::WaitOnLoop(Condition condition) {
  while (!condition() && m_loopStarted && m_manager.IsPageLoopRunning()) {
    win::WaitAnsweringSends(m_news.Get(), kLoopPollMs);
  }
}

void Batch::Pump() {
  while (m_manager.PumpMessageLoop() == 0) {
  }
}

auto Batch::HoldPendingCount() {
  while (WaitForSingleObject(m_pendingMutex.Get(), kSlowPollMs) == WAIT_TIMEOUT) Pump();
  return win::OnExit([this] { ReleaseMutex(m_pendingMutex.Get()); });
}

int Batch::PendingCount() {
  const auto held = HoldPendingCount();
  return m_pending;
}

// The first reason stands: stopping the loop after a failure makes it report a cancel as well.
void Batch::NoteEnding(Ending ending) {
  Ending none = Ending::None;
  m_ending.compare_exchange_strong(none, ending);
  m_pending = 0;
}

void Batch::AwaitIdleDriver() {
  WaitOnLoop([this] { return m_manager.m_pageStarted != 0; });
}

std::optional<S_IopImageInfo> Batch::Describe() {
  if (!m_hasImage) return std::nullopt;
  AwaitIdleDriver();
  if (const int error = m_manager.m_pageError) {
    NoteEnding(IsWarning(error) ? Ending::Cancelled : Ending::Failed);
  } else if (!m_manager.m_pageStarted) {
    NoteEnding(Ending::Cancelled);
  }

  S_IopImageInfo info{};
  m_manager.GetImageInfo(&info);
  return info.width && info.length ? std::optional(info) : std::nullopt;
}

void Batch::ThrowIfEnded() {
  if (m_ending == Ending::Cancelled) CancelPage();
  if (m_ending == Ending::Failed) FailPage(TWCC_BUMMER);
}

void Batch::FailPage(TW_UINT16 condition) {
  NoteEnding(Ending::Failed);
  StopLoop();
  throw TwError{condition};
}

void Batch::CancelPage() {
  NoteEnding(Ending::Cancelled);
  StopLoop();
  throw TwError{m_session.condition, TWRC_CANCEL};
}

win::DibLayout Batch::AwaitPage() {
  const std::optional<S_IopImageInfo> info = Describe();
  ThrowIfEnded();
  if (!info) FailPage(TWCC_BUMMER);
  return {info->width, info->length, info->bitsPerPixel, info->xResolution, info->yResolution};
}

void Batch::BeginTransfer() {
  if (m_transferBegun.exchange(true)) return;
  if (!m_loopStarted.exchange(true) && m_manager.StartFinalScanThread() != 0) FailPage(TWCC_BUMMER);

  for (int ready; (ready = m_manager.GetDeviceHasImage()) <= 0; win::WaitAnsweringSends(m_news.Get(), kSlowPollMs)) {
    if (ready < 0) FailPage(TWCC_BUMMER);
    if (m_userCancelled) CancelPage();
    ThrowIfEnded();
  }
}

uint32_t Batch::NextBandRows(const win::DibLayout& page) {
  int lines = 0;
  if (m_manager.GetLines(&lines) != 0 || lines <= 0) FailPage(TWCC_BUMMER);
  return std::min<uint32_t>(lines, page.height - m_rowsRead);
}

uint32_t Batch::ReadRows(const win::DibLayout& page, std::span<uint8_t> buffer) {
  const int wanted = std::min<uint32_t>(NextBandRows(page), buffer.size() / page.Stride());
  m_manager.SetLines(wanted);
  const int rows = m_manager.GetData(reinterpret_cast<char*>(buffer.data()), wanted * page.Stride());
  if (rows == IOP_W_CANCELED) CancelPage();
  if (rows <= 0 || rows > wanted) FailPage(TWCC_BUMMER);
  m_rowsRead += rows;
  return rows;
}

// The driver does not look for the next sheet while this one is still being read.
void Batch::DropRestOfPage() {
  const win::DibLayout page = AwaitPage();
  BeginTransfer();
  std::vector<uint8_t> band;
  while (m_pending == kMorePages && m_rowsRead < page.height) {
    band.resize(NextBandRows(page) * page.Stride());
    ReadRows(page, band);
  }
}

// True when another page follows. That page may fail at any moment now, which is for its own transfer to report.
bool Batch::HandPageBack() try {
  const auto held = HoldPendingCount();
  DropRestOfPage();
  m_transferBegun = false;
  m_rowsRead = 0;
  m_manager.m_pageStarted = 0;
  m_manager.m_xferEnded = 1;
  WaitOnLoop([this] { return m_manager.m_pageFinished != 0; });
  m_manager.m_xferEnded = 0;
  return m_manager.m_pageFinished.exchange(0) != 0 && m_anotherFollows;
} catch (const TwError&) {
  return false;
}

int Batch::EndPage() {
  const bool more = HandPageBack();
  if (more) {
    m_session.state = TwainState::TransferReady;
  } else {
    Finish();
  }
  Pump();
  return more ? kMorePages : 0;
}

void Batch::Abort() {
  const auto held = HoldPendingCount();
  NoteEnding(Ending::Cancelled);
  m_manager.m_stopWaiting = 1;
  m_manager.Cancel();
  Finish();
  m_manager.m_stopWaiting = 0;
}

void Batch::StopLoop() {
  if (m_hasImage.exchange(false)) m_manager.StopFinalScanThread();
  m_pending = 0;
}

void Batch::Finish() {
  StopLoop();
  Forget();
  m_manager.m_pageError = 0;
  // Stopping dispatches messages, and the host may have disabled the source from one of them.
  if (m_session.state > TwainState::Enabled) m_session.state = TwainState::Enabled;
}

void Batch::Forget() {
  m_hasImage = m_loopStarted = m_transferBegun = endOfTransferOwed = false;
  m_pending = 0;
}
