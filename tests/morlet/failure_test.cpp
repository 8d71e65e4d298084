// Whatever the device or ASPI does wrong, the user is told once, the client too, and the next scan works.
#include "driver_fixture.h"

namespace {

using sim::AspiStatus;

// Tests arm the simulated scanner with a fault, call the driver, and compare the returned word,
// the texts of the message boxes and the events that the client got. Taking the texts is part of
// the check, because the fixture fails a test that leaves a box untaken. ExpectNextScanWorks then
// shows that the failure left nothing behind in the same driver. For timeouts, ImpatientWait
// replaces the wait function that the driver imports.
const Events kFatalEvents{{SCANEVENT_FATALERROR, 0}, {SCANEVENT_ERROR, 0}};
const Events kErrorEvent{{SCANEVENT_ERROR, 0}};

std::string InternalText(int band) {
  return "Internal Error occurred.(Code: " + std::to_string(band) + ")\nScanner driver will be closed.";
}

// Shortens only the driver's waits of exactly 30 seconds, to 200 ms. Other timeouts pass through
// unchanged, so that short waits keep their meaning.
DWORD WINAPI ImpatientWait(HANDLE object, DWORD ms) { return WaitForSingleObject(object, ms == 30'000 ? 200 : ms); }

using FailureTest = DriverTest;

TEST_F(FailureTest, EachFailureHasItsMessageWordAndEvents) {
  struct Case {
    Fault fault;
    // Not the number inside the word: the case with 62 here returns 15 in its word, and the case
    // with 30 returns 62.
    int number;
    int word;
    std::string text;
    Events events;
  };
  const Case cases[] = {
      {Fault::Jam().At(Op::Scan), 22, DRVRES_ABORTED, kJamText, {}},
      {Fault::UnusableFeeder().At(Op::FeederMode), 23, DRVRES_ABORTED, "Cannot use feeder.", {}},
      {Fault::Check(sim::kHardwareError).At(Op::Read), 59, kFatalWord, kNoContactText, kFatalEvents},
      {Fault::Check({2, 0x04, 0x11}).At(Op::Scan), 57, kFatalWord, kNoContactText, kFatalEvents},
      {Fault::Check({7, 0x27, 0}).At(Op::GetWindow), 48, kFatalWord, kNoContactText, kFatalEvents},
      {Fault::Check(sim::kBadCdbField).At(Op::SetWindow), 62, DRVRES_ABORTED | 15, InternalText(1000), kErrorEvent},
      {Fault::Check(sim::kIncorrectLength).At(Op::Read), 30, DRVRES_ABORTED | 62, InternalText(6000), kErrorEvent},
      {Fault::Status(AspiStatus::BufferTooBig).At(Op::Read), 44, DRVRES_ABORTED | 31, InternalText(3000), kErrorEvent},
      {Fault::Status(AspiStatus::Busy).At(Op::Reserve), 47, kFatalWord, kNoContactText, kFatalEvents},
      {Fault::Status(AspiStatus::Aborted).At(Op::Scan), 46, kFatalWord, kNoContactText, kFatalEvents},
      {Fault::SwitchOff(), 45, kFatalWord, kNoContactText, kFatalEvents},
      {Fault::Lie({.lines = 5000}), 3, kFatalWord, kNoContactText, kFatalEvents},
      {Fault::Lie({.lineSize = 0x80000020}), 3, kFatalWord, kNoContactText, kFatalEvents},
      {Fault::Lie({.bytesLeft = 0}), 3, kFatalWord, kNoContactText, kFatalEvents},
      {Fault::Lie({.lines = 100, .bytesLeft = 4400}), 3, kFatalWord, kNoContactText, kFatalEvents},
  };
  Start(Model::Zel410, FEEDER_RDF);
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    // Even numbers complete on another thread and odd ones do not, so the table covers both ways:
    // 22 does, 23 does not.
    scanner->SetTiming({.fromAnotherThread = c.number % 2 == 0});
    scanner.LoadPatterns(1);
    TakeEvents();
    scanner->Inject(c.fault);
    EXPECT_EQ(driver.StartScan(), c.word);
    EXPECT_EQ(boxes.TakeTexts(), Texts{c.text});
    EXPECT_EQ(TakeEvents(), c.events);
    scanner->Repair();
    // The error number must outlast the repair, but it has to be read before the next scan.
    EXPECT_EQ(LastErrorNumber(), c.number);
    ExpectNextScanWorks();
  }
}

TEST_F(FailureTest, FrameBelowTheMinimumIsNotSent) {
  Start();
  // Each frame breaks one limit only: 288 is too narrow at a sufficient height of 300, and 299 is
  // too low at a sufficient width of 300.
  for (const auto& [frame, number] : {std::pair{DrvCapFrame{0, 0, 288, 300}, 52}, {{0, 0, 300, 299}, 51}}) {
    SetFrame(frame);
    EXPECT_EQ(driver.StartScan(), DRVRES_ABORTED | number);
    EXPECT_EQ(boxes.TakeTexts(), Texts{InternalText(5000)});
  }
  EXPECT_EQ(scanner.Count(Op::SetWindow), 0);
}

TEST_F(FailureTest, FailedBandClosesTheDriverAndGivesNoWhitePage) {
  Start(Model::Zel410, FEEDER_RDF);
  // Without memory for a whole page the driver reads from the device during GetData, so a fault
  // injected between two calls strikes in mid-page.
  UseUpMemory();
  TellDriver(driver, DRVCTL_SETLINESPERBAND, 10);
  for (const Fault& fault : {Fault::SwitchOff(), Fault::EndPage()}) {
    scanner.LoadPatterns(1);
    // Ten lines of 44 bytes, one band.
    char band[440];
    ASSERT_EQ(driver.StartScan(), 0);
    ASSERT_EQ(driver.GetData(band, sizeof band), 10);
    scanner->ClearLog();
    scanner->Inject(fault);
    EXPECT_EQ(driver.GetData(band, sizeof band), kFatalWord);
    // A repeated read must fail again, with a box of its own, and not hand out white lines for the
    // rest of the page.
    EXPECT_EQ(driver.GetData(band, sizeof band), kFatalWord);
    EXPECT_EQ(boxes.TakeTexts(), (Texts{kNoContactText, kUnrecoverableText}));
    driver.StopScan();
    // Counted from ClearLog, so it covers the failed reads and StopScan together: a dead device is
    // not polled.
    EXPECT_EQ(scanner.Count(Op::TestUnitReady), 1);
    ExpectNextScanWorks();
  }
}

TEST_F(FailureTest, StopWaitsForTheFeederToEject) {
  Start(Model::Zel410, FEEDER_RDF);
  scanner.LoadPatterns(1);
  ScanPage();
  scanner->ClearLog();
  // Three refusals and then one success make the four TestUnitReady commands below. Release must
  // wait for that success.
  scanner->Inject(Fault::Check(sim::kBecomingReady).At(Op::TestUnitReady).Times(3));
  driver.StopScan();
  EXPECT_EQ(scanner.Count(Op::TestUnitReady), 4);
  EXPECT_EQ(scanner->Log().back().op, Op::Release);
}

TEST_F(FailureTest, TimedOutRequestIsAborted) {
  Start();
  PatchImport("morlet.dll", "WaitForSingleObject", ImpatientWait);
  scanner->Inject(Fault::Hold().At(Op::Read));
  EXPECT_EQ(driver.StartScan(), kFatalWord);
  EXPECT_EQ(boxes.TakeTexts(), Texts{kNoContactText});
  EXPECT_EQ(scanner.Commands(Op::Read).at(0).status, AspiStatus::Aborted);
  EXPECT_EQ(LastErrorNumber(), 50);
  ExpectNextScanWorks();
}

TEST_F(FailureTest, LateCompletionDisturbsNothing) {
  Start();
  PatchImport("morlet.dll", "WaitForSingleObject", ImpatientWait);
  // The driver gives up on this request, but the scanner keeps it and can still complete it later.
  scanner->Inject(Fault::HoldIgnoringAbort().At(Op::GetWindow));
  EXPECT_EQ(driver.StartScan(), kFatalWord);
  EXPECT_EQ(boxes.TakeTexts(), Texts{kNoContactText});

  PatchImport("morlet.dll", "WaitForSingleObject", WaitForSingleObject);
  // At this rate the 44 * 311 = 13'684 bytes of a page take about 137 ms, which leaves time for
  // the old request to complete during the new Read. The real wait is back in place so that the
  // slow page does not time out.
  scanner->SetTiming({.fromAnotherThread = true, .bytesPerSecond = 100'000});
  scanner->Observe([&](const sim::Command& command) {
    if (command.op == Op::Read) scanner->ResumeHeld();
  });
  ExpectPage(Original::Pattern(0));
}

TEST_F(FailureTest, OkAtThePaperPromptStartsThePageAgain) {
  Start(Model::Zel410, FEEDER_RDF);
  Set(XCAP_DUPLEX, 1);
  EXPECT_EQ(driver.StartScan(), DRVRES_ABORTED);
  boxes.AnswerWith([&](const ShownBox&) {
    scanner.LoadPatterns(1);
    return IDOK;
  });
  ExpectPage(Original::Pattern(1));  // still a front
  // One prompt from the start that was aborted and one from the start that OK repeated.
  EXPECT_EQ(boxes.TakeTexts(), Texts(2, kCheckPaperText));
}

TEST_F(FailureTest, FeederQueryPromptsByThePageCount) {
  const std::string done =
      "All pages scan completed. If there are more  pages to scan,\nplace them in the feeder and click OK.";
  struct Case {
    int scanned;
    uint32_t pageCount;
    Texts prompts;  // the first is answered with OK
  };
  const Case cases[] = {
      {0, 0, {}},
      {0, 2, {kCheckPaperText, kCheckPaperText}},
      {1, 1, {}},
      {1, 2, {kFeederEmptyText, kFeederEmptyText}},
      {1, kAllPages, {done, kFeederEmptyText}},
  };
  Start(Model::Zel410, FEEDER_RDF);
  std::atomic<int> button;
  // Gives IDOK once and IDCANCEL from then on, so a case without paper ends at its second prompt.
  boxes.AnswerWith([&](const ShownBox&) { return button.exchange(IDCANCEL); });
  for (const Case& c : cases) {
    button = IDOK;
    Set(XCAP_PAGECOUNT, c.pageCount);
    scanner.LoadPatterns(c.scanned);
    if (c.scanned) ScanPage();
    EXPECT_EQ(Get(CAP_FEEDERLOADED), 0u);
    EXPECT_EQ(boxes.TakeTexts(), c.prompts);
    // Ends the batch, so that the next case counts its pages from zero.
    driver.StopScan();
  }
  // Paper is present this time, yet a jam makes the query answer 0 and show the jam text instead
  // of a paper prompt.
  scanner.LoadPatterns(1);
  scanner->Inject(Fault::Jam());
  EXPECT_EQ(Get(CAP_FEEDERLOADED), 0u);
  EXPECT_EQ(boxes.TakeTexts(), Texts{kJamText});
}

}  // namespace
