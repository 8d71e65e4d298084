// Time and memory for one Letter page at 600 dpi, from MSG_ENABLEDS to TWRC_XFERDONE.
//
// The scanner keeps its drawing of a page that it scans again, so after one scan for nothing neither the floor nor
// the source pays for drawing. A time is the best of several runs: whatever else the machine does only adds to it.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "bench.h"
#include "harness/process_usage.h"
#include "simulator/raw_scanner.h"
#include "win/file.h"

namespace {

constexpr int kDpi = 600;
constexpr sim::Area kPage{0, 0, 5100, 6600};
constexpr size_t kPageBytes = kPage.width * kPage.height;
constexpr int kRuns = 5;

double BestMs(const auto& timedRun) {
  timedRun();
  double best = INFINITY;
  for (int run = 0; run < kRuns; ++run) best = std::min(best, timedRun());
  return best;
}

win::VirtualBlock FreshPage() {
  return win::VirtualBlock(VirtualAlloc(nullptr, kPageBytes, MEM_COMMIT, PAGE_READWRITE));
}

double FloorMs() {
  constexpr size_t kReadBytes = 32 << 10;
  sim::RawScanner raw;
  raw.address = {.target = kInstalledTarget};
  raw.SetFeederMode(0);
  raw.SetWindow(sim::RawScanner::WindowList(sim::Model::Zel410, {kDpi, kPage}));
  return BestMs([&raw] {
    raw.Scan();
    const Timer timer;
    const win::VirtualBlock page = FreshPage();
    if (!raw.ReadInPieces({static_cast<uint8_t*>(page.Get()), kPageBytes}, kReadBytes)) {
      throw std::runtime_error("the scanner refused a bare READ");
    }
    return timer.Ms();
  });
}

double PlainWriteMs() {
  const std::vector<uint8_t> page(kPageBytes, sim::kWhite);
  return BestMs([&page] {
    DeleteFileA(kPageFile);
    const Timer timer;
    win::File::Create(kPageFile).Write(page.data(), page.size());
    return timer.Ms();
  });
}

double ScanOnce(Bench& bench) {
  DeleteFileA(kPageFile);
  const Timer timer;
  bench.Start();
  bench.AwaitPage();
  const win::GlobalBlock bitmap = bench.TakePage();
  const double ms = timer.Ms();
  bench.EndPage();
  bench.Stop();
  return ms;
}

double ScanMs(Bench& bench, int bits, TW_UINT16 mechanism) {
  bench.Prepare({.dpi = kDpi, .bits = bits, .mechanism = mechanism});
  return BestMs([&bench] { return ScanOnce(bench); });
}

// Looks at the process from another thread, as often as it can, for as long as it lives.
class PeakWatcher {
 public:
  PeakWatcher() {
    m_thread.Start([this] {
      while (!m_stop) m_peak = std::max(m_peak.load(), CommittedBytes());
    });
    while (m_peak == 0) Sleep(0);
    m_idle = m_peak;
  }
  ~PeakWatcher() { m_stop = true; }

  double MegabytesAboveIdle() const { return (m_peak - m_idle) / kMegabyte; }

 private:
  size_t m_idle = 0;
  std::atomic<size_t> m_peak = 0;
  std::atomic<bool> m_stop = false;
  win::Thread m_thread;
};

double PeakMegabytes(Bench& bench, const ScanSettings& settings) {
  const sim::Original sheet = sim::Original::Pattern(1);
  bench.scanner->LoadFeeder(std::vector<sim::Sheet>(2 * settings.sheets, {sheet}));
  bench.Prepare(settings);
  ScanOnce(bench);
  bench.Prepare(settings);  // so that whatever the source keeps from scan to scan counts too
  const PeakWatcher watcher;
  ScanOnce(bench);
  return watcher.MegabytesAboveIdle();
}

}  // namespace

void MeasurePageTimes(Bench& bench) {
  bench.scanner->PlaceOnFlatbed(sim::Original::Sample());
  const double floor = FloorMs();
  const double write = PlainWriteMs();
  std::printf("A Letter page at 600 dpi. The floor (bare READs) is %.0f ms, a plain write of it %.0f ms.\n", floor,
              write);
  bench.Report("grey, native", ScanMs(bench, 8, TWSX_NATIVE) / floor, "times the floor", 3);
  bench.Report("grey, memory", ScanMs(bench, 8, TWSX_MEMORY) / floor, "times the floor", 3);
  bench.Report("grey, file, less the plain write", (ScanMs(bench, 8, TWSX_FILE) - write) / floor, "times the floor", 3);
  bench.Report("text-enhanced, native", ScanMs(bench, 1, TWSX_NATIVE) / floor, "times the floor", 4);
}

void MeasurePageMemory(Bench& bench) {
  constexpr double kPageMegabytes = kPageBytes / kMegabyte, kSpareMegabytes = 8;
  const struct {
    const char* name;
    ScanSettings settings;
    int pages;
  } cases[] = {
      {"memory", {.dpi = kDpi, .mechanism = TWSX_MEMORY}, 1},
      {"file", {.dpi = kDpi, .mechanism = TWSX_FILE}, 1},
      {"native", {.dpi = kDpi}, 2},
      {"memory, turned", {.dpi = kDpi, .mechanism = TWSX_MEMORY, .sheets = 1, .turned = true}, 2},
      {"native, turned", {.dpi = kDpi, .sheets = 1, .turned = true}, 3},
  };
  std::printf("Peak memory for that page in grey, which is %.1f MB.\n", kPageMegabytes);
  for (const auto& [name, settings, pages] : cases) {
    bench.Report(name, PeakMegabytes(bench, settings), "MB above idle", pages * kPageMegabytes + kSpareMegabytes);
  }
}
