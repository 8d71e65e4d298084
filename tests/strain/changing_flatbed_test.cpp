// A long run of flatbed scans by one application, each with another frame and resolution: every page arrives whole,
// with the pixels of its frame, and no scan meets a failure that the one before it left behind.
#include "strain_fixture.h"
#include "win/text.h"

namespace {

struct Frame {
  double left, top, right, bottom;  // inches
};

// Quarter inches, so that each frame is whole pixels at every resolution below, and none narrower than the device
// scans. The first is one an application was seen to fail on once.
constexpr Frame kFrames[] = {
    {0, 0, 4.25, 5.5}, {0.5, 0.25, 2.5, 1.75}, {1, 2, 4, 3}, {0, 0, 8.5, 1}, {2.25, 0.75, 4.5, 6}, {0, 0, 1, 1},
};
constexpr int kResolutions[] = {300, 100, 200, 400, 300, 200, 100};
constexpr TW_UINT16 kMechanisms[] = {TWSX_NATIVE, TWSX_MEMORY, TWSX_FILE};
constexpr int kShortRounds = 12, kLongRounds = 600;
constexpr int kNeutralCurveError = 1;

using ChangingFlatbed = StrainFixture;

TEST_F(ChangingFlatbed, GivesEveryPageWholeAtEachFrameAndResolution) {
  UseModel(sim::Model::Zel70);
  scanner->PlaceOnFlatbed(sim::Original::Pattern(kFlatbedPage));
  Open();
  EXPECT_EQ(twain->Set(CAP_FEEDERENABLED, false, TWTY_BOOL), kSuccess);
  EXPECT_EQ(twain->SetDepth(8), kSuccess);
  const int rounds = IsLongRun() ? kLongRounds : kShortRounds;
  for (int round = 0; round < rounds; ++round) {
    const Frame& frame = kFrames[round % std::size(kFrames)];
    const int dpi = kResolutions[round % std::size(kResolutions)];
    const TW_UINT16 mechanism = kMechanisms[round % std::size(kMechanisms)];
    BeginTrial(win::Format("round %d: %g, %g, %g, %g inches at %d dpi, mechanism %d", round, frame.left, frame.top,
                           frame.right, frame.bottom, dpi, mechanism));
    // Some rounds with the driver's progress dialog, whose thread runs beside the scan.
    EXPECT_EQ(twain->Set(CAP_INDICATORS, round % 2 == 0), kSuccess);
    EXPECT_EQ(twain->SetResolution(dpi), kSuccess);
    EXPECT_EQ(twain->SetFrame(frame.left, frame.top, frame.right, frame.bottom), kSuccess);
    const std::vector<TwainPage> pages = twain->Scan({mechanism});
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].result, kTransferDone);
    const sim::Area area{int(frame.left * dpi), int(frame.top * dpi), int((frame.right - frame.left) * dpi),
                         int((frame.bottom - frame.top) * dpi)};
    const sim::Image wanted = sim::Original::Pattern(kFlatbedPage).View(area, dpi);
    EXPECT_EQ(sim::Difference(ImageOf(pages[0]), wanted, kNeutralCurveError), "");
    EXPECT_EQ(boxes.TakeTexts(), std::vector<std::string>{});
    EXPECT_FALSE(TakeRequestsToClose());
    if (HasFailure()) break;
  }
}

}  // namespace
