// Spooled batches: the thread that runs ahead of the reader, its files, and every way in which it can end.
#include "driver_fixture.h"
#include "win/file.h"

namespace {

// With spooling on, the driver's thread scans ahead into Zel0.BMP, Zel1.BMP and so on, while the
// client reads finished pages. StartSpooling sets up a batch, ExpectPages reads pages as a client
// does, by asking for paper before each one, and ExpectFailureNext checks that an error of the
// thread arrives in the place of the next page. Tests that inspect files or the command log first
// call AwaitThreadsEnd. Stopping, closing and failing must each leave no files behind.
std::atomic<DWORD> freeMegabytes;

// A cluster is 8 * 512 = 4096 bytes, so 256 of them make one megabyte.
BOOL WINAPI LimitedDisk(const char*, DWORD* sectors, DWORD* sectorBytes, DWORD* freeClusters, DWORD* clusters) {
  *sectors = 8;
  *sectorBytes = 512;
  *clusters = *freeClusters = freeMegabytes * 256;
  return TRUE;
}

class SpoolTest : public DriverTest {
 protected:
  // Sheets and page count are separate, so that a test can load more paper than the batch wants,
  // or less. The settings come after Start and before the first scan, which starts the thread.
  void StartSpooling(int sheets, uint32_t pageCount, bool reverse = false) {
    Start(Model::Zel410, FEEDER_ADF);
    Set(XCAP_SPOOLING, 1);
    Set(XCAP_SCANORDER, reverse);
    Set(XCAP_PAGECOUNT, pageCount);
    scanner.LoadPatterns(sheets);
  }

  void ExpectPages(std::initializer_list<int> pages) {
    for (const int page : pages) {
      ASSERT_EQ(Get(CAP_FEEDERLOADED), 1u);
      ExpectPage(Original::Pattern(page));
    }
  }

  // The feeder query still answers 1, although no page is left. That makes the client call
  // StartScan, which is where it gets the word and the user the text.
  void ExpectFailureNext(int word, const std::string& text) {
    EXPECT_EQ(Get(CAP_FEEDERLOADED), 1u);
    EXPECT_EQ(driver.StartScan(), word);
    EXPECT_EQ(boxes.TakeTexts(), Texts{text});
    EXPECT_EQ(SpoolFiles(), Texts{});
    ExpectNextScanWorks();
  }

  // Release is the thread's last command. The count covers the whole log, so a Release that is
  // already there ends the wait at once.
  void AwaitThreadsEnd() {
    ASSERT_TRUE(Eventually([&] { return scanner.Count(Op::Release) > 0; }));
  }
};

TEST_F(SpoolTest, ThreadRunsAheadWithoutTouchingThePageBeingRead) {
  StartSpooling(4, 3);
  Set(XCAP_AUTOORIENT, 1);
  ASSERT_EQ(driver.StartScan(), 0);
  AwaitThreadsEnd();
  // Page 1 has no file any more, though nobody has read a line yet: with enough memory the driver
  // has taken it in already.
  EXPECT_EQ(SpoolFiles(), (Texts{"Zel1.BMP", "Zel2.BMP"}));
  EXPECT_EQ(sim::Difference(ReadPage(), Expected(Original::Pattern(1))), "");
  EXPECT_EQ(Frame(), kOddFrame);
  ExpectPages({2, 3});
  EXPECT_EQ(Get(CAP_FEEDERLOADED), 0u);
  // Four sheets were loaded and the count was three, so the thread must leave the last one alone.
  EXPECT_EQ(scanner->SheetsInFeeder(), 1);
}

TEST_F(SpoolTest, TalksToTheDeviceInTheOrderThatItNeeds) {
  StartSpooling(1, 1);
  SetDepth(8);
  scanner->ClearLog();
  ASSERT_EQ(driver.StartScan(), 0);
  AwaitThreadsEnd();

  using enum Op;
  // Grouped for the reader only. The flattened list must match the whole log, so an extra, missing
  // or swapped command fails. The 336 * 311 = 104'496 bytes of this 8-bit page take two Reads.
  const std::vector<std::vector<Op>> stages = {
      {Inquiry, TestUnitReady, Reserve, Inquiry},
      {TestUnitReady, VendorStatus, FeederMode, TestUnitReady, Send, SetWindow, TestUnitReady, VendorStatus},
      {Scan, BufferStatus, GetWindow, BufferStatus, Read, BufferStatus, Read},
      {BufferStatus, VendorStatus, TestUnitReady, Release},
  };
  std::vector<Op> expected, sent;
  for (const auto& stage : stages) expected.insert(expected.end(), stage.begin(), stage.end());
  for (const sim::Command& command : scanner->Log()) sent.push_back(command.op);
  EXPECT_EQ(sent, expected);
}

TEST_F(SpoolTest, FileHoldsTheDevicesLinesBehindBitmapHeaders) {
  // The two headers take 14 + 40 = 54 bytes. A color table of 16 or 256 entries of four bytes
  // brings that to 118 or 1078. The widths are the device's, wider than the 333 pixels of the
  // frame.
  for (const auto& [bits, offset, width] : {std::tuple{1, 54u, 352}, {4, 118u, 336}, {8, 1078u, 336}}) {
    StartSpooling(2, 2);
    SetDepth(bits);
    ASSERT_EQ(driver.StartScan(), 0);
    AwaitThreadsEnd();
    // Files count from 0, so this is the second page. It is complete because the thread has ended.
    const std::string file = win::ReadWholeFile("Zel1.BMP").value();
    const auto& header = *reinterpret_cast<const BITMAPFILEHEADER*>(file.data());
    EXPECT_EQ(header.bfSize, file.size());
    EXPECT_EQ(header.bfOffBits, offset);
    EXPECT_EQ(reinterpret_cast<const BITMAPINFOHEADER*>(&header + 1)->biWidth, width);
    const sim::Image lines = sim::Image::FromLines(&file[offset], width * bits / 8, 333, 311, bits);
    EXPECT_EQ(sim::Difference(lines, Expected(Original::Pattern(2))), "");
    driver.StopScan();
  }
}

TEST_F(SpoolTest, AsksForMorePaperUntilCancelled) {
  StartSpooling(0, kAllPages);
  EXPECT_EQ(driver.StartScan(), DRVRES_ABORTED);
  const std::vector<ShownBox> shown = boxes.Take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Zel Lumetra");
  EXPECT_EQ(shown[0].buttons, (std::vector{IDRETRY, IDCANCEL}));

  // One sheet at each of two prompts, and then Retry without paper until the driver gives up.
  int page = 0;
  boxes.AnswerWith([&](const ShownBox&) {
    // Page goes on counting after 2, so later prompts find no paper.
    if (++page <= 2) scanner->LoadFeeder({{Original::Pattern(page)}});
    return IDRETRY;
  });
  ExpectPages({1, 2});
  EXPECT_EQ(Get(CAP_FEEDERLOADED), 0u);
  // Two prompts that brought a sheet, and five fruitless ones before the driver stops asking.
  EXPECT_EQ(boxes.TakeTexts(), Texts(2 + 5, kFeederEmptyText));
}

TEST_F(SpoolTest, SpooledPagesComeBeforeTheThreadsError) {
  struct Case {
    Fault fault;
    int word;
    std::string text;
  };
  const Case cases[] = {
      {Fault::Jam().At(Op::Scan).After(2), DRVRES_ABORTED, kJamText},
      {Fault::Jam().At(Op::VendorStatus).After(3), DRVRES_ABORTED, kJamText},
      {Fault::SwitchOff().At(Op::Read).After(2), kFatalWord, kNoContactText},
      {Fault::EndPage().At(Op::BufferStatus).After(5), kFatalWord, kUnrecoverableText},
      {Fault::Lie({.lines = 400}).After(4), kFatalWord, kUnrecoverableText},
  };
  for (const bool reverse : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << reverse << ", " << &c - cases);
      StartSpooling(4, 4, reverse);
      scanner->Inject(c.fault);
      ExpectPages({reverse ? 2 : 1, reverse ? 1 : 2});
      ExpectFailureNext(c.word, c.text);
    }
  }
}

TEST_F(SpoolTest, FullDiskStopsTheBatch) {
  const std::string fullText = "Running out of disk space. Free up disk space available.";
  StartSpooling(3, 3);
  PatchImport("morlet.dll", "GetDiskFreeSpaceA", LimitedDisk);
  // Too little even to start, so the very first StartScan is refused.
  freeMegabytes = 59;
  EXPECT_EQ(driver.StartScan(), DRVRES_ABORTED);
  EXPECT_EQ(boxes.TakeTexts(), Texts{fullText});

  freeMegabytes = 4096;  // nothing, in 32 bits
  scanner->Observe([&](const sim::Command& command) {
    // Space runs out during the batch: pages 1 and 2 still come, and the error stands in for page
    // 3. The disk is free again at Release, or the scan after the failure would be refused too.
    if (command.op == Op::Scan && scanner->SheetsInFeeder() == 2) freeMegabytes = 9;
    if (command.op == Op::Release) freeMegabytes = 4096;
  });
  ExpectPages({1, 2});
  ExpectFailureNext(DRVRES_ABORTED, fullText);
}

TEST_F(SpoolTest, DamagedFileIsAnError) {
  StartSpooling(2, 2);
  ExpectPages({1});
  AwaitThreadsEnd();
  // The whole file has 54 + 44 * 311 = 13'738 bytes. The cut keeps the headers and loses most of
  // the lines.
  std::filesystem::resize_file("Zel1.BMP", 5000);
  ExpectFailureNext(kFatalWord, kUnrecoverableText);
}

TEST_F(SpoolTest, StopAndCloseEndTheThreadAtItsPrompt) {
  for (const bool close : {false, true}) {
    StartSpooling(3, kAllPages);
    std::atomic<bool> prompted = false;
    win::Event stopped;
    boxes.AnswerWith([&](const ShownBox&) {
      prompted = true;
      // Keeps the box unanswered while the driver stops, so StopScan and Close have to end the
      // thread without waiting for the user.
      stopped.Wait();
      prompted = false;
      return IDCANCEL;
    });
    ExpectPages({1});
    ASSERT_TRUE(Eventually([&] { return prompted.load(); }));
    EXPECT_EQ(close ? driver.Close() : driver.StopScan(), 0);
    EXPECT_EQ(VisibleWindows().size(), 0u);
    EXPECT_EQ(SpoolFiles(), Texts{});
    EXPECT_FALSE(scanner->IsReserved());
    stopped.Set();
    // The handler uses prompted and stopped by reference. It must be done with both before this
    // round of the loop destroys them.
    ASSERT_TRUE(Eventually([&] { return !prompted; }));
    EXPECT_EQ(boxes.TakeTexts(), Texts{kFeederEmptyText});
  }
}

TEST_F(SpoolTest, StopInMidBatchLeavesNothingBehind) {
  StartSpooling(50, 50);
  // Fifty pages of 100 ms take five seconds, so the thread is still scanning when StopScan comes.
  scanner->SetTiming({.fromAnotherThread = true, .scanMs = 100});
  ExpectPages({1});
  driver.StopScan();
  EXPECT_EQ(SpoolFiles(), Texts{});
  ExpectNextScanWorks();
}

TEST_F(SpoolTest, FolderFallsBackToTheDefaultAndThenTheTemporaryOne) {
  const auto folder = [&](int code, uint32_t entry = 0) {
    // The question mark tells an empty answer from a buffer that was left untouched.
    char text[MAX_PATH] = "?";
    EXPECT_EQ(driver.DeviceControl(code, &entry, sizeof entry, text, sizeof text), 0);
    return std::string(text);
  };
  key.Remove("SpoolingDirCurrent");
  StartSpooling(1, 1);
  ExpectPages({1});
  // The driver's folder has no backslash at its end, while the temporary path may have one.
  // Appending an empty name gives that path exactly one.
  EXPECT_EQ(folder(DRVCTL_GETSPOOLDIR) + '\\', (std::filesystem::temp_directory_path() / "").string());

  key.Set("SpoolingDirCurrent", "empty");
  key.Set("SpoolingDir0", "C:\\default");
  key.Set("SpoolingDir2", "C:\\two");
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(folder(DRVCTL_GETSPOOLDIR), "C:\\default");
  // The fallback is also written back to the registry as the current folder.
  EXPECT_EQ(key.Text("SpoolingDirCurrent"), "C:\\default");
  for (std::string added : {"C:\\two", "C:\\one"}) {
    driver.DeviceControl(DRVCTL_ADDSPOOLDIR, added.data(), 0, nullptr, 0);
  }
  // The new folder fills the gap at entry 1. The other one was already entry 2 and is not added
  // again, so entry 3 stays empty and the count is 2, without the default at entry 0.
  EXPECT_EQ(folder(DRVCTL_GETSPOOLDIRENTRY, 1), "C:\\one");
  EXPECT_EQ(folder(DRVCTL_GETSPOOLDIRENTRY, 3), "");
  EXPECT_EQ(Ask(DRVCTL_GETSPOOLDIRCOUNT), 2u);
}

}  // namespace
