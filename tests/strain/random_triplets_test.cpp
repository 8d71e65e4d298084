// No sequence of triplets crashes the source, hangs it, damages the heap or spoils the next scan.
#include "random_triplets.h"

#include <malloc.h>

#include "strain_fixture.h"
#include "win/text.h"

namespace {

// Every model meets spooling and automatic orientation, each on and off, whatever the number of models.
constexpr int kModelCount = int(std::size(sim::kModels));
constexpr int kSessions = kModelCount * 2 * 2;
constexpr int kTripletsPerRound = 250;

class RandomSession : public StrainFixture, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    const int seed = GetParam();
    UseModel(sim::kModels[seed % kModelCount]);
    TestKey::Device().Set("Spooling", seed / kModelCount % 2);
    TestKey::Device().Set("UseRDD", seed / kModelCount / 2 % 2);
    scanner->KeepLog(false);
    // One triplet may wait for a whole batch to be spooled.
    scanner->Observe([this](const sim::Command& command) {
      if (command.op == sim::Op::Scan) NoteProgress();
    });
    Open();
  }

  void ReturnToDefaults() {
    twain->Pending(MSG_RESET);
    twain->Disable();
    for (const double cap : twain->Get(CAP_SUPPORTEDCAPS).items) twain->Get(TW_UINT16(cap), MSG_RESET);
    TakeRequestsToClose();
    boxes.Take();
  }
};

TEST_P(RandomSession, EndsWithACorrectScan) {
  RandomTriplets astray(*twain, GetParam());
  const int rounds = IsLongRun() ? 100'000 / kSessions / kTripletsPerRound : 2;
  for (int round = 0; round < rounds && !HasFailure(); ++round) {
    scanner->EmptyFeeder();
    scanner.LoadPatterns(round % 2 ? 3 : 12);
    ChooseCorner(round % 3 != 2);
    for (int i = 0; i < kTripletsPerRound; ++i) {
      const Triplet triplet = astray.Choose();
      BeginTrial(win::Format("round %d, triplet %d: %X/%X/%X", round, i, triplet.group, triplet.type, triplet.message));
      const TwainResult result = astray.Send(triplet);
      ASSERT_LE(result.code, TWRC_ENDOFLIST);
    }
    BeginTrial(win::Format("the scan after round %d", round));
    ReturnToDefaults();
    ExpectCorrectFlatbedScan();
    ASSERT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr));
    ASSERT_EQ(_heapchk(), _HEAPOK);
  }
}

INSTANTIATE_TEST_SUITE_P(Strain, RandomSession, testing::Range(0, kSessions));

}  // namespace
