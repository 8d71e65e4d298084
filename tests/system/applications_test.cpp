// What the source does differently for the applications that it knows.
#include "system_fixture.h"

namespace {

using Applications = SystemTest;

// Each application is known by its product name, case included: "omnipage" gets the plain
// defaults, which are native transfer, a count of -1 and indicators shown.
TEST_F(Applications, EachGetsItsMechanismCountAndIndicators) {
  const struct {
    const char* product;
    int mechanismAtOpen, mechanism, count;
    bool indicators;
  } applications[] = {
      {"OmniPage Pro", TWSX_NATIVE, TWSX_MEMORY, -1, false},
      {"Caere Reader", TWSX_NATIVE, TWSX_MEMORY, -1, false},
      {"OmniPage Limited Edition", TWSX_NATIVE, TWSX_MEMORY, 1, false},
      {"PhotoDeluxe", TWSX_NATIVE, TWSX_NATIVE, 1, true},
      {"TextBridge", TWSX_NATIVE, TWSX_NATIVE, 1, true},
      {"Xscan Module", TWSX_MEMORY, TWSX_MEMORY, -1, true},
      {"omnipage", TWSX_NATIVE, TWSX_NATIVE, -1, true},
  };
  for (const auto& [product, mechanismAtOpen, mechanism, count, indicators] : applications) {
    SCOPED_TRACE(product);
    OpenAs(product);
    twain->SetFrame(0, 0, 1, 1);
    // Read before and after the enable, because the moment of the switch matters: "OmniPage Pro"
    // still sees native transfer after opening and gets memory transfer only on enabling, whereas
    // "Xscan Module" has memory transfer from the start.
    EXPECT_EQ(twain->Current(ICAP_XFERMECH), mechanismAtOpen);
    ASSERT_EQ(twain->Enable(false), kSuccess);
    EXPECT_EQ(twain->Current(ICAP_XFERMECH), mechanism);
    EXPECT_EQ(twain->Current(CAP_XFERCOUNT), count);
    EXPECT_EQ(twain->Current(CAP_INDICATORS), indicators);
  }
}

TEST_F(Applications, ACountOfTheirOwnStandsExceptForOneThatTakesSinglePages) {
  // Both applications ask for two pages and two are loaded. PhotoDeluxe, whose own default is 1,
  // gets both; TextBridge gets one whatever it asks for.
  for (const auto& [product, pages] : {std::pair{"PhotoDeluxe", 2u}, {"TextBridge", 1u}}) {
    scanner.LoadPatterns(2);
    OpenAs(product);
    twain->UseFeeder(true);
    Choose();
    twain->Set(CAP_XFERCOUNT, 2);
    EXPECT_EQ(twain->Scan().size(), pages) << product;
  }
}

TEST_F(Applications, SomeGetTheFlatbedWhileTheFeederIsEmpty) {
  TestKey::Device().Set("UseFeeder", 1);
  // For this product the name is not enough: with another maker the empty feeder is an error with
  // a message box.
  OpenAs("Xscan Module", "Another maker");
  EXPECT_EQ(twain->Enable(false), Failure(TWCC_BUMMER));
  ExpectOneBox("No paper");

  for (const auto& [product, maker] : {std::pair{"OmniPage", "Any"}, {"Xscan Module", "Xerox Imaging"}}) {
    SCOPED_TRACE(product);
    OpenAs(product, maker);
    Choose();
    EXPECT_PAGE(ScanOne({TWSX_MEMORY}), Expected(0));
    // The page came from the flatbed, yet the application is still told that the feeder is on.
    // Once a sheet is loaded, the next scan takes it.
    EXPECT_EQ(twain->Current(CAP_FEEDERENABLED), true);

    scanner.LoadPatterns(1);
    twain->Set(CAP_XFERCOUNT, 1);
    EXPECT_PAGE(ScanOne({TWSX_MEMORY}), Expected(1));
  }

  // An enable out of turn, while the feeder is held back, does not lose the feeder.
  Start(TWSX_MEMORY);
  EXPECT_EQ(twain->TransferPage().pending, 0);
  EXPECT_EQ(twain->Enable(false), kOutOfTurn);
  EXPECT_EQ(twain->Disable(), kSuccess);
  EXPECT_EQ(twain->Current(CAP_FEEDERENABLED), true);
}

TEST_F(Applications, OneGetsTheFeederBackWithTheWindow) {
  OpenAs("TextBridge");
  // The application has turned the feeder off, and enabling with the window turns it on again.
  twain->Set(CAP_FEEDERENABLED, false);
  ASSERT_EQ(twain->Enable(true), kSuccess);
  EXPECT_EQ(twain->Current(CAP_FEEDERENABLED), true);
}

TEST_F(Applications, OneIsTakenBackToEnabledByAStripThatFails) {
  for (const auto& [maker, backToEnabled] : {std::pair{"MicroGrafX Inc.", true}, {"Another maker", false}}) {
    OpenAs("Micrografx Picture Publisher", maker);
    Choose();
    Start(TWSX_MEMORY);
    EXPECT_EQ(twain->TransferStrips(0, [](const TW_IMAGEMEMXFER&) {}), kTransferDone);
    std::vector<uint8_t> buffer(kArea.width);
    TW_IMAGEMEMXFER strip;
    // All strips have been delivered by now, so one more request fails. For the one maker this
    // failure also ends the transfer state.
    EXPECT_EQ(twain->TransferStrip(buffer, strip), kCancelled);
    // EndTransfer gives no value when there is no transfer left to end, which is how the return to
    // the enabled state shows. Disable works from either state.
    EXPECT_EQ(twain->EndTransfer().has_value(), !backToEnabled);
    EXPECT_EQ(twain->Disable(), kSuccess);
  }
}

TEST_F(Applications, OneHasTheScannerFreedWhenItQuits) {
  for (const auto& [product, closes] : {std::pair{"JASC, Inc. Painter", true}, {"Another", false}}) {
    OpenAs(product);
    Choose();
    Start();
    twain->TransferPage();
    twain->PumpMessages();
    MSG quit{};
    quit.message = WM_QUIT;
    TW_EVENT event{&quit, MSG_NULL};
    // Only the known application has its WM_QUIT claimed by the source, which closes itself on
    // seeing it; for the other the message passes through and the source stays open.
    EXPECT_EQ(Call(DAT_EVENT, MSG_PROCESSEVENT, &event).code, closes ? TWRC_DSEVENT : TWRC_NOTDSEVENT);
    // A named mutex can be opened only while somebody holds a handle to it, so a failure here
    // means that the claim on the scanner is gone.
    EXPECT_EQ(!win::Handle(OpenMutexA(SYNCHRONIZE, FALSE, "quibbin data mutex")), closes);
    EXPECT_EQ(!GetModuleHandleA("morlet.dll"), closes);
    EXPECT_EQ(twain->Get(ICAP_UNITS).result, closes ? Failure(TWCC_OPERATIONERROR) : kSuccess);
  }
}

}  // namespace
