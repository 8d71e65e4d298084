/*
 * Turns the batch's records into pages for the client. HasPagesPending only looks at the next
 * record, while TakePage moves past it and drops the batch at a record that is not complete.
 */
#include "spool/spooler.h"

#include "spool/page_file.h"

int Spooler::Start(const ScanJob& job, uint32_t pageIndex, const LookUpTable& grayTable, const std::string& folder) {
  Reset();
  m_inReverse = job.readInReverse;
  m_exhausted = false;
  m_taken = 0;
  m_knownComplete = 0;
  m_batch = std::make_unique<SpoolBatch>(m_device, m_progress, job, pageIndex, folder);
  const int error = m_batch->Start(grayTable);
  if (error) Reset();
  return error;
}

bool Spooler::HasPagesPending() {
  if (IsGoing()) m_exhausted = AwaitNext().status == PageStatus::BatchEnded;
  return IsGoing();
}

int Spooler::TakePage(ScannedPage& page) {
  const PageRecord record = AwaitNext();
  if (record.status != PageStatus::Complete) {
    Reset();
    return record.error;
  }
  ++m_taken;
  // The source holds its own path and layout, but the file lasts only until it is read to the end
  // or the batch is reset.
  page = {record.plan, record.layout, std::bind_front(ReadPageFile, m_batch->PathOf(record.page), record.layout)};
  return 0;
}

// In either order, the record that ends the batch comes last.
PageRecord Spooler::AwaitNext() {
  if (!m_inReverse) return m_batch->AwaitPage(m_taken);
  while (m_batch->AwaitPage(m_knownComplete).status == PageStatus::Complete) ++m_knownComplete;
  // With 5 pages complete and 1 taken, page 3 is next. Once all 5 are taken, record 5 tells how
  // the batch ended.
  return m_batch->AwaitPage(m_taken < m_knownComplete ? m_knownComplete - 1 - m_taken : m_knownComplete);
}
