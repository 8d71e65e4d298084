// A final scan: one page from the flatbed, or a batch from the feeder. All of this runs on the application's thread.
//
// Waits and message boxes dispatch messages, and what they dispatch may stop the scan. So every operation holds
// the batch for as long as it works on it.
#pragma once

#include <memory>

#include "scan/scan_pages_thread.h"
#include "spare/progress_window.h"

class FinalScanner {
 public:
  explicit FinalScanner(ScanContext& context) : m_context(context), m_handshake(context.manager) {}

  // Starts the first page: that area of the bed, delivered lying so.
  int Start(HWND owner, const IopFrame& area, PageLie lie);
  int StartPageLoop();
  bool IsPageLoopRunning() const { return m_batch && m_batch->loop.IsRunning(); }
  // Ends the loop and stops the device, whose result it gives.
  int Stop();
  HWND ProgressWindowHandle() const;

  S_IopImageInfo GetImageInfo() const;
  int GetDeviceHasImage() const;
  int GetLines(int* lines) const;
  int GetData(char* buffer, int bytes);

 private:
  // The scan in progress: its page reader, page loop and progress window.
  struct RunningBatch {
    RunningBatch(const ScanContext& context, const ImageGeometry& geometry, bool deviceAppliesTone, bool usesFeeder)
        : reader(context, geometry, deviceAppliesTone), loop(context, reader, usesFeeder) {}

    PageReader reader;
    ScanPagesThread loop;
    std::optional<ProgressWindow> progress;
    bool cancelPressed = false;
    HWND owner = nullptr;
    HWND application = nullptr;  // its top-level window
  };

  int StartFirstPage(const IopFrame& area, PageLie lie);
  void ClearHandshake() const;
  void RefreshFeederState() const;
  int CheckReadiness(FeederState& feeder) const;
  void Occupy(HWND owner);
  void Release(const RunningBatch& batch) const;
  int ReadBand(RunningBatch& batch, char* buffer, int bytes) const;

  ScanContext& m_context;
  const PageHandshake m_handshake;
  std::shared_ptr<RunningBatch> m_batch;
  IopScanStart m_start{};
};
