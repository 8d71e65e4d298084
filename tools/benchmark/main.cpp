// Measures the source's speed and memory. It exits with 1 when a figure misses its limit, and 2 when it cannot run.
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "bench.h"

namespace {

struct Measurement {
  std::string_view name;
  void (*run)(Bench&);
};

constexpr Measurement kMeasurements[] = {
    {"page", MeasurePageTimes}, {"memory", MeasurePageMemory}, {"feeder", MeasureFeeder}, {"spool", MeasureSpooling}};

// Without names everything runs, in the order of the table. Named measurements run in the order
// given, and a name given twice runs twice.
std::vector<Measurement> Choose(std::span<char*> names) {
  if (names.empty()) return {std::begin(kMeasurements), std::end(kMeasurements)};
  std::vector<Measurement> chosen;
  for (const std::string_view name : names) {
    const auto found = std::ranges::find(kMeasurements, name, &Measurement::name);
    if (found == std::end(kMeasurements)) throw std::runtime_error("choose among page, memory, feeder and spool");
    chosen.push_back(*found);
  }
  return chosen;
}

}  // namespace

// The handler covers the whole body, the bench's constructor included. Names are checked before
// the bench is built, so a wrong one exits with 2 before anything is installed.
int main(int argc, char** argv) try {
  const std::vector<Measurement> chosen = Choose({argv + 1, argv + argc});
  // Unbuffered, so each figure appears as soon as it is measured.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  Bench bench;
  for (const Measurement& measurement : chosen) {
    measurement.run(bench);
  }
  return bench.AllWithinLimits() ? 0 : 1;
} catch (const std::exception& error) {
  std::fprintf(stderr, "benchmark: %s\n", error.what());
  return 2;
}
