// The image operations manager: everything between an open source and its scanner.
//
// Operations give 0 or one of the codes in iop_results.h.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>

#include "brannock/scanner_interface.h"
#include "tarrock/export.h"
#include "tarrock/iop_paper_size.h"
#include "tarrock/iop_results.h"
#include "tarrock/iop_types.h"

// The size of the buffer that OpenIopManager writes the text of its failure into.
constexpr int kIopErrorTextSize = 200;

class TARROCK_API Iop_Manager {
 public:
  Iop_Manager();
  virtual ~Iop_Manager();

  virtual int OpenIopManager(const char* deviceName, char* errorText);
  virtual void CloseIopManager();
  virtual int EnableIop(HWND application, int showUI);
  virtual int DisableIop();

  virtual int GetSupportedCapabilities(S_IopSupportedCaps* caps, int* count);
  virtual int HasCapChanged(long cap);
  virtual int GetCurrentCapabilitySetting(long cap, void* value);
  virtual int GetDefaultCapabilitySetting(long cap, void* value);
  virtual int GetFinalCapabilityRange(long cap, void* values, long* count);
  virtual int ResetCurrentCapability(long cap);
  virtual int ResetCapabilityRange(long cap);
  virtual int SetCurrentCapability(long cap, const void* value);
  virtual int SetFinalCapabilityRange(long cap, const void* values, long* count);
  virtual int SetDefaultCapability(long cap, const void* value);

  virtual int Preview();
  virtual int FinalScan(HWND owner);
  virtual int StartFinalScanThread();
  virtual int StopFinalScanThread();
  virtual int PumpMessageLoop();
  virtual void Cancel();
  virtual void CancelPage();
  virtual int RefreshPreview();
  virtual void ResetPreviewFrame();
  virtual void CloseUIRequest();
  virtual void GetImageInfo(S_IopImageInfo* info);
  virtual void GetImageLayout(S_IopImageLayout* layout);
  virtual int Register(IopNotifyCallback callback);
  virtual int Unregister(IopNotifyCallback callback);
  virtual ScannerInterface* GetDeviceObject();
  virtual int AppWindowMsg(MSG message);

  // From the return of StartFinalScanThread until that thread has ended, for whatever reason.
  bool IsPageLoopRunning() const;
  int CheckDiskFreeSpace();

  // The page of a final scan, band by band. Each but SetLines gives a negative result while there is no page.
  int GetDeviceHasImage();
  int GetLines(int* lines);
  void SetLines(int lines);
  int GetData(char* buffer, int bytes);

  // Keeps the driver from storing the next change of that capability.
  void NotSaveRegistry(int cap);
  void NotifyClients(unsigned long code, unsigned long parameter);
  void SetApplicationName(const char* name);
  const char* GetApplicationName() const;
  void SetMonitorProfile(unsigned int number, const char* name);

  // The driver's callback.
  static int ScanEventProc(int event, unsigned long parameter);

  // Four tables of 256 counters.
  int GetHistogram(unsigned long* grey, unsigned long* red, unsigned long* green, unsigned long* blue,
                   unsigned long* maximum);
  void GetPaletteFromDIB(LOGPALETTE* palette, BITMAPINFOHEADER* bitmap);  // 256 entries
  void Get4BitGrayTab(RGBQUAD* greys);                                    // 16 entries
  void EnableRefresh(int enable) { m_enableRefresh = enable; }
  void EnableTone(int enable) { m_enableTone = enable; }

  // The handshake between the page loop and whoever transfers the pages; tarrock/page_handshake.h names its steps.
  // m_pageStarted says that the loop has let go of the driver, after a page has started or failed to.
  std::atomic<uint32_t> m_pageFinished = 0;
  std::atomic<uint32_t> m_xferEnded = 0;
  std::atomic<uint32_t> m_linesDone = 0;
  std::atomic<uint32_t> m_pageStarted = 0;
  std::atomic<int32_t> m_bandError = 0;
  std::atomic<int32_t> m_pageError = 0;
  std::atomic<uint32_t> m_stopWaiting = 0;
  std::atomic<uint32_t> m_noIndicators = 0;
  HWND m_hwndUI = nullptr;

  std::atomic<int> m_enableRefresh = 1;
  std::atomic<int> m_enableTone = 0;

 private:
  virtual int GetDeviceCapabilityRange(long cap, void* values, long* count);

  static Iop_Manager* pThisObj;

  struct Parts;
  std::unique_ptr<Parts> m_parts;
};
