// What the strain tests share. They run in a short form unless the environment has LUMETRA_STRAIN=long.
#pragma once

#include <atomic>
#include <vector>

#include "support/source_fixture.h"

bool IsLongRun();

// All of 0 to count - 1 in the long form. In the short form at most `few` of them, evenly spread, and other ones for
// another seed.
std::vector<int> Selection(int count, int few, int seed);

// The whole source, with a scanner that completes its requests from another thread.
class StrainFixture : public SourceFixture {
 protected:
  // The top left corner of a sheet in 8-bit grey: small, yet several READs and several bands.
  static constexpr int kDpi = 300;
  static constexpr sim::Area kCorner{0, 0, 360, 300};
  static constexpr int kFlatbedPage = 0;

  StrainFixture();
  ~StrainFixture() override;

  // Names the trial that follows. When no other has followed within two minutes, the program ends and reports it as
  // the one that hung.
  void BeginTrial(std::string name);
  void NoteProgress() { m_progress.Set(); }

  // Empties the application's requests, and tells whether one of them asked it to close the source.
  bool TakeRequestsToClose();

  void ChooseCorner(bool feeder);
  static std::string CornerDifference(const sim::Image& image, int page);
  void ExpectCorrectFlatbedScan();
  void ExpectCorrectFeederScan();

 private:
  void WatchForHangs();

  win::Lock m_trialLock;
  std::string m_trial;
  std::optional<testing::ScopedTrace> m_trace;
  std::atomic<bool> m_finished = false;
  win::Event m_progress;
  win::Thread m_watchdog;
};
