// Feeder batches of small pages, where the time goes between the pages and not into them.
#include <algorithm>
#include <cstdio>
#include <span>

#include "bench.h"
#include "harness/process_usage.h"

namespace {

constexpr int kDpi = 300;
constexpr sim::PaperSize kCard{2, 2};

void LoadCards(Bench& bench, int count) {
  bench.scanner->LoadFeeder(std::vector<sim::Sheet>(count, {sim::Original::Pattern(1, kCard)}));
}

double Median(std::span<const double> samples) {
  std::vector<double> sorted(samples.begin(), samples.end());
  std::ranges::sort(sorted);
  return sorted[sorted.size() / 2];
}

// The application works on each page before it ends the transfer, as one that saves or reads it does.
double BatchMs(Bench& bench, int sheets, bool spooled, DWORD workMs) {
  bench.Prepare({.dpi = kDpi, .frame = kCard, .sheets = sheets, .spooled = spooled});
  LoadCards(bench, sheets);
  const Timer timer;
  bench.Start();
  for (int page = 0; page < sheets; ++page) {
    bench.AwaitPage();
    bench.TakePage();
    Sleep(workMs);
    bench.EndPage();
  }
  bench.Stop();
  return timer.Ms();
}

}  // namespace

void MeasureFeeder(Bench& bench) {
  constexpr int kSheets = 500, kEarlyPage = 10, kNeighbours = 19;
  constexpr double kPollingStepMs = 10;
  bench.Prepare({.dpi = kDpi, .frame = kCard, .sheets = kSheets});
  LoadCards(bench, kSheets);

  std::vector<double> gaps(kSheets), times(kSheets);
  double earlyBytes = 0, lateBytes = 0;
  bench.Start();
  for (int page = 0; page < kSheets; ++page) {
    const Timer timer;
    if (page > 0) bench.EndPage();
    bench.AwaitPage();
    gaps[page] = timer.Ms();
    bench.TakePage();
    times[page] = timer.Ms();
    if (page + 1 == kEarlyPage) earlyBytes = CommittedBytes();
    if (page + 1 == kSheets) lateBytes = CommittedBytes();
  }
  bench.EndPage();
  bench.Stop();

  // A single page's time is mostly chance, so each end of the batch is judged by the median of its pages.
  constexpr double kSame = 1.2;
  const double early = Median(std::span(times).subspan(1, kNeighbours));  // the first page waits for no other
  const double late = Median(std::span(times).last(kNeighbours));
  std::printf("A feeder batch of %d small pages, %.1f ms each.\n", kSheets, Median(times));
  bench.Report("from one page to the next", Median(gaps) / kPollingStepMs, "steps of 10 ms", 3);
  bench.Report("time at page 500", late / early, "times that at page 10", kSame);
  bench.Report("memory at page 500", lateBytes / earlyBytes, "times that at page 10", kSame);
}

void MeasureSpooling(Bench& bench) {
  constexpr int kSheets = 20;
  constexpr DWORD kPageMs = 400;
  bench.scanner->SetTiming({.fromAnotherThread = true, .scanMs = kPageMs});
  const double direct = BatchMs(bench, kSheets, false, kPageMs);
  const double spooled = BatchMs(bench, kSheets, true, kPageMs);
  bench.scanner->SetTiming({});
  std::printf("%d pages that take scanner and application %lu ms each, %.1f s when direct.\n", kSheets, kPageMs,
              direct / 1000);
  bench.Report("spooled", spooled / direct, "times the direct time", 0.6);
}
