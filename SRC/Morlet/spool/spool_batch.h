// One spooled batch: a thread that scans page after page into files, and the list that tells how far it is.
//
// The list always ends in exactly one page that is not complete. While the thread runs that page is announced, and
// however the thread ends, it settles that page as failed or as the end of the batch. So whoever waits for a page's
// record never waits in vain.
#pragma once

#include <atomic>

#include "progress/progress.h"
#include "spool/page_list.h"

class SpoolBatch {
 public:
  // `firstIndex` is the number of sides that the client's batch has had before this one's first.
  SpoolBatch(ScannerDevice& device, Progress& progress, const ScanJob& job, uint32_t firstIndex, std::string folder);
  // Stops the thread, also at its prompt, and then deletes the files.
  ~SpoolBatch();

  // Scans the first page on the calling thread and leaves the rest to the batch's own.
  int Start(const LookUpTable& grayTable);

  // Waits while the page is only announced.
  PageRecord AwaitPage(uint32_t page);
  std::string PathOf(uint32_t page) const;

 private:
  int CheckRoomForBatch() const;
  int PrepareDevice(const LookUpTable& grayTable);
  int ScanPage();
  int ReadPageSize(BufferStatus& status);

  void Run();
  int SpoolPages();
  int WritePageFile();
  int CheckForNextPage();
  void DrainDevice();
  void EndOnDevice(bool failed);
  void Publish(const PageRecord& record);

  // These give 0 for paper, DRVERR_NOPAPER, or another failure.
  enum class PaperTest { FirstPage, NextPage };
  int CheckPaper(PaperTest test);
  int AskForPaper(const std::function<int()>& check);

  ScannerDevice& m_device;
  Progress& m_progress;
  const ScanJob m_job;
  const uint32_t m_firstIndex;
  const std::string m_folder;
  PageRecord m_current;  // the thread's own, once it runs
  PageList m_pages;
  win::Event m_published;
  std::atomic<bool> m_aborting = false;
  win::Library m_self;  // from the first prompt on: a box cannot be closed while the driver unloads
  win::Thread m_thread;
};
