// The feeder's state, and the free space of the drive that Windows is on.
#include "scan/page_checks.h"

#include "image/pixels.h"
#include "win/sync.h"

namespace {

constexpr char kDiskCheckValue[] = "DiskSpaceChk";
constexpr uint64_t kPagesOfRoom = 2;
constexpr DWORD kFeederPatienceMs = 5000;
constexpr DWORD kFeederRetryMs = 10;

// `on` is false both for "off" and for a failed question; only the result tells the two apart.
int ReadSwitch(ScannerInterface& scanner, long cap, bool& on) {
  DriverValue driver{};
  void* value = nullptr;
  const int result = scanner.GetCapability(cap, &driver.container, &value);
  driver.value = value;
  on = result == 0 && driver.Current() != 0;
  return result;
}

// The first release of Windows 95 lacks the call for large volumes.
std::optional<uint64_t> FreeBytes(const char* root) {
  using WideQuery = BOOL WINAPI(const char*, ULARGE_INTEGER*, ULARGE_INTEGER*, ULARGE_INTEGER*);
  if (const auto query = win::Library::Find<WideQuery>(GetModuleHandleA("kernel32.dll"), "GetDiskFreeSpaceExA")) {
    ULARGE_INTEGER available, total;
    // The first figure is what the calling user may still use, which a quota can make smaller than
    // the free space of the volume.
    return query(root, &available, &total, nullptr) ? std::optional(available.QuadPart) : std::nullopt;
  }
  DWORD sectorsPerCluster, bytesPerSector, freeClusters, clusters;
  if (!GetDiskFreeSpaceA(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters)) return std::nullopt;
  // Widened before multiplying: 2,000,000 clusters of 8 sectors of 512 bytes are 8,192,000,000
  // bytes, more than 32 bits hold.
  return uint64_t{freeClusters} * sectorsPerCluster * bytesPerSector;
}

uint64_t PageBytes(const ScanContext& context) {
  const DrvScanInfo info = context.ScanInfo();
  const uint64_t scanned = uint64_t{win::RowBytes(info.width, info.bitDepth)} * info.height;
  // Eight grey bits become one, rounded up: 8,000,000 scanned bytes count as 1,000,000.
  return context.Binarizes() ? (scanned + kBitsPerByte - 1) / kBitsPerByte : scanned;
}

}  // namespace

// If the driver cannot tell whether the feeder is selected, it counts as not selected, and
// `result` keeps the code.
FeederState GetADFPaperState(ScannerInterface& scanner, const std::function<bool()>& giveUp) {
  FeederState state;
  state.result = ReadSwitch(scanner, CAP_AUTOFEED, state.selected);
  if (!state.selected) return state;

  state.result = ReadSwitch(scanner, CAP_FEEDERLOADED, state.loaded);
  // Only a failed question is repeated. "No paper" is an answer with result 0 and ends the loop at
  // once.
  for (const win::Stopwatch watch; state.result != 0 && watch.ElapsedMs() < kFeederPatienceMs && !giveUp();) {
    Sleep(kFeederRetryMs);
    state.result = ReadSwitch(scanner, CAP_FEEDERLOADED, state.loaded);
  }
  return state;
}

int CheckDiskFreeSpace(const ScanContext& context) {
  const auto wanted = LoadSection(kProductKey, context.scanner.GetDriverName()).FindDword(kDiskCheckValue);
  // A missing setting is an error, a setting of 0 switches the check off, and any other value
  // switches it on.
  if (!wanted) return IOP_E_SETUP;
  if (*wanted == 0) return 0;

  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, sizeof windows);
  const char root[] = {windows[0], ':', '\\', '\0'};
  const std::optional<uint64_t> available = FreeBytes(root);
  if (!available) return IOP_E_INTERNAL;
  // Asks for room for two pages: with pages of 8,000,000 bytes, less than 16,000,000 free is a
  // full disk.
  return *available < kPagesOfRoom * PageBytes(context) ? IOP_E_DISKFULL : 0;
}
