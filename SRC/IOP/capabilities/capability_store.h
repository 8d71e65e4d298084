// Every capability of the open source: the driver's, in the manager's units, and the manager's own.
//
// A change goes to the entry, then through to the driver, then to the clients and the dependency rules. Changes
// that the driver makes by itself come back as events. Any thread may call: only single entry operations are
// locked, so no lock is held while the driver, a client or the user is asked.
#pragma once

#include <atomic>
#include <optional>
#include <span>
#include <vector>

#include "brannock/scanner_interface.h"
#include "capabilities/cap_list.h"
#include "capabilities/driver_values.h"
#include "tarrock/iop_paper_size.h"
#include "tarrock/iop_results.h"
#include "tarrock/iop_types.h"

struct IOPCAPMATRIX;

enum class ToneMode { BrightnessContrast = 1, Gamma, MasterCurve, ColourCurves };

// What the store needs from the rest of the manager.
class CapabilityHost {
 public:
  virtual void NotifyClients(unsigned long code, unsigned long parameter) = 0;
  virtual int ErrorMessage(int code) = 0;
  virtual int RefreshPreview() = 0;

 protected:
  ~CapabilityHost() = default;
};

class CapabilityStore {
 public:
  CapabilityStore(ScannerInterface& scanner, CapabilityHost& host) : m_scanner(scanner), m_host(host) {}

  // Builds the entries; the scanner is open.
  int InitCapability();

  int GetSupportedCapabilities(S_IopSupportedCaps* caps, int* count);
  int HasCapChanged(long cap);
  int GetCurrentCapabilitySetting(long cap, void* value);
  int GetDefaultCapabilitySetting(long cap, void* value);
  int GetFinalCapabilityRange(long cap, void* values, long* count);
  int GetDeviceCapabilityRange(long cap, void* values, long* count);
  int ResetCurrentCapability(long cap);
  int ResetCapabilityRange(long cap);
  int SetCurrentCapability(long cap, const void* value);
  int SetCurrentCapabilityNoSyn(long cap, const void* value);
  int SetFinalCapabilityRange(long cap, const void* values, long* count);
  int SetDefaultCapability(long cap, const void* value);

  // The current value as its own type; Get gives a zero value for what cannot be read.
  // The id must be one that holds a T: see CapId.
  template <typename T = uint32_t>
  std::optional<T> Find(CapOf<T> cap) {
    T value{};
    return GetCurrentCapabilitySetting(cap, &value) == 0 ? std::optional(value) : std::nullopt;
  }
  template <typename T = uint32_t>
  T Get(CapOf<T> cap) {
    return Find<T>(cap).value_or(T{});
  }
  template <typename T>
  int Set(std::type_identity_t<CapOf<T>> cap, const T& value) {
    return SetCurrentCapability(cap, &value);
  }
  template <typename T>
  int SetNoSyn(std::type_identity_t<CapOf<T>> cap, const T& value) {
    return SetCurrentCapabilityNoSyn(cap, &value);
  }

  // An IOP_CON_ value, or 0 without an entry.
  uint8_t KindOf(long cap) { return m_caps.Describe(cap).kind; }
  ToneMode GetToneMode() const { return m_toneMode; }

  // The store's half of ResetPreviewFrame: paper, orientation, mirror, invert and flip go back to their defaults.
  void ResetPreviewCapabilities();

  // Writes into the driver without touching the store: the driver's echo of this change is dropped.
  int WriteToDriver(long cap, unsigned long value);

  // Takes SCANEVENT_VALUECHANGED and SCANEVENT_CONTAINERCHANGED; the other events are not the store's.
  int OnDriverEvent(int event, unsigned long cap);

  static bool IsSavedParameter(int cap);
  void NotSaveRegistry(int cap);

  int ValidatePaperSizeFinalRange();

 private:
  class Value;
  enum class Rules { Run, Skip };

  int SetCurrent(long cap, const void* value, Rules rules);
  int WriteThrough(long cap, const void* value, const Value& old);
  int FinishRangeChange(long cap, const std::vector<uint32_t>& previous);
  int GetCapabilities(uint16_t* ids, long* count);
  int ShowAndAccept(int error);

  // dependency_rules.cpp
  template <typename Rule>
  int RunRule(Rule rule);
  int SynchronizeCaps(long cap, const void* value);
  int ApplyStandardSize();
  int FollowPixelType(uint32_t pixelType);
  int FollowImageType(uint32_t imageType);
  int FollowBitDepth(uint32_t depth);
  int ChooseImageType(int result);
  int SwitchScanMode(uint32_t pixelType, uint32_t depth, CapOf<uint32_t> follower, uint32_t value,
                     uint32_t oldPixelType);
  std::vector<uint32_t> AllowedDepths(uint32_t pixelType);
  int SynchronizeBitdepths(uint32_t pixelType, std::optional<uint32_t> oldDepth = std::nullopt);
  int SynchronizeScanModeArray(long cap, std::span<const uint32_t> values);
  void ResetCurrentCap(long cap);

  // initial_capabilities.cpp
  void InitDeviceCaps();
  void InitSoftwareCaps();
  void SetSoftwareCap(const IOPCAPMATRIX& row);
  bool EnhancesTextByDefault();
  int InitCapList();

  // paper_sizes.cpp
  void InitDefaultPaperSize();
  std::vector<IopPaperSize> OfferedPaperSizes();
  void ValidateSupportedsizesFinalRange();

  // driver_link.cpp
  int SynchronizeCapWithDriver(long cap, const void* value);
  void TakeDriverValue(long cap, const DriverValue& driver);
  void ChangeCapability(long cap, const DriverValue& driver);
  std::unique_ptr<IopCap> MakeDriverEntry(long cap, uint8_t flags, const DriverValue& driver);
  double PhysicalSizeInMm(long cap, uint32_t pixels);
  IopFrame FrameInMm(const DrvCapFrame& frame);

  ScannerInterface& m_scanner;
  CapabilityHost& m_host;
  IopCapList m_caps;
  std::atomic<ToneMode> m_toneMode = ToneMode::BrightnessContrast;

  // Capability ids, 0 for none: two writes whose echoes are due, and the driver's change that is being mirrored.
  std::atomic<unsigned long> m_ignoreScanEvent = 0;
  std::atomic<unsigned long> m_ignoreSyncScanEvent = 0;
  std::atomic<unsigned long> m_isCallbackFromLLD = 0;
  std::atomic<DWORD> m_ruleThread = 0;
};

// The "MonitorProfile" preference, the user's before the machine's. Gives 0, or why there is none.
int ReadMonitorProfile(uint32_t& profile);

// The pixel type and bit depth of an image class of the imaging layer.
int TranslateClassToCompBpp(int imageClass, uint32_t* pixelType, uint32_t* bitDepth);
// The same for the coarser classes 0 to 2: line art, grey and colour.
int TranslateToneClassToCompBpp(int toneClass, uint32_t* pixelType, uint32_t* bitDepth);
