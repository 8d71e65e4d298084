// Final scans: the size of a page, the page loop, and every way in which a batch ends.
#include <cstring>

#include "manager_fixture.h"
#include "win/text.h"

namespace {

// Runs final scans through the manager and checks the delivered pages, the notices sent to the
// client, and the state left behind when a batch ends. FinalScan prepares and starts the first
// page, and StartFinalScanThread then starts the page loop. The test reads the lines and calls
// EndTransfer, which lets the loop go on to the next sheet or finish. StopFinalScanThread has to
// follow even when the loop has ended by itself, as it releases the scanner and enables the window
// again.
constexpr sim::Area kArea{40, 52, 200, 170};

sim::Image Expected(int page) { return sim::Original::Pattern(page).View(kArea, 150); }

class FinalScanning : public ManagerFixture {
 protected:
  FinalScanning() {
    Enable();
    Mark(kArea);
  }

  void LoadFeeder(int sheets) {
    scanner.LoadPatterns(sheets);
    Set(CAP_FEEDERENABLED, 1);
    Set(CAP_AUTOFEED, 1);
    Set(XCAP_PAGECOUNT, kAllPages);
    Mark(kArea);
  }

  void StartBatch() {
    ASSERT_EQ(manager.FinalScan(window.Get()), 0);
    ASSERT_EQ(manager.StartFinalScanThread(), 0);
    // Drops the notices of the start, so that a test sees only what its batch brings afterwards.
    notices.Take();
  }

  // As the protocol manager does it. True when the next page has started.
  bool EndTransfer() {
    // Cleared before m_xferEnded is set, because the loop's thread acts on that flag and may start
    // the next page at once. In the other order its new value could be wiped out here.
    manager.m_pageStarted = 0;
    manager.m_xferEnded = 1;
    // The loop answers in one of two ways, by starting a page or by ending, so waiting for the
    // start alone would run into the time limit after the last page.
    EXPECT_TRUE(Eventually([&] { return manager.m_pageStarted != 0 || !manager.IsPageLoopRunning(); }));
    return manager.m_pageStarted != 0 && manager.m_pageError == 0;
  }

  // For batches that failed or were cancelled: the manager must refuse to hand out lines once the
  // loop is over. Taking the notices empties the list, so a test that needs the earlier ones must
  // fetch them before this call.
  void ExpectLoopEndsWith(unsigned long code) {
    ASSERT_TRUE(Eventually([&] { return !manager.IsPageLoopRunning(); }));
    EXPECT_EQ(notices.Take().back().code, code);
    int lines = 0;
    char line[kArea.width];
    EXPECT_LT(manager.GetLines(&lines), 0);
    EXPECT_LT(manager.GetData(line, sizeof line), 0);
    EXPECT_LT(manager.GetDeviceHasImage(), 0);
    manager.StopFinalScanThread();
    EXPECT_FALSE(scanner->IsReserved());
  }
};

TEST_F(FinalScanning, FlatbedPageIsDescribedDeliveredAndFinished) {
  ASSERT_EQ(manager.FinalScan(window.Get()), 0);
  EXPECT_FALSE(IsWindowEnabled(window.Get()));
  S_IopImageInfo info;
  manager.GetImageInfo(&info);
  const S_IopImageInfo expected{76, kDpi, kDpi, 200, 170, 1, {8}, 8, 0, TWPT_GRAY, 0, 200 * 170};
  EXPECT_EQ(std::memcmp(&info, &expected, sizeof info), 0);

  ASSERT_EQ(manager.StartFinalScanThread(), 0);
  // The loop ends with no line read yet, and the finished page can still be fetched afterwards.
  ASSERT_TRUE(Eventually([&] { return !manager.IsPageLoopRunning(); }));
  EXPECT_EQ(manager.m_pageFinished, 1u);
  EXPECT_EQ(manager.GetDeviceHasImage(), 1);
  EXPECT_EQ(sim::Difference(ReadPage(7), Expected(0), 1), "");

  manager.StopFinalScanThread();
  scanner->ClearLog();
  // A second stop must send the scanner nothing and add no notice to the three listed below.
  manager.StopFinalScanThread();
  EXPECT_TRUE(scanner->Log().empty());
  EXPECT_TRUE(IsWindowEnabled(window.Get()));
  EXPECT_EQ(notices.Take(), (std::vector<Notice>{{IOPN_SCANSTARTED}, {IOPN_PAGEDONE}, {IOPN_USERCANCEL}}));
}

TEST_F(FinalScanning, SameSettingsGiveTheSameSizeWhateverWasScannedBetween) {
  struct Case {
    ImageType type;
    bool enhanced;
    uint32_t xDpi, yDpi;
    IopFrame frame;
    int width, height;
  };
  constexpr IopFrame kOdd{10, 10, 10 + PixelsToMm(301, 200), 10 + PixelsToMm(233, 200)};
  // The frame is 301 by 233 pixels at 200 dpi. The width drops to whole bytes: 296 at one bit, 300
  // at four, and at eight bits and 400 dpi all 602 stay. In the last case the part off the bed is
  // cut, 38.1 mm gives 300 pixels, and the 5 mm of height, about 39 lines, is raised to 200.
  constexpr Case kCases[] = {
      {IMAGETYPE_BW, true, 200, 200, kOdd, 296, 233},
      {IMAGETYPE_BW, false, 200, 200, kOdd, 296, 233},
      {IMAGETYPE_GRAY4, false, 200, 400, kOdd, 300, 466},
      {IMAGETYPE_GRAY8, false, 400, 200, kOdd, 602, 233},
      {IMAGETYPE_GRAY8, false, 200, 200, {-20, -20, 38.1, 5}, 300, 200},  // off the bed, and too short
  };
  // In the second round the first case follows the last one, so settings left over from a
  // different scan would show in the size.
  for (int round = 0; round < 2; ++round) {
    for (const Case& test : kCases) {
      Set(XCAP_IMAGETYPE, test.type);
      Set(XCAP_TEXTENHANCE, test.enhanced);
      SetResolution(test.xDpi, test.yDpi);
      manager.SetCurrentCapability(ICAP_FRAMES, &test.frame);
      const sim::Image page = Scan();
      EXPECT_EQ(std::pair(page.Width(), page.Height()), std::pair(test.width, test.height)) << &test - kCases;
      EXPECT_TRUE(Scan(5) == page || test.enhanced) << &test - kCases;
      // The frame must read back as it was set and not as it was scanned, or rounding would add up
      // from one scan to the next.
      EXPECT_EQ(Get<IopFrame>(ICAP_FRAMES), test.frame);
    }
  }
}

TEST_F(FinalScanning, PlainBlackAndWhiteAfterEnhancedTextIsScannedAtOneBit) {
  Set(XCAP_IMAGETYPE, IMAGETYPE_BW);
  const sim::Image plain = Scan();
  Set(XCAP_TEXTENHANCE, 1);
  // Proves that the enhancement changes the picture, without which the comparison after switching
  // it off would say nothing.
  EXPECT_NE(Scan(), plain);
  Set(XCAP_TEXTENHANCE, 0);
  EXPECT_EQ(sim::Difference(Scan(), plain), "");
}

TEST_F(FinalScanning, RefusalsLeaveTheWindowUsableAndTheScannerUntouched) {
  // A refusal must end the busy state exactly once, leave the window enabled and show one box that
  // the window owns.
  const auto refuse = [&](int result, const char* words) {
    const int before = busyEnds;
    EXPECT_EQ(manager.FinalScan(window.Get()), result);
    EXPECT_EQ(busyEnds, before + 1);
    EXPECT_TRUE(IsWindowEnabled(window.Get()));
    const auto shown = boxes.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].Says(words) && shown[0].owner == window.Get()) << shown[0].text;
  };
  TestKey::Product("Lumetra").Remove("DiskSpaceChk");
  refuse(IOP_E_SETUP, "Reinstall");
  LoadFeeder(0);
  refuse(IOP_W_NOFEEDER, "Check paper");  // the driver's prompt; the manager adds nothing
  EXPECT_EQ(scanner.Count(sim::Op::Scan), 0);
}

TEST_F(ManagerFixture, PageBeyondTheDevicesMemoryIsRefusedWithAWarning) {
  scanner->SetMemory(10'000);
  Enable();
  EXPECT_EQ(manager.FinalScan(nullptr), IOP_W_DEVICEMEMORY);
  const auto shown = boxes.Take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].Says("\nChange settings")) << shown[0].text;
}

TEST_F(FinalScanning, FeederRunsToTheCountAndThenToItsEnd) {
  LoadFeeder(4);
  int page = 0;
  // The first batch stops at the count with two sheets left, and the second takes sheets 3 and 4.
  // The page number runs on across both.
  for (const uint32_t count : {2u, kAllPages}) {
    Set(CAP_XFERCOUNT, count);
    StartBatch();
    do {
      EXPECT_EQ(sim::Difference(ReadPage(), Expected(++page), 1), "");
    } while (EndTransfer());
    // The second value of a notice tells whether another page follows: 1 after the first page of
    // each batch and 0 after its last.
    EXPECT_EQ(notices.Take(), (std::vector<Notice>{{IOPN_PAGEDONE, 1}, {IOPN_PAGEDONE, 0}}));
    manager.StopFinalScanThread();
  }
  EXPECT_EQ(page, 4);
  EXPECT_EQ(boxes.Take().size(), 1u) << "The driver asks for more paper once";
}

TEST_F(FinalScanning, LaterPageThatFailsEndsTheLoopAndGivesNoLines) {
  LoadFeeder(4);
  StartBatch();
  ReadPage();
  // Removed while the batch is running, so the first page is good and the setup error only meets
  // the next one.
  TestKey::Product("Lumetra").Remove("DiskSpaceChk");
  EXPECT_FALSE(EndTransfer());
  EXPECT_EQ(manager.m_pageError, IOP_E_SETUP);
  ExpectLoopEndsWith(IOPN_SCANERROR);

  TestKey::Product("Lumetra").Set("DiskSpaceChk", 0u);
  StartBatch();
  ReadPage();
  scanner->Inject(sim::Fault::Jam().At(sim::Op::Scan));
  EXPECT_FALSE(EndTransfer());
  // A jam that the driver reports ends the loop as cancelled, where the setup error above ended it
  // as a scan error.
  ExpectLoopEndsWith(IOPN_SCANCANCELED);
  EXPECT_EQ(boxes.Take().size(), 2u);
}

// Each of the three batches draws one sheet and is then broken off in its own way. The third
// therefore reads sheet 3, and one sheet of the four must remain.
TEST_F(FinalScanning, StopCancelAndCloseLeaveTheWaitingSheetsAlone) {
  LoadFeeder(4);
  StartBatch();
  manager.StopFinalScanThread();
  EXPECT_EQ(notices.Take(), (std::vector<Notice>{{IOPN_SCANCANCELED}, {IOPN_USERCANCEL}}));

  StartBatch();
  manager.Cancel();
  EXPECT_EQ(ReadPage().Width(), 0);
  EXPECT_EQ(manager.m_bandError, IOP_W_CANCELED);
  ExpectLoopEndsWith(IOPN_SCANCANCELED);

  StartBatch();
  EXPECT_EQ(sim::Difference(ReadPage(), Expected(3), 1), "");
  // Closing in the middle of a batch, with no stop before it, has to release the scanner as well.
  manager.CloseIopManager();
  EXPECT_FALSE(scanner->IsReserved());
  EXPECT_EQ(scanner->SheetsInFeeder(), 1);
}

TEST_F(FinalScanning, OwnProgressWindowCountsAndCancels) {
  Set(CAP_INDICATORS, 1);
  ASSERT_EQ(manager.FinalScan(window.Get()), 0);
  const HWND progress = FindWindowA("JorvProgressWindow", "Scanning...");
  ASSERT_NE(progress, nullptr);
  // Half of the page is 200 * 170 / 2, or 17000 bytes, which the window must show as 50 %.
  std::vector<char> half(kArea.width * kArea.height / 2);
  manager.GetData(half.data(), half.size());
  EXPECT_EQ(win::WindowText(GetDlgItem(progress, 1001)), "50 %");

  // The click is sent and not posted, so the cancel has been handled when the next line looks for
  // its notice.
  SendDlgItemMessageA(progress, IDCANCEL, BM_CLICK, 0, 0);
  EXPECT_EQ(notices.Take().back(), (Notice{IOPN_USERCANCEL, 1}));
  EXPECT_EQ(manager.GetData(half.data(), half.size()), IOP_W_CANCELED);
  manager.StopFinalScanThread();
  WNDCLASSA description;
  EXPECT_FALSE(GetClassInfoA(GetModuleHandleA("tarrock.dll"), "JorvProgressWindow", &description));
}

}  // namespace
