// The benchmark's bench: the installed source, the simulated scanner, an application, and a way to print figures.
// Every figure is a ratio of two things measured in the same run, so it means the same on a slow machine.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "harness/installation.h"
#include "harness/message_box_watcher.h"
#include "harness/twain_client.h"
#include "simulator/scanner_control.h"

struct ScanSettings {
  int dpi;
  int bits = 8;
  TW_UINT16 mechanism = TWSX_NATIVE;
  std::optional<sim::PaperSize> frame = {};  // the whole Letter sheet when absent
  int sheets = 0;                            // 0 for the flatbed
  bool spooled = false;
  bool turned = false;  // the sheets lie sideways in the feeder
};

class Bench {
 public:
  Bench();

  // Opens the source anew, with its indicators off.
  void Prepare(const ScanSettings& settings);
  // Each of these throws when the source does not do its part.
  void Start();
  void AwaitPage();
  win::GlobalBlock TakePage();  // strips are dropped as they come; only a native transfer gives a bitmap
  void EndPage();
  void Stop();

  // Prints a figure beside its limit, and remembers a miss.
  void Report(const char* what, double figure, const char* unit, double limit);
  bool AllWithinLimits() const { return m_allWithinLimits; }

  sim::ScannerControl scanner;

 private:
  void Require(bool done, const char* step);

  MessageBoxWatcher m_boxes;
  std::optional<TwainClient> m_twain;
  TW_UINT16 m_mechanism = TWSX_NATIVE;
  bool m_allWithinLimits = true;
};

class Timer {
 public:
  double Ms() const { return std::chrono::duration<double, std::milli>(Clock::now() - m_start).count(); }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point m_start = Clock::now();
};

inline constexpr char kPageFile[] = "C:\\Windows\\Temp\\benchmark.bmp";
inline constexpr double kMegabyte = 1 << 20;

void MeasurePageTimes(Bench& bench);
void MeasurePageMemory(Bench& bench);
void MeasureFeeder(Bench& bench);
void MeasureSpooling(Bench& bench);
