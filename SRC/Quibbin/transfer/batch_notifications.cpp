// What the manager's notifications mean for the batch and the TWAIN state.
#include "transfer/transfer_batch.h"

void TransferBatch::Notify(unsigned long code, unsigned long parameter) {
  switch (code) {
    case IOPN_SCANSTARTED:
      return OnScanStarted(*reinterpret_cast<const IopScanStart*>(parameter));
    case IOPN_SCANCANCELED:
      return OnScanEnded(Ending::Cancelled);
    case IOPN_SCANERROR:
      return OnScanEnded(Ending::Failed);
    case IOPN_BANDREADY:
      return OnBand(*reinterpret_cast<const IopBandInfo*>(parameter));
    case IOPN_PAGEDONE:
      return OnPageDone(parameter != 0);
    case IOPN_USERCANCEL:
      return OnUserCancel(parameter != 0);
    case IOPN_XFERREADY:
      m_announcedOnly = true;
      m_session.state = TwainState::TransferReady;
      return m_session.PostToApplication(MSG_XFERREADY);
    case IOPN_CLOSEUIREQUEST:
    case IOPN_CLOSEREQUEST:
      return m_session.PostToApplication(MSG_CLOSEDSREQ);
  }
}

void TransferBatch::OnScanStarted(const IopScanStart& start) {
  Forget();
  m_ending = Ending::None;
  m_phase = Phase::FirstPage;
  m_announcedOnly = m_userCancelled = false;
  m_pushedBands.Forget();
  m_rowsRead = pageNumber = 0;
  ++documentNumber;
  if (start.feederSelected && !start.paperPresent) {
    m_pending = 0;
  } else {
    m_pending = start.feederSelected && start.morePages ? kMorePages : 1;
  }
  m_session.state = TwainState::TransferReady;
  m_session.PostToApplication(MSG_XFERREADY);
}

// Once a transfer has started the loop, the application has a page to end and the state is left to it.
void TransferBatch::OnScanEnded(Ending ending) {
  NoteEnding(ending);
  if (!HasStartedLoop(m_phase)) Finish();
  m_news.Set();
}

void TransferBatch::OnBand(const IopBandInfo& band) {
  if (m_session.state < TwainState::TransferReady) m_session.state = TwainState::TransferReady;
  m_pushedBands.OnBand(band);
}

void TransferBatch::OnPageDone(bool anotherFollows) {
  ++pageNumber;
  m_anotherFollows = anotherFollows;
  m_pending = anotherFollows ? kMorePages : 0;
  m_pushedBands.OnPageDone();
  m_news.Set();
}

void TransferBatch::OnUserCancel(bool pressed) {
  if (!pressed) return;
  m_userCancelled = true;
  if (m_session.state == TwainState::TransferReady && m_phase != Phase::Transferring) {
    NoteEnding(Ending::Cancelled);
    StopLoop();
  }
}
