// Batches: every sheet arrives once and in order, and whatever ends a batch, the next one works.
#include <atomic>
#include <filesystem>

#include "morlet/driver_api.h"
#include "system_fixture.h"

namespace {

constexpr char kAllDonePrompt[] = "All pages scan completed";
constexpr char kSpoolFolder[] = "C:\\scratch\\spool";

// The parameter is whether the driver spools.
class Feeder : public SystemTest, public testing::WithParamInterface<bool> {
 protected:
  Feeder() {
    std::filesystem::create_directory(kSpoolFolder);
    TestKey::Device().Set("SpoolingDirCurrent", kSpoolFolder);
    TestKey::Device().Set("Spooling", GetParam());
  }
  ~Feeder() override { EXPECT_TRUE(std::filesystem::is_empty(kSpoolFolder)); }

  void ExpectPages(const std::vector<TwainPage>& pages, const std::vector<int>& numbers, int bits = 8) {
    ASSERT_EQ(pages.size(), numbers.size());
    for (size_t i = 0; i < pages.size(); ++i) {
      EXPECT_PAGE(pages[i], Expected(numbers[i], bits)) << "page " << i;
      EXPECT_EQ(pages[i].pending, i + 1 < pages.size() ? kMore : 0);
    }
  }

  void ExpectPromptForMorePaper() { ExpectOneBox(GetParam() ? "No paper in feeder" : kAllDonePrompt); }

  void ExpectNextBatchToWork() {
    scanner->Repair();
    scanner->EmptyFeeder();
    scanner.LoadPatterns(2);
    ASSERT_EQ(twain->Set(CAP_XFERCOUNT, 2), kSuccess);
    ExpectPages(twain->Scan(), {1, 2});
  }
};
INSTANTIATE_TEST_SUITE_P(, Feeder, testing::Bool(), [](auto info) { return info.param ? "Spooled" : "Direct"; });

TEST_P(Feeder, GivesAllSheetsOnEachModelByEachMechanism) {
  for (const sim::Model model : sim::kModels) {
    twain.reset();
    UseModel(model);
    OpenFeeder(0);
    for (const auto& [mechanism, bits] : {std::pair{TWSX_NATIVE, 8}, {TWSX_FILE, 1}, {TWSX_MEMORY, 8}}) {
      SCOPED_TRACE(win::Format("%s, mechanism %d", sim::ProductId(model), mechanism));
      scanner.LoadPatterns(3);
      Choose(bits);
      // A feeder that cannot start from the first sheet takes them from the other end of the stack.
      const bool lastFirst = !sim::FeedingOf(model, sim::FeederKind::Rdf).feedsFirstSideFirst;
      ExpectPages(twain->Scan({mechanism, 5000}), lastFirst ? std::vector{3, 2, 1} : std::vector{1, 2, 3}, bits);
      ExpectPromptForMorePaper();
    }
  }
  EXPECT_TRUE(scanner.Malformed().empty());
}

TEST_P(Feeder, StopsAtTheTransferCountAndLeavesTheOtherSheets) {
  OpenFeeder(4);
  ASSERT_EQ(twain->Set(CAP_INDICATORS, true), kSuccess);
  ASSERT_EQ(twain->Set(CAP_XFERCOUNT, 2, TWTY_INT16), kSuccess);
  ExpectPages(twain->Scan(), {1, 2});
  ASSERT_EQ(twain->Set(CAP_XFERCOUNT, 1, TWTY_INT16), kSuccess);
  ExpectPages(twain->Scan(), {3});
  EXPECT_EQ(scanner->SheetsInFeeder(), 1);
}

// The recognizer finds nothing to go by on these pages, so automatic orientation leaves them to the feeder settings.
// A page is as wide as the frame, whatever the device's lines are padded to.
TEST_P(Feeder, GivesBothSidesOfASheetUprightAsTheyWereFed) {
  const sim::Original front = sim::Original::Pattern(1), back = sim::Original::Pattern(2);
  TestKey::Device().Set("BothSide", 1);
  for (const int automatic : {0, 1}) {
    for (const uint32_t orientation : {FEED_BOTTOM, FEED_TOP}) {
      SCOPED_TRACE(win::Format("automatic %d, orientation %u", automatic, orientation));
      twain.reset();
      TestKey::Device().Set("UseRDD", automatic);
      TestKey::Device().Set("FeedingDirection", orientation);
      const int turn = orientation == FEED_TOP ? 180 : 0;
      scanner->LoadFeeder({{front.Turned(turn), back.Turned(turn)}});
      OpenFeeder(0);
      Choose(1);  // whose lines the device pads to 608 pixels
      twain->Set(CAP_XFERCOUNT, 2);
      const std::vector<TwainPage> pages = twain->Scan({TWSX_MEMORY, 5000});
      ExpectPages(pages, {1, 2}, 1);
      for (const TwainPage& page : pages) EXPECT_EQ(page.info.ImageWidth, kArea.width);
    }
  }
}

TEST_P(Feeder, IsUsedByAnApplicationThatOnlyEnablesIt) {
  scanner.LoadPatterns(2);
  Open();
  ASSERT_EQ(twain->Set(CAP_FEEDERENABLED, true), kSuccess);
  Choose();
  ExpectPages(twain->Scan(), {1, 2});
  boxes.Take();
  EXPECT_EQ(TestKey::Device().Number("UseFeeder"), 0u);
}

TEST_P(Feeder, GoesOnWithPaperAddedAtThePrompt) {
  OpenFeeder(1);
  boxes.AnswerWith([this, added = std::make_shared<bool>()](const ShownBox& box) {
    if (std::exchange(*added, true)) return IDCANCEL;
    scanner->LoadFeeder({{sim::Original::Pattern(7)}});
    return box.buttons.front();
  });
  ExpectPages(twain->Scan(), {1, 7});
  EXPECT_EQ(boxes.Take().size(), 2u);
}

TEST_P(Feeder, SkipsOnlyThePagesThatTheApplicationEndsUnreadOrHalfRead) {
  OpenFeeder(5);
  ASSERT_EQ(twain->Set(CAP_XFERCOUNT, 5), kSuccess);
  Start(TWSX_MEMORY);
  EXPECT_EQ(twain->EndTransfer(), kMore);
  EXPECT_EQ(twain->EndTransfer(), kMore);
  EXPECT_PAGE(twain->TransferPage({TWSX_MEMORY}), Expected(3));
  std::vector<uint8_t> buffer(3 * kArea.width);
  TW_IMAGEMEMXFER strip;
  EXPECT_EQ(twain->TransferStrip(buffer, strip), kSuccess);
  EXPECT_EQ(twain->EndTransfer(), kMore);
  EXPECT_PAGE(twain->TransferPage({TWSX_MEMORY}), Expected(5));
  EXPECT_EQ(twain->Pending(), 0);
}

TEST_P(Feeder, AnswersQuestionsBetweenPagesWithoutLosingOne) {
  scanner->SetTiming({.fromAnotherThread = true, .scanMs = 50});
  OpenFeeder(3);
  ASSERT_EQ(twain->Set(CAP_XFERCOUNT, 3), kSuccess);
  Start();
  for (int number = 1; number <= 3; ++number) {
    for (const TW_UINT16 cap : {CAP_FEEDERLOADED, CAP_DEVICEONLINE, CAP_AUTOFEED}) {
      EXPECT_EQ(twain->Get(cap).result, kSuccess);
    }
    TW_IMAGELAYOUT layout{};
    EXPECT_EQ(Call(DAT_IMAGELAYOUT, MSG_GET, &layout), kSuccess);
    EXPECT_EQ(layout.DocumentNumber, 1u);
    EXPECT_EQ(layout.PageNumber, number - 1u);
    EXPECT_EQ(twain->Pending(), kMore);
    EXPECT_PAGE(twain->TransferPage(), Expected(number));
  }
}

TEST_P(Feeder, AJamOnALaterPageEndsTheBatchAfterItsBox) {
  OpenFeeder(3);
  scanner->Inject(sim::Fault::Jam().At(sim::Op::Scan).After(1));
  const std::vector<TwainPage> pages = twain->Scan();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_PAGE(pages[0], Expected(1));
  EXPECT_EQ(pages[1].result, kCancelled);
  EXPECT_EQ(pages[1].pending, 0);
  ExpectOneBox("Paper jam");
  ExpectNextBatchToWork();
}

// A feeder whose status cannot be read is not an empty one. Between pages of a direct batch, what the device fails to
// say for a moment is asked again; what it keeps failing to say, and any failure of the spool thread's read, ends the
// batch in a failure and one box.
TEST_P(Feeder, AFailedStatusReadIsAskedAgainOrEndsTheBatchInAFailure) {
  struct Case {
    const char* name;
    bool firstPage;  // the read that starts the batch, or the one after the first page
    sim::Fault fault;
    bool failsDirect;
  };
  const Case cases[] = {
      {"one transport error at the start", true, sim::Fault::Status(sim::AspiStatus::Error).Times(2), false},
      {"hardware errors from the start", true, sim::Fault::Check(sim::kHardwareError).Always(), true},
      {"one transport error after page 1", false, sim::Fault::Status(sim::AspiStatus::Error), false},
      {"one hardware error after page 1", false, sim::Fault::Check(sim::kHardwareError), false},
      {"transport errors after page 1", false, sim::Fault::Status(sim::AspiStatus::Error).Always(), true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& test = cases[i];
    const TW_UINT16 mechanism = kMechanisms[i % std::size(kMechanisms)];
    SCOPED_TRACE(win::Format("%s, mechanism %d", test.name, mechanism));
    twain.reset();
    scanner->Repair();
    scanner->EmptyFeeder();
    OpenFeeder(3);
    ASSERT_EQ(twain->Set(CAP_XFERCOUNT, 3), kSuccess);
    const sim::Fault fault = test.fault.At(sim::Op::VendorStatus);
    // After page 1, the next read is the one that looks for page 2.
    std::atomic<bool> struck = false;
    scanner->Observe([&](const sim::Command& command) {
      if ((test.firstPage || command.op == sim::Op::Read) && !struck.exchange(true)) scanner->Inject(fault);
    });
    const std::vector<TwainPage> pages = twain->Scan({mechanism});
    scanner->Observe(nullptr);
    if (!test.failsDirect && !GetParam()) {
      ExpectPages(pages, {1, 2, 3});
      EXPECT_EQ(boxes.TakeTexts(), std::vector<std::string>{});
      continue;
    }
    ASSERT_EQ(pages.size(), test.firstPage ? 1u : 2u);
    if (!test.firstPage) {
      EXPECT_PAGE(pages[0], Expected(1));
    }
    EXPECT_EQ(pages.back().result, Failure(TWCC_BUMMER));
    EXPECT_EQ(pages.back().pending, 0);
    ExpectOneBox("Cannot communicate with scanner.");
  }
}

// The device is let go of after the last page whether or not it takes the release, and the next open reserves it
// anew and meets whatever is wrong then, so a batch whose pages all arrived has not failed.
TEST_P(Feeder, ARefusedReleaseAfterTheLastPageLeavesTheBatchComplete) {
  OpenFeeder(2);
  ASSERT_EQ(twain->Set(CAP_XFERCOUNT, 2), kSuccess);
  std::atomic<int> reads = 0;
  scanner->Observe([&](const sim::Command& command) {
    if (command.op == sim::Op::Read && reads++ == 0)
      scanner->Inject(sim::Fault::Check(sim::kHardwareError).At(sim::Op::Release));
  });
  ExpectPages(twain->Scan(), {1, 2});
  scanner->Observe(nullptr);
  EXPECT_EQ(boxes.TakeTexts(), std::vector<std::string>{});
  EXPECT_EQ(twain->WaitForRequest(0), MSG_NULL);
  ExpectNextBatchToWork();
}

// The driver says a lasting failure once, however often the source asks the device in the meantime; but each scan
// that the user starts again is told why it fails.
TEST_P(Feeder, TellsEachScanThatFailsWhy) {
  const sim::Fault faults[] = {sim::Fault::Check(sim::kHardwareError).At(sim::Op::FeederMode),
                               sim::Fault::SwitchOff().Always()};
  OpenFeeder(3);
  for (const sim::Fault& fault : faults) {
    for (int attempt = 1; attempt <= 2; ++attempt) {
      SCOPED_TRACE(win::Format("fault %d, attempt %d", int(fault.effect), attempt));
      if (attempt == 1 || fault.strikes == 1) scanner->Inject(fault);
      const std::vector<TwainPage> pages = twain->Scan();
      ASSERT_EQ(pages.size(), 1u);
      EXPECT_EQ(pages[0].result, Failure(TWCC_BUMMER));
      ExpectOneBox("Cannot communicate with scanner.");
      bool askedToClose = false;  // which this application does not heed
      while (const TW_UINT16 request = twain->WaitForRequest(0)) askedToClose |= request == MSG_CLOSEDSREQ;
      EXPECT_TRUE(askedToClose);
    }
    scanner->Repair();
  }
  ExpectNextBatchToWork();
}

TEST_P(Feeder, WithoutPaperDoesNotStart) {
  OpenFeeder(0);
  EXPECT_EQ(twain->Enable(false), Failure(TWCC_BUMMER));
  ExpectOneBox("No paper");
  ExpectNextBatchToWork();
}

TEST_P(Feeder, CanBeResetDisabledOrClosedInTheMiddleOfABatch) {
  OpenFeeder(0);
  for (const int pagesTaken : {0, 1}) {
    for (const TW_UINT16 way : {MSG_RESET, MSG_DISABLEDS, MSG_CLOSEDS}) {
      SCOPED_TRACE(win::Format("message %x after %d pages", way, pagesTaken));
      scanner.LoadPatterns(3);
      twain->Set(CAP_XFERCOUNT, 3);
      Start();
      if (pagesTaken) twain->TransferPage();
      if (way == MSG_RESET) {
        EXPECT_EQ(twain->Pending(MSG_RESET), 0);
      }
      if (way == MSG_CLOSEDS) {
        EXPECT_EQ(twain->CloseSource(), Failure(TWCC_OPERATIONERROR));
        OpenFeeder(0);
      } else {
        EXPECT_EQ(twain->Disable(), kSuccess);
      }
      EXPECT_FALSE(scanner->IsReserved());
      ExpectNextBatchToWork();
    }
  }
}

TEST_P(Feeder, LetsItsHostExitInTheMiddleOfABatch) {
  const auto exitMidway = [this] {
    TestKey::Device().Set("SpoolingDirCurrent", "C:\\Windows\\Temp");
    scanner->SetTiming({.fromAnotherThread = true});
    OpenFeeder(3);
    twain->Set(CAP_XFERCOUNT, 3);
    twain->Set(CAP_INDICATORS, true);
    Start();
    ExitProcess(twain->TransferPage().result.code);
  };
  EXPECT_EXIT(exitMidway(), testing::ExitedWithCode(TWRC_XFERDONE), "");
}

using DirectFeeder = SystemTest;

// The spooler does not look at the orientation of its pages.
TEST_F(DirectFeeder, AnnouncesEachPageAsTheDriverHasTurnedIt) {
  TestKey::Device().Set("UseRDD", 1);
  const sim::Original upright = sim::Original::Text(1, {4, 6}), wide = sim::Original::Text(2, {6, 4});
  scanner->LoadFeeder({{upright}, {wide.Turned(90)}, {upright.Turned(180)}});
  OpenFeeder(0);
  twain->SetFrame(0, 0, 4, 6);
  twain->Set(CAP_XFERCOUNT, 3);
  const std::vector<TwainPage> pages = twain->Scan({TWSX_MEMORY});
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_PAGE(pages[0], upright.View(kDpi).Mapped(NeutralTone));
  EXPECT_PAGE(pages[1], wide.View(kDpi).Mapped(NeutralTone));
  EXPECT_PAGE(pages[2], upright.View(kDpi).Mapped(NeutralTone));
}

TEST_F(DirectFeeder, AFailedDiskCheckOnALaterPageIsAFailure) {
  OpenFeeder(3);
  Start();
  TestKey::Product("Lumetra").Remove("DiskSpaceChk");
  EXPECT_EQ(twain->TransferPage().pending, kMore);
  const TwainPage second = twain->TransferPage();
  EXPECT_EQ(second.result, Failure(TWCC_BUMMER));
  EXPECT_EQ(second.pending, 0);
  ExpectOneBox("Reinstall");
  EXPECT_EQ(twain->WaitForRequest(), MSG_CLOSEDSREQ);
  EXPECT_EQ(twain->Disable(), kSuccess);
  EXPECT_EQ(scanner->SheetsInFeeder(), 2);
}

// Whatever changed last, the capability, the user's saved choice or the other capability, the feeder capabilities read
// what the next page is scanned from: the flatbed's original or the next sheet.
TEST_F(DirectFeeder, ItsCapabilitiesSayWhereTheNextPageComesFrom) {
  for (const uint32_t feederType : {1u, 2u}) {  // recirculating and automatic
    for (const bool saved : {false, true}) {
      SCOPED_TRACE(win::Format("feeder type %u, \"UseFeeder\" %d", feederType, saved));
      twain.reset();
      UseFeeder(sim::FeederKind(feederType));
      TestKey::Device().Set("UseFeeder", saved);
      scanner->EmptyFeeder();
      scanner.LoadPatterns(3);
      Open();
      int nextSheet = 1;
      const auto expectPagesFrom = [&](bool feeder) {
        EXPECT_EQ(twain->Current(CAP_FEEDERENABLED), feeder);
        EXPECT_EQ(twain->Current(CAP_AUTOFEED), feeder);
        Choose();
        ASSERT_EQ(twain->Set(CAP_XFERCOUNT, 1, TWTY_INT16), kSuccess);
        EXPECT_PAGE(ScanOne(), Expected(feeder ? nextSheet++ : 0));
      };
      expectPagesFrom(saved);
      ASSERT_EQ(twain->Set(CAP_AUTOFEED, !saved, TWTY_BOOL), kSuccess);
      expectPagesFrom(!saved);
      ASSERT_EQ(twain->Set(CAP_FEEDERENABLED, saved, TWTY_BOOL), kSuccess);
      expectPagesFrom(saved);
      EXPECT_EQ(TestKey::Device().Number("UseFeeder"), saved);
    }
  }
}

}  // namespace
