// The reader's side of spooling: starts a batch when none is going, and takes its pages one by one, each once.
// When the spool thread fails, the pages that it completed come first and its error after them.
#pragma once

#include <memory>

#include "scan/device_page.h"
#include "spool/spool_batch.h"

class Spooler {
 public:
  Spooler(ScannerDevice& device, Progress& progress) : m_device(device), m_progress(progress) {}

  bool IsGoing() const { return m_batch && !m_exhausted; }
  int Start(const ScanJob& job, uint32_t pageIndex, const LookUpTable& grayTable, const std::string& folder);

  // Both wait for the spool thread. A failure counts as pending, since taking that page is what reports it.
  bool HasPagesPending();
  int TakePage(ScannedPage& page);

  // Afterwards no thread runs and no file is left.
  void Reset() { m_batch.reset(); }

 private:
  PageRecord AwaitNext();

  ScannerDevice& m_device;
  Progress& m_progress;
  std::unique_ptr<SpoolBatch> m_batch;
  bool m_inReverse = false;
  bool m_exhausted = false;  // the client has been told that no page follows
  uint32_t m_taken = 0;
  uint32_t m_knownComplete = 0;
};
