// A host that opens and closes the source all day: every open loads the source's libraries and ASPI afresh, and
// every close frees them. The instances run side by side, each in a process of its own, so that one process loads
// while others are busy.
#include "strain_fixture.h"

namespace {

constexpr int kProcesses = 4;

class Reopening : public StrainFixture, public testing::WithParamInterface<int> {
 protected:
  Reopening() { scanner->KeepLog(false); }

  const win::Library m_sourceManager = win::Library::Load("TWAIN_32.DLL");
};

TEST_P(Reopening, OpensAndClosesThousandsOfTimes) {
  const int rounds = IsLongRun() ? 2'000 : 40;
  constexpr int kScanEvery = 8;
  for (int round = 0; round < rounds && !HasFailure(); ++round) {
    BeginTrial("open " + std::to_string(round));
    Open();
    if (round % kScanEvery == GetParam()) ExpectCorrectFlatbedScan();
    twain.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Strain, Reopening, testing::Range(0, kProcesses));

}  // namespace
