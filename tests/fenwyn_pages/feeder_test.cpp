/*
 * Drives the feeder's controls in the real window against a simulated scanner, and checks both
 * what the user can reach and what gets scanned. Most tests open the window, click or type, and
 * then compare a scanned page with a numbered pattern sheet. Saved device settings and the TWAIN
 * session outlive a single window, so tests that change the model, the feeder type or a saved
 * setting midway first end the session with twain.reset(). What an application negotiates has to
 * be set after Open and before OpenWindow.
 */
#include <algorithm>

#include "frame/frame_ids.h"
#include "pages_fixture.h"

namespace {

// Usable sums up the enabled controls as one string, so a single comparison also catches a control
// that was switched on or off by mistake.
class FeederOptions : public PagesFixture {
 protected:
  // Which of the feeder's controls can be used, and Width and Preview, which depend on them.
  std::string Usable() const {
    // The order here fixes the order of words in the result, and each name ends in a space so that
    // they can simply be joined.
    const std::pair<int, const char*> controls[] = {
        {IDC_USE_FEEDER, "use "},           {IDC_ALL_PAGES, "all "},   {IDC_PAGES_TO_SCAN, "some "},
        {IDC_PAGE_COUNT, "count "},         {IDC_TWO_SIDED, "sides "}, {IDC_ADJUST_ORIENTATION, "adjust "},
        {IDC_FEEDER_SETTINGS, "settings "}, {IDC_AREA_WIDTH, "area "}, {kPreviewButton, "preview "}};
    std::string usable;
    for (const auto& [id, name] : controls) usable += IsEnabled(id) ? name : "";
    return usable;
  }

  void InFeederSettings(const std::function<void()>& work) {
    // The click does not return while the dialog is up, so the work is handed over to run inside
    // it and must close the dialog itself.
    InModalDialog([this] { Click(IDC_FEEDER_SETTINGS); }, work);
  }

  // Feeds one sheet as "All Pages", and declines the offer to go on with more.
  std::vector<sim::Image> ScanOneSheet() {
    scanner.LoadPatterns(1);
    std::vector<sim::Image> pages;
    for (const TwainPage& page : ScanPages()) pages.push_back(ImageOf(page));
    // The box has to be taken here. If none came up, at(0) throws and the test fails.
    EXPECT_TRUE(boxes.Take().at(0).Says("All pages scan completed"));
    return pages;
  }

  static sim::Image Sheet(int number) { return sim::Original::Pattern(number).View(kDpi); }
};

TEST_F(FeederOptions, ControlsFollowTheCheckMarks) {
  OpenWindow();
  EXPECT_EQ(Usable(), "use area preview ");
  // Each row starts from the state the row before it left. Switching two-sided off again does not
  // bring the area back, because adjusting the orientation still rules it out.
  const std::pair<int, const char*> clicks[] = {
      {IDC_USE_FEEDER, "use all some sides adjust settings area "},
      {IDC_PAGES_TO_SCAN, "use all some count sides adjust settings area "},
      {IDC_TWO_SIDED, "use all some count sides adjust settings "},
      {IDC_ADJUST_ORIENTATION, "use all some count sides adjust "},
      {IDC_TWO_SIDED, "use all some count sides adjust "},
      {IDC_USE_FEEDER, "use area preview "},
  };
  for (const auto& [button, usable] : clicks) {
    Click(button);
    EXPECT_EQ(Usable(), usable) << button;
  }
  // In TWAIN a count of -1 means as many pages as there are.
  EXPECT_EQ(twain->Current(CAP_XFERCOUNT), -1);

  twain.reset();
  // Type 0 leaves the check mark for the feeder itself disabled.
  UseFeederType(0);
  OpenWindow();
  EXPECT_EQ(Usable(), "area preview ");
}

// An ADF that turns a sheet over offers both sides; one that does not holds it the other way round, so the captions
// swap.
TEST_F(FeederOptions, AnAdfOffersBothSidesOnlyWhereItTurnsSheets) {
  for (const sim::Model model : sim::kModels) {
    SCOPED_TRACE(sim::ProductId(model));
    const bool turnsSheets = sim::FeedingOf(model, sim::FeederKind::Adf).turnsSheets;
    twain.reset();
    UseModel(model);
    UseFeederType(2);  // ADF
    // The round before may have saved the feeder as chosen, and the click below would then switch
    // it off.
    TestKey::Device().Set("UseFeeder", 0u);
    OpenWindow();
    Click(IDC_USE_FEEDER);
    EXPECT_EQ(Usable(),
              turnsSheets ? "use all some sides adjust settings area " : "use all some adjust settings area ");
    InFeederSettings([&] {
      EXPECT_EQ(TextOf(IDC_FEED_BOTTOM), turnsSheets ? "Bottom" : "Top");
      Click(IDCANCEL);
    });
  }
}

TEST_F(FeederOptions, AnApplicationThatWantsOneImageGetsOne) {
  // Two-sided scanning is saved as the user's choice, yet a single image leaves no room for a
  // second side, so it must give way.
  TestKey::Device().Set("BothSide", 1u);
  scanner.LoadPatterns(3);
  Open();
  twain->Set(CAP_XFERCOUNT, 1, TWTY_INT16);
  OpenWindow();
  // Changing the paper works out the page limit afresh, and this must not lift the application's
  // limit of one.
  Choose(IDC_PAPER_SIZE, "Legal");
  Choose(IDC_PAPER_SIZE, "LetterR");
  EXPECT_EQ(twain->Current(CAP_XFERCOUNT), 1);
  Click(IDC_USE_FEEDER);
  // Neither all pages nor both sides are on offer, since either could deliver more than one image.
  EXPECT_EQ(Usable(), "use some count adjust settings area ");
  Type(IDC_PAGE_COUNT, "2");
  EXPECT_EQ(TextOf(IDC_PAGE_COUNT), "1");
  EXPECT_EQ(sim::Difference(ScanPage(), Sheet(1)), "");
}

// The user's saved choice is the flatbed, but what the application negotiated comes first.
TEST_F(FeederOptions, OpensOnTheFeederThatTheApplicationEnabled) {
  scanner.LoadPatterns(3);
  Open();
  ASSERT_EQ(twain->Set(CAP_FEEDERENABLED, true, TWTY_BOOL), kSuccess);
  ASSERT_EQ(twain->Set(CAP_XFERCOUNT, 1, TWTY_INT16), kSuccess);
  OpenWindow();
  EXPECT_TRUE(IsChecked(IDC_USE_FEEDER));
  EXPECT_EQ(sim::Difference(ScanPage(), Sheet(1)), "");
  // Only one of the three sheets may be drawn in, although more were waiting.
  EXPECT_EQ(scanner->SheetsInFeeder(), 2);

  Click(IDC_USE_FEEDER);
  EXPECT_EQ(twain->Current(CAP_FEEDERENABLED), false);
  // With the feeder off the page comes from the flatbed, which holds pattern 0.
  EXPECT_EQ(sim::Difference(ScanPage(), Sheet(0)), "");
}

TEST_F(FeederOptions, TheUsersOnePageDoesNotLimitTheNextWindow) {
  OpenWindow();
  Click(IDC_USE_FEEDER);
  Click(IDC_PAGES_TO_SCAN);
  Type(IDC_PAGE_COUNT, "1", 0);
  CloseWindow();
  OpenWindow();
  // All pages and both sides are on offer again, so the typed 1 was not taken for an application's
  // limit. The choice of a page count is remembered, as its field is enabled.
  EXPECT_EQ(Usable(), "use all some count sides adjust settings area ");
}

TEST_F(FeederOptions, ThePageCountStaysWithinWhatTheFeederHolds) {
  OpenWindow();
  Click(IDC_USE_FEEDER);
  Click(IDC_PAGES_TO_SCAN);
  const auto afterTyping = [this](const char* count) {
    Type(IDC_PAGE_COUNT, count);
    return TextOf(IDC_PAGE_COUNT);
  };
  Click(IDC_TWO_SIDED);
  // The count is in pages, and a sheet scanned on both sides gives two, so 1 becomes 2.
  EXPECT_EQ(TextOf(IDC_PAGE_COUNT), "2");
  // Two-sided, the limit is 100 pages. A larger count, an odd 1 and a 0 all end at 100 again.
  for (const char* count : {"100", "101", "1", "0"}) EXPECT_EQ(afterTyping(count), "100") << count;
  Choose(IDC_PAPER_SIZE, "Legal");
  // Legal paper halves the limit to 50 pages on two sides, and one side halves it again to 25.
  EXPECT_EQ(TextOf(IDC_PAGE_COUNT), "50");
  Click(IDC_TWO_SIDED);
  EXPECT_EQ(TextOf(IDC_PAGE_COUNT), "25");

  Choose(IDC_PAPER_SIZE, "LetterR");
  afterTyping("2");
  scanner.LoadPatterns(3);
  EXPECT_EQ(ScanPages().size(), 2u);
  EXPECT_EQ(scanner->SheetsInFeeder(), 1);
}

// Turned and two-sided pages are marked by no field, but a frame that the application negotiated is scanned all the
// same, as it is without the window.
TEST_F(FeederOptions, ScansTheApplicationsFrameThatNoFieldCanChange) {
  // Only the sizes are compared between the two scans, and their order shows whether a second side
  // was handled alike.
  const auto sizesOf = [](const std::vector<sim::Image>& pages) {
    std::vector<std::pair<int, int>> sizes;
    for (const sim::Image& page : pages) sizes.emplace_back(page.Width(), page.Height());
    return sizes;
  };
  for (const char* setting : {"UseRDD", "BothSide"}) {
    SCOPED_TRACE(setting);
    // The session ends before the saved setting changes, so the next one starts with the new
    // value.
    twain.reset();
    TestKey::Device().Set(setting, 1u);
    Open();
    ASSERT_EQ(twain->SetDepth(8), kSuccess);
    ASSERT_EQ(twain->SetResolution(200), kSuccess);
    ASSERT_EQ(twain->UseFeeder(true), kSuccess);
    ASSERT_EQ(twain->SetFrame(1, 1, 5, 6), kSuccess);
    scanner.LoadPatterns(1);
    std::vector<sim::Image> withoutWindow;
    for (const TwainPage& page : twain->Scan()) withoutWindow.push_back(ImageOf(page));
    // The boxes of the scan without a window are cleared away, or ScanOneSheet would find one of
    // them first.
    boxes.Take();
    ASSERT_FALSE(withoutWindow.empty());
    // The frame runs from 1 to 5 and from 1 to 6 inches, and 4 by 5 inches at 200 dpi are 800 by
    // 1000 pixels.
    EXPECT_EQ(sizesOf(withoutWindow).front(), std::pair(800, 1000));

    OpenWindow();
    EXPECT_FALSE(IsEnabled(IDC_AREA_WIDTH));
    // The fields show left, top, width and height, not the far edges that were negotiated.
    EXPECT_EQ(Area(), (Texts{"1.00", "1.00", "4.00", "5.00"}));
    const std::vector<sim::Image> withWindow = ScanOneSheet();
    EXPECT_EQ(sizesOf(withWindow), sizesOf(withoutWindow));
    EXPECT_EQ(sim::Difference(withWindow.at(0), sim::Original::Pattern(1).View({200, 200, 800, 1000}, 200)), "");
    CloseWindow();
    // Switched off again so that the second round tests its own setting alone.
    TestKey::Device().Set(setting, 0u);
  }
}

TEST_F(FeederOptions, UseFeederDropsATurnedPreviewButKeepsMirrorAndInvert) {
  // On the second model the switch also changes the size of the bed.
  for (const sim::Model model : {sim::Model::Zel410, sim::Model::Zel70}) {
    twain.reset();
    UseModel(model);
    TestKey::Device().Set("UseFeeder", 0u);
    OpenWindow();
    Choose(IDC_RESOLUTION, "200 dpi");
    Preview();
    ClickTool(ID_ROTATE_LEFT);
    Click(IDC_MIRROR);
    Click(IDC_INVERT);
    // The switch comes after all three edits, so the scan below shows which of them survive it.
    Click(IDC_USE_FEEDER);
    EXPECT_FALSE(IsToolEnabled(ID_ROTATE_LEFT));

    EXPECT_EQ(sim::Difference(ScanOneSheet().at(0), sim::Original::Pattern(1).View(200).Mirrored().Inverted()), "");
  }
}

TEST_F(FeederOptions, PaperThatTheFeederCannotTakeIsReplaced) {
  OpenWindow();
  Choose(IDC_PAPER_SIZE, "StatementR");
  Click(IDC_USE_FEEDER);
  EXPECT_EQ(TextOf(IDC_PAPER_SIZE), "Statement");
  EXPECT_EQ(Area(), (Texts{"0.00", "0.00", "8.50", "5.50"}));
  // The replacement lies the other way round: 8.5 by 5.5 inches at 150 dpi are 1275 by 825 pixels.
  EXPECT_EQ(sim::Difference(ScanOneSheet().at(0), Sheet(1).Cropped({0, 0, 1275, 825})), "");
}

TEST_F(FeederOptions, FeederSettingsReachTheScan) {
  const TestKey device = TestKey::Device();
  OpenWindow();
  Click(IDC_USE_FEEDER);
  InFeederSettings([this] {
    // Binding matters only with two sides, so it cannot be chosen yet.
    EXPECT_FALSE(IsEnabled(IDC_BIND_LONG_EDGE));
    Click(IDC_FEED_TOP);
    // Cancel has to discard the new direction, which is why the saved number is read straight
    // afterwards.
    Click(IDCANCEL);
  });
  EXPECT_EQ(device.Number("FeedingDirection"), 0u);

  Click(IDC_TWO_SIDED);
  InFeederSettings([this] {
    EXPECT_TRUE(IsChecked(IDC_BIND_LONG_EDGE));
    Click(IDC_FEED_LEFT);
    Click(IDOK);
  });
  EXPECT_EQ(device.Number("FeedingDirection"), 2u);
  EXPECT_EQ(device.Number("Binding"), 1u);
  // Feeding by the left edge swaps the page's width and height, and the area fields follow at
  // once.
  EXPECT_EQ(Area(), (Texts{"0.00", "0.00", "11.00", "8.50"}));

  const std::vector<sim::Image> pages = ScanOneSheet();
  ASSERT_EQ(pages.size(), 2u);
  // One sheet gives two pages, and the front must arrive turned to match the direction that was
  // chosen.
  EXPECT_EQ(sim::Difference(pages[0], Sheet(1).Turned(90)), "");

  // Opened again, the dialog has to show the accepted choices.
  InFeederSettings([this] {
    EXPECT_TRUE(IsChecked(IDC_FEED_LEFT) && IsChecked(IDC_BIND_LONG_EDGE));
    // The system's first focus goes to the chosen button of the group, which it leaves chosen.
    EXPECT_EQ(GetFocus(), Control(IDC_FEED_LEFT));
    Click(IDCANCEL);
  });
}

TEST_F(FeederOptions, TheSimpleFeederHasOneSideAndOppositeCaptions) {
  UseFeederType(2);
  OpenWindow();
  Click(IDC_USE_FEEDER);
  EXPECT_FALSE(IsEnabled(IDC_TWO_SIDED));
  InFeederSettings([this] {
    // The captions name the opposite edge, while the control ids stay the same.
    EXPECT_EQ(TextOf(IDC_FEED_BOTTOM), "Top");
    EXPECT_EQ(TextOf(IDC_FEED_LEFT), "Right");
    Click(IDCANCEL);
  });
}

// The window learns what each model's feeding means from the model's number, and asks the driver nothing that the
// driver refuses: every page and dialog of every model and feeder comes up without a box.
TEST_F(FeederOptions, EveryModelAndFeederShowsItsPagesWithoutABox) {
  constexpr int kRestoreDefaults = 1067;  // on the device's page
  const struct {
    sim::Model model;
    bool hasPreferences;
  } cases[] = {{sim::Model::Zel410, false}, {sim::Model::Zel70, false}, {sim::Model::Qor630, true}};
  // A new model in the simulation stops the build here until it gets a row.
  static_assert(std::size(cases) == std::size(sim::kModels), "every model has its case");
  for (const auto& [model, hasPreferences] : cases) {
    for (const uint32_t feeder : {0, 1, 2}) {
      SCOPED_TRACE(std::string(sim::ProductId(model)) + " feeder " + std::to_string(feeder));
      twain.reset();
      UseModel(model);
      UseFeederType(feeder);
      TestKey::Device().Set("UseFeeder", 0u);
      OpenWindow();
      const Texts tabs = Tabs();
      // A tab name occurs once or not at all, so the count can be compared with the flag.
      EXPECT_EQ(std::ranges::count(tabs, "Preferences"), hasPreferences);
      // Every tab is selected in turn, so that each page is really shown.
      for (const std::string& tab : tabs) SelectTab(tab);
      Click(kRestoreDefaults);
      // The feeder's controls are on the main page, so it has to be in front before they are
      // clicked.
      SelectTab("Main");
      // Without a feeder its check mark is disabled and the settings dialog cannot be opened.
      if (feeder != 0) {
        Click(IDC_USE_FEEDER);
        InFeederSettings([this] { Click(IDCANCEL); });
      }
      CloseWindow();
    }
  }
}

}  // namespace
