/*
 * Brings pages from the scanner into files. Start checks the disk, prepares the device and scans
 * page 0 on the caller's thread, so that early failures are returned directly. Run then continues
 * on the batch's thread: it writes the scanned page, looks for another and scans that. m_current
 * is the page in work and passes to the thread when that starts, while m_pages holds the copies
 * that AwaitPage reads. The destructor ends the thread's loops through m_aborting. After a failure
 * the device is reconnected; after a normal end it is drained and released.
 */
#include "spool/spool_batch.h"

#include <algorithm>

#include "errors/driver_error.h"
#include "resource.h"
#include "scan/device_page.h"
#include "spool/page_file.h"
#include "win/module.h"

namespace {

constexpr uint64_t kMegabyte = 1 << 20;
constexpr uint64_t kRoomForBatch = 60 * kMegabyte;
constexpr uint64_t kRoomForPage = 10 * kMegabyte;

constexpr DWORD kPollMs = 20;
constexpr int kPageSizeTries = 10;
constexpr DWORD kPageSizePauseMs = 200;

constexpr int kMaxPaperPrompts = 5;
constexpr char kPromptCaption[] = "Zel Lumetra";
// The style must include a Cancel button, because PressCancel finds the prompt by it.
constexpr UINT kPromptStyle = MB_RETRYCANCEL | MB_TASKMODAL | MB_SETFOREGROUND;

// Not a failure: the batch is over.
constexpr int kNoMorePages = DRVERR_SPOOLCANCELLED;

BOOL CALLBACK PressCancel(HWND window, LPARAM) {
  if (GetDlgItem(window, IDCANCEL)) PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
  return TRUE;
}

}  // namespace

SpoolBatch::SpoolBatch(ScannerDevice& device, Progress& progress, const ScanJob& job, uint32_t firstIndex,
                       std::string folder)
    : m_device(device), m_progress(progress), m_job(job), m_firstIndex(firstIndex), m_folder(std::move(folder)) {}

SpoolBatch::~SpoolBatch() {
  // The flag comes first, so that no further prompt follows a cancelled one. A box may still open
  // just after the thread tested the flag, so Cancel is posted again every 20 ms until the thread
  // ends.
  m_aborting = true;
  while (!m_thread.WaitForEnd(kPollMs)) EnumThreadWindows(m_thread.Id(), PressCancel, 0);
  m_thread.Join();
  // Records are added for pages 0, 1, 2 and so on, and none is removed, so the count covers every
  // file, a half-written one too.
  for (size_t page = 0; page < m_pages.Count(); ++page) DeleteFileA(PathOf(page).c_str());
}

std::string SpoolBatch::PathOf(uint32_t page) const { return PageFilePath(m_folder, page); }

int SpoolBatch::Start(const LookUpTable& grayTable) {
  if (const int error = CheckRoomForBatch()) return error;
  if (const int error = PrepareDevice(grayTable)) return error;
  m_pages.Add(m_current);
  int error = ScanPage();
  if (!error && !m_thread.Start([this] { Run(); })) error = DRVERR_UNRECOVERABLE;
  // From the first scan on, a failure may leave the device in the middle of a page, so it gets the
  // recovery of a failed batch. The earlier returns skip that.
  if (error) EndOnDevice(true);
  return error;
}

PageRecord SpoolBatch::AwaitPage(uint32_t page) {
  // The record decides, not the event: a signal that comes at the wrong moment costs one more wait
  // of at most 20 ms.
  for (;; win::WaitAnsweringSends(m_published.Get(), kPollMs)) {
    const auto record = m_pages.FindByPage(page);
    if (!record) return {page, PageStatus::Failed, DRVERR_UNRECOVERABLE};
    if (record->status != PageStatus::Announced) return *record;
  }
}

// A batch that is read in reverse is all on disk at once.
int SpoolBatch::CheckRoomForBatch() const {
  const uint64_t pageBytes = uint64_t{win::RowBytes(m_job.frame.width, m_job.window.bitsPerPixel)} * m_job.frame.height;
  // Four pages of 25 MB read in reverse need 110 MB. With no page count this comes to 10 MB, and
  // the 60 MB minimum applies.
  const uint64_t allPages = m_job.readInReverse ? pageBytes * m_job.pageCount + kRoomForPage : 0;
  return CheckDiskSpace(m_folder, std::max(allPages, kRoomForBatch));
}

int SpoolBatch::PrepareDevice(const LookUpTable& grayTable) {
  const auto setFeederMode = [&] { return m_device.SetFeederMode(m_job.feederMode); };
  const auto checkPaper = [&] { return CheckPaper(PaperTest::FirstPage); };
  // Setting the feeder mode can itself report missing paper, so each step that may do so is also
  // the check that is repeated after the user's Retry.
  const auto withPrompt = [&](const std::function<int()>& step) {
    const int error = step();
    return error == DRVERR_NOPAPER ? AskForPaper(step) : error;
  };
  if (const int error = m_device.WaitUntilReady()) return error;
  if (const int error = withPrompt(setFeederMode)) return error;
  if (const int error = m_device.WaitUntilReady()) return error;
  if (const int error = m_job.window.bitsPerPixel > 1 ? m_device.SendLookUpTable(grayTable) : 0) return error;
  if (const int error = SendPageWindow(m_device, m_job, m_firstIndex, m_current.plan)) return error;
  if (const int error = m_device.WaitUntilReady()) return error;
  return withPrompt(checkPaper);
}

int SpoolBatch::ScanPage() {
  m_progress.ShowScanningPage(m_current.page + 1);
  BufferStatus status;
  uint32_t bits = 0;
  if (const int error = m_device.Scan()) return error;
  if (const int error = ReadPageSize(status)) return error;
  if (const int error = m_device.ReadBitsPerPixel(bits)) return error;
  const auto layout = CheckPageSize(*m_job.model, m_current.plan, status, bits);
  if (!layout) return DRVERR_UNRECOVERABLE;
  m_current.layout = *layout;
  return 0;
}

int SpoolBatch::ReadPageSize(BufferStatus& status) {
  for (int tries = 1;; ++tries, Sleep(kPageSizePauseMs)) {
    if (const int error = m_device.ReadBufferStatus(status)) return error;
    if (status.lineSize != 0 || !m_job.model->reportsSizeLate) return 0;
    // Ten reads with 200 ms between them give a late model about 1.8 seconds. Other models return
    // at once, even with a line size of 0.
    if (tries == kPageSizeTries || m_aborting) return DRVERR_UNRECOVERABLE;
  }
}

void SpoolBatch::Run() {
  int result;
  try {
    result = SpoolPages();
  } catch (const std::bad_alloc&) {
    result = DRVERR_MEMORY;
  }
  const bool failed = result != kNoMorePages;
  // m_current is the one page still announced, whichever step ended the loop. It is settled before
  // the device is dealt with, so the reader does not wait for that.
  Publish({m_current.page, failed ? PageStatus::Failed : PageStatus::BatchEnded, result});
  // An aborted batch leaves the device as it is, unless it failed.
  if (failed || !m_aborting) EndOnDevice(failed);
}

int SpoolBatch::SpoolPages() {
  for (;;) {
    if (const int error = WritePageFile()) return error;

    // The next page is announced first, so that the reader always finds a record after a complete one.
    const PageRecord next{.page = m_current.page + 1};
    m_pages.Add(next);
    m_current.status = PageStatus::Complete;
    // From here on m_current is the new page, so an error in the steps below is recorded against
    // that one and the finished page stays complete.
    Publish(std::exchange(m_current, next));

    if (const int error = CheckForNextPage()) return error;
    if (const int error = CheckDiskSpace(m_folder, kRoomForPage)) return error;
    // The window goes by the side's number in the client's batch: after 4 earlier sides, page 2
    // here is number 6.
    if (const int error = SendPageWindow(m_device, m_job, m_firstIndex + next.page, m_current.plan)) return error;
    if (const int error = ScanPage()) return error;
  }
}

int SpoolBatch::WritePageFile() {
  win::File file;
  if (const int error = CreatePageFile(PathOf(m_current.page), m_current.layout, file)) return error;
  std::vector<uint8_t> buffer(kSpoolChunkBytes);
  const uint32_t pageBytes = m_current.layout.Bytes();
  for (uint32_t written = 0; written < pageBytes;) {
    if (m_aborting) return kNoMorePages;
    BufferStatus status;
    if (const int error = ReadPageSize(status)) return error;
    // With 65536 of 100000 bytes written, the device may report from 1 to 34464. Zero would keep
    // this loop going without progress, and more would overfill the page.
    if (status.bytesLeft == 0 || status.bytesLeft > pageBytes - written) return DRVERR_UNRECOVERABLE;

    const auto chunk = std::span(buffer).first(std::min(status.bytesLeft, kSpoolChunkBytes));
    if (const int error = m_device.Read(chunk)) return error;
    if (const int error = AppendToPageFile(file, chunk)) return error;
    written += chunk.size();
    // In 32 bits the product would overflow from about 43 MB on.
    m_progress.ShowScanPercent(uint64_t{written} * 100 / pageBytes);
  }
  return 0;
}

// Without a page count, the batch simply ends with the stack.
int SpoolBatch::CheckForNextPage() {
  const auto stopped = [&] { return m_aborting || m_progress.State().scanCancelled; };
  // m_current is already the next page, so the sum is the number of sides done: 2 earlier ones and
  // pages 0 and 1 complete a count of 4.
  const bool countReached = m_job.pageCount > 0 && (m_firstIndex + m_current.page) % m_job.pageCount == 0;
  if (stopped() || countReached) return kNoMorePages;
  const int error = CheckPaper(PaperTest::NextPage);
  if (error != DRVERR_NOPAPER) return error;
  // Reading the feeder takes time, so a cancel is looked for again before the user is prompted.
  if (m_job.pageCount == 0 || stopped()) return kNoMorePages;
  return AskForPaper([&] { return CheckPaper(PaperTest::FirstPage); });
}

// The unit is not given up with image data in it.
void SpoolBatch::DrainDevice() {
  std::vector<uint8_t> scratch(kSpoolChunkBytes);
  for (BufferStatus status; !m_aborting && m_device.ReadBufferStatus(status) == 0 && status.bytesLeft != 0;) {
    if (m_device.Read(std::span(scratch).first(std::min(status.bytesLeft, kSpoolChunkBytes))) != 0) return;
  }
}

void SpoolBatch::EndOnDevice(bool failed) {
  if (failed) {
    // The batch's result is settled by now, so the results of these calls are dropped.
    m_device.WaitUntilReady();
    m_device.Reconnect();
    return;
  }
  DrainDevice();
  FeederStatus ignored;
  m_device.ReadFeederStatus(ignored);
  m_device.WaitUntilReady();
  m_device.ReleaseUnit();
}

void SpoolBatch::Publish(const PageRecord& record) {
  // The record changes before the signal, or a woken reader could still find the page announced.
  m_pages.Update(record);
  m_published.Set();
}

int SpoolBatch::CheckPaper(PaperTest test) {
  FeederStatus status;
  if (const int error = m_device.ReadFeederStatus(status)) return error;
  if (test == PaperTest::FirstPage && status.paperPresent) return 0;
  if (status.jammed) return DRVERR_PAPERJAM;
  // Before the first page, paper must be reported present. Between pages, only the not-ready flag
  // means an empty feeder.
  return test == PaperTest::FirstPage || status.nextPageNotReady ? DRVERR_NOPAPER : 0;
}

int SpoolBatch::AskForPaper(const std::function<int()>& check) {
  const std::string text = win::LoadText(IDS_FEEDER_EMPTY);
  if (!m_self) m_self = win::Library::Retain(win::ThisModule());
  m_progress.SetVisible(false);
  int result = DRVERR_NOPAPER;
  for (int prompts = 0; result == DRVERR_NOPAPER && prompts < kMaxPaperPrompts && !m_aborting; ++prompts) {
    if (MessageBoxA(nullptr, text.c_str(), kPromptCaption, kPromptStyle) != IDRETRY) break;
    result = check();
  }
  if (!m_aborting) m_progress.SetVisible(true);
  // Cancel, an abort or five vain prompts become the end of the batch, while another failure found
  // by the check is passed on.
  return result == DRVERR_NOPAPER ? kNoMorePages : result;
}
