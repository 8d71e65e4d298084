// The right pixels, in the right order, the right way up.
#include "driver_fixture.h"

namespace {

// Its corners fall on whole base units of every model, also when counted from the far edges of a Letter sheet.
constexpr DrvCapFrame kFrame{72, 51, 333, 312};

class PageTest : public DriverTest {
 protected:
  // The sides of the two sheets 1|2 and 3|4 that the feeder feeds, in the order in which the client gets them.
  static std::vector<int> PagesFrom(const sim::Feeding& feeding, bool bothSides, bool spooled, bool descending) {
    std::vector<int> pages = bothSides && feeding.turnsSheets ? std::vector{1, 2, 3, 4} : std::vector{1, 3};
    if (feeding.GivesLastSideFirst(descending, spooled)) std::ranges::reverse(pages);
    return pages;
  }

  // Scans those two sheets as a batch of a known count, which must give these pages.
  void ExpectBatch(const std::vector<int>& pages) {
    Set(XCAP_PAGECOUNT, pages.size());
    scanner->ClearLog();
    scanner->LoadFeeder({{Original::Pattern(1), Original::Pattern(2)}, {Original::Pattern(3), Original::Pattern(4)}});
    for (const int page : pages) {
      ASSERT_EQ(Get(CAP_FEEDERLOADED), 1u);
      ExpectPage(Original::Pattern(page), kFrame);
    }
    driver.StopScan();
    scanner->EmptyFeeder();
  }

  // The sheet that gives these upright pages when its sides are turned by these angles after scanning.
  static sim::Sheet SheetFor(const Original& front, int frontTurn, const Original& back, int backTurn) {
    return {front.Turned(360 - frontTurn), back.Turned((540 - backTurn) % 360)};
  }
};

TEST_F(PageTest, FlatbedAtEveryDepthAndRotation) {
  const Original original = Original::Pattern(0);
  for (const Model model : sim::kModels) {
    Start(model);
    SetFrame(kFrame);
    for (const int bits : {1, 4, 8}) {
      if (!sim::HasDepth(model, bits)) continue;
      SetDepth(bits);
      for (const int quarters : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << sim::ProductId(model) << bits << " bits, " << quarters << " quarters");
        Set(XCAP_ROTATION, quarters);
        const sim::Image page = ScanPage();
        EXPECT_EQ(sim::Difference(page, Expected(original, kFrame).Turned(quarters * 90)), "");
        EXPECT_EQ(Frame(), kFrame);
        driver.StopScan();
      }
    }
  }
}

TEST_F(PageTest, FlatbedFrameMayLieAnywhereOnTheBed) {
  Start();
  const Original bed = Original::Pattern(1, {17, 17});
  scanner->PlaceOnFlatbed(bed);
  const DrvCapFrame beyondThePaper{2700, 3400, 320, 300};
  SetFrame(beyondThePaper);
  ExpectPage(bed, beyondThePaper);

  SetFrame({20, 31, 320, 300});
  ExpectPage(bed, {0, 0, 320, 300});

  // Near either edge the device's window starts to the left of the frame. Turning loses no column to that.
  Set(XCAP_ROTATION, 2);
  for (const uint32_t left : {6, 5088 - 333}) {
    const DrvCapFrame frame{left, 100, 333, 300};
    SetFrame(frame);
    EXPECT_EQ(sim::Difference(ScanPage(), Expected(bed, frame).Turned(180)), "") << left;
  }
}

TEST_F(PageTest, AbandonedTurnedPageGivesTheFrameBack) {
  Start();
  Set(XCAP_ROTATION, 1);
  ASSERT_EQ(driver.StartScan(), 0);
  EXPECT_EQ(Frame(), (DrvCapFrame{70, 50, 311, 333}));
  driver.StopScan();
  EXPECT_EQ(Frame(), kOddFrame);
}

// Automatic orientation finds nothing to go by on these pages, so the feeder settings turn them, as they do without it.
TEST_F(PageTest, BothSidesInEveryOrientationAndBinding) {
  constexpr int kFrontTurns[] = {0, 180, 90, 270};
  constexpr int kBackTurns[2][4] = {{180, 0, 90, 270}, {0, 180, 270, 90}};
  for (const Model model : sim::kModels) {
    const sim::Feeding rdf = sim::FeedingOf(model, sim::FeederKind::Rdf);
    Start(model, FEEDER_RDF);
    SetFrame(kFrame);
    Set(XCAP_DUPLEX, 1);
    Set(XCAP_PAGECOUNT, 2);
    for (const int automatic : {0, 1}) {
      for (const int spooling : {0, 1}) {
        for (const int binding : {0, 1}) {
          for (const uint32_t orientation : {FEED_BOTTOM, FEED_TOP, FEED_LEFT, FEED_RIGHT}) {
            SCOPED_TRACE(testing::Message() << sim::ProductId(model) << " automatic " << automatic << ", spooling "
                                            << spooling << ", binding " << binding << ", orientation " << orientation);
            Set(XCAP_AUTOORIENT, automatic);
            Set(XCAP_SPOOLING, spooling);
            Set(XCAP_BINDING, binding);
            Set(XCAP_FEEDORIENTATION, orientation);
            const sim::PaperSize size = orientation >= FEED_LEFT ? sim::PaperSize{11, 8.5} : sim::kLetter;
            const Original front = Original::Pattern(1, size), back = Original::Pattern(2, size);
            scanner->LoadFeeder({SheetFor(front, kFrontTurns[orientation], back, kBackTurns[binding][orientation])});
            const bool backFirst = rdf.GivesLastSideFirst(false, spooling);
            ExpectPage(backFirst ? back : front, kFrame);
            ExpectPage(backFirst ? front : back, kFrame);
            driver.StopScan();
          }
        }
      }
    }
  }
}

// Every way of feeding that the capabilities offer gives the sides that the feeder can feed, and the feeder pauses
// between pages where the client asks and the device can.
TEST_F(PageTest, EveryWayOfFeedingGivesThePagesThatTheFeederCan) {
  for (const Model model : sim::kModels) {
    for (const sim::FeederKind kind : {sim::FeederKind::Rdf, sim::FeederKind::Adf}) {
      const sim::Feeding feeding = sim::FeedingOf(model, kind);
      Start(model, FeederType(kind));
      SetFrame(kFrame);
      SetDepth(8);
      const auto& continuous = Live<DrvCapEnum>(XCAP_CONTINUOUSSCAN);
      for (const uint32_t* value = continuous.items; value != continuous.items + continuous.count; ++value) {
        Set(XCAP_CONTINUOUSSCAN, *value);
        for (const bool bothSides : {false, true}) {
          Set(XCAP_DUPLEX, bothSides);
          for (const bool spooling : {false, true}) {
            Set(XCAP_SPOOLING, spooling);
            for (const bool descending : {false, true}) {
              SCOPED_TRACE(testing::Message() << sim::ProductId(model) << " feeder " << int(kind) << ", continuous "
                                              << *value << ", both sides " << bothSides << ", spooling " << spooling
                                              << ", descending " << descending);
              Set(XCAP_SCANORDER, descending ? SCANORDER_DESCENDING : SCANORDER_ASCENDING);
              ExpectBatch(PagesFrom(feeding, bothSides, spooling, descending));
              const bool pauses = !*value && feeding.pausesBetweenPages;
              for (const sim::FeedMode& mode : scanner.FeedModes()) EXPECT_EQ(mode.continuous, !pauses);
              EXPECT_FALSE(scanner.FeedModes().empty());
            }
          }
        }
      }
    }
  }
}

TEST_F(PageTest, AutomaticOrientationPutsTextUpright) {
  Start(Model::Zel410, FEEDER_RDF);
  Set(XCAP_AUTOORIENT, 1);
  Set(ICAP_XRESOLUTION, 150);
  Set(ICAP_YRESOLUTION, 150);
  const DrvCapFrame square{0, 0, 1275, 1275};
  SetFrame(square);
  const Original text = Original::Text(1, {8.5, 8.5}, 150);
  for (const auto& [degrees, bits] : {std::pair{0, 1}, {90, 8}, {180, 4}, {270, 1}}) {
    SCOPED_TRACE(degrees);
    SetDepth(bits);
    scanner->LoadFeeder({{text.Turned(degrees)}});
    ExpectPage(text, square);
    EXPECT_EQ(Frame(), square);
  }

  // What the recognizer finds outweighs the feed orientation, whichever way the sheet came.
  const DrvCapFrame letter{0, 0, 1275, 1650};
  SetFrame(letter);
  Set(XCAP_FEEDORIENTATION, FEED_TOP);
  const Original page = Original::Text(2, sim::kLetter, 150);
  for (const int degrees : {180, 0}) {
    SCOPED_TRACE(degrees);
    scanner->LoadFeeder({{page.Turned(degrees)}});
    ExpectPage(page, letter);
  }
}

TEST_F(PageTest, StreamsInBandsWhenMemoryIsShort) {
  Start(Model::Zel410, FEEDER_RDF);
  UseUpMemory();
  SetDepth(8);
  for (const bool spooling : {false, true}) {
    Set(XCAP_SPOOLING, spooling);
    for (const int linesPerBand : {0, 7, 100}) {  // the client reads 64 lines at a time regardless
      SCOPED_TRACE(testing::Message() << spooling << ", " << linesPerBand);
      scanner.LoadPatterns(1);
      scanner->ClearLog();
      ASSERT_EQ(driver.StartScan(), 0);
      EXPECT_TRUE(spooling ? SpoolFiles() == Texts{"Zel0.BMP"} : scanner.Count(Op::Read) == 0);
      TellDriver(driver, DRVCTL_SETLINESPERBAND, linesPerBand);
      EXPECT_EQ(sim::Difference(ReadPage(), Expected(Original::Pattern(1))), "");
      EXPECT_EQ(SpoolFiles(), Texts{});
      driver.StopScan();
    }
  }
}

TEST_F(PageTest, ReadsWholeLinesThenWhiteThenFails) {
  Start();
  constexpr int kStride = 44;
  std::string lines(kStride * 311, 0);
  ASSERT_EQ(driver.StartScan(), 0);
  EXPECT_EQ(driver.GetData(lines.data(), kStride - 1), DRVRES_ABORTED | 65);
  EXPECT_EQ(driver.GetData(lines.data(), kStride * 5 / 2), 2);
  EXPECT_EQ(driver.GetData(lines.data(), kStride * 309), 309);
  EXPECT_EQ(driver.GetData(lines.data(), kStride), 1);
  EXPECT_EQ(lines.substr(0, kStride), std::string(kStride, '\xFF'));
  EXPECT_EQ(driver.GetData(lines.data(), kStride), kFatalWord);
  EXPECT_EQ(boxes.TakeTexts(),
            (Texts{"Internal Error occurred.(Code: 6000)\nScanner driver will be closed.", kUnrecoverableText}));
}

TEST_F(PageTest, CommandsCarryTheSettings) {
  using Bytes = std::vector<uint8_t>;
  Start(Model::Zel70, FEEDER_RDF);
  scanner.LoadPatterns(1);
  Set(XCAP_HALFTONE, 1);
  Set(XCAP_DUPLEX, 1);
  Set(XCAP_DEVICELUT, 1);
  Set(ICAP_THRESHOLD, 28);
  ASSERT_EQ(driver.StartScan(), 0);
  EXPECT_EQ(scanner.Commands(Op::FeederMode).at(0).sent, (Bytes{0x44, 0x48}));
  // clang-format off
  EXPECT_EQ(scanner.Commands(Op::SetWindow).at(0).sent,
            (Bytes{0, 0, 0, 0, 0, 0, 0, 43, 0, 0, 1, 44, 1, 44,
                   0, 0, 11, 46, 0, 0, 15, 78, 0, 0, 1, 192, 0, 0, 1, 158,  // a back side, so from the far corner
                   0, 8, 0, 1, 1, 0x10, 1, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x88}));
  // clang-format on
}

TEST_F(PageTest, LookUpTableIsSentOnceABatch) {
  Start(Model::Zel410, FEEDER_ADF);
  SetDepth(8);
  Set(XCAP_DEVICELUT, 1);
  std::vector<uint8_t> inverse(300);  // too long, and cut
  for (int i = 0; i < 256; ++i) inverse[i] = 255 - i;
  ASSERT_EQ(driver.DeviceControl(DRVCTL_SETLUT_GRAY, inverse.data(), inverse.size(), nullptr, 0), 0);

  // A start that fails does not count as the batch's first page.
  EXPECT_EQ(driver.StartScan(), DRVRES_ABORTED);
  EXPECT_EQ(boxes.TakeTexts(), Texts{kCheckPaperText});
  scanner.LoadPatterns(2);
  for (const int page : {1, 2}) {
    EXPECT_EQ(sim::Difference(ScanPage(), Expected(Original::Pattern(page)).Inverted()), "");
  }
  EXPECT_EQ(scanner.Count(Op::Send), 1);
}

}  // namespace
