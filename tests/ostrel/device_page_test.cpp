// The device's own page inside the scanning window, from its controls to the scanner's window and the registry.
#include <windows.h>

#include <commctrl.h>

#include "ostrel_ids.h"
#include "support/window_fixture.h"

namespace {

// Bytes of the scanner's window.
constexpr int kThresholdCode = 31;
constexpr int kComposition = 33;
// The tests read bit 0 alone: it is clear once automatic exposure is switched off and set again
// after the defaults are restored.
constexpr int kVendorFlags = 50;

// A test writes its registry values before the first ShowPage, which opens the window. The
// constructor body can already use `device`, because members are initialised before it runs.
class DevicePage : public WindowFixture {
 protected:
  DevicePage() {
    device.Set("Resolution", 100);
    device.Set("PaperSize", kStatementR);
    TestKey::Product("Preference").Set("TextEnhance", 0);
  }

  // Only the call that opens the window chooses Black and White. Later calls just return to the
  // page, so an image type that a test has chosen on the Main page stays in force.
  void ShowPage() {
    if (!Frame()) {
      OpenWindow();
      Choose(kImageType, "Black and White");
    }
    SelectTab(Tabs().back());
    // Paints at once whatever is pending, because the page does some of its work while painting,
    // such as setting the threshold's scale.
    UpdateWindow(Page());
  }

  HWND Page() const { return GetParent(Control(IDC_FEEDER_TYPE)); }
  // The other pages use some of the same ids.
  HWND Own(int id) const { return GetDlgItem(Page(), id); }

  // Sends the notification straight to the page, with no control handle, so it also works for
  // controls that are hidden and could not be clicked.
  void Command(int id, int code = BN_CLICKED) {
    SendMessageA(Page(), WM_COMMAND, MAKEWPARAM(id, code), 0);
    Settle();
  }

  // Every call scans a page of its own and returns the last window sent for it, so the result
  // reflects the settings at the time of the call.
  std::vector<uint8_t> ScannedWindow() {
    ScanPage();
    return scanner.Commands(sim::Op::SetWindow).back().sent;
  }

  const TestKey device = TestKey::Device();
};

TEST_F(DevicePage, ExposureThresholdAndHalftoneReachTheScannerUntilRestored) {
  device.Set("Threshold", 200);
  ShowPage();
  EXPECT_EQ(TextOf(IDC_SCSI_ID), "1");
  EXPECT_EQ(TextOf(IDC_FEEDER_TYPE), "RDF");
  // The slider runs against the stored value: position = 255 - threshold, so 200 shows as 55, and
  // position 127 below is stored as 128.
  EXPECT_EQ(SliderPosition(IDC_THRESHOLD), 55);
  EXPECT_FALSE(IsEnabled(IDC_THRESHOLD));

  // The threshold can be moved only while automatic exposure is off, so this click has to come
  // before the slides.
  Click(IDC_AUTO_EXPOSURE);
  Slide(IDC_THRESHOLD, 127);
  EXPECT_EQ(device.Number("Threshold"), 128u);
  Slide(IDC_THRESHOLD, 225);
  Click(IDC_HALFTONE);
  std::vector<uint8_t> window = ScannedWindow();
  // By the same rule position 225 is a threshold of 30, yet the window carries 8: the scanner gets
  // a code, not the registry's number.
  EXPECT_EQ(window.at(kThresholdCode), 8);
  EXPECT_EQ(window.at(kComposition), 1);
  EXPECT_EQ(window.at(kVendorFlags) & 1, 0);

  Click(IDC_RESTORE_DEFAULTS);
  EXPECT_EQ(SliderPosition(IDC_THRESHOLD), 128);
  EXPECT_TRUE(IsChecked(IDC_AUTO_EXPOSURE) && !IsChecked(IDC_HALFTONE) && !IsEnabled(IDC_THRESHOLD));
  window = ScannedWindow();
  EXPECT_EQ(window.at(kComposition), 0);
  EXPECT_EQ(window.at(kVendorFlags) & 1, 1);
}

TEST_F(DevicePage, FollowsTheImageTypeAndTheFeederOfTheMainPage) {
  ShowPage();
  EXPECT_TRUE(IsEnabled(IDC_AUTO_EXPOSURE) && IsEnabled(IDC_HALFTONE));
  EXPECT_FALSE(IsEnabled(IDC_DESCENDING));

  SelectTab("Main");
  Choose(kImageType, "256-Level Grayscale");
  Click(kUseFeeder);
  ShowPage();
  EXPECT_FALSE(IsEnabled(IDC_AUTO_EXPOSURE) || IsEnabled(IDC_HALFTONE) || IsEnabled(IDC_THRESHOLD));
  EXPECT_TRUE(IsEnabled(IDC_DESCENDING));
}

// Text enhancement scans grey and delivers black and white. Before a preview or scan and after one, the window shows
// the figures of black and white: the image's size on the Main page, and this page's settings for black and white.
TEST_F(DevicePage, TextEnhancementShowsWhatItsPagesWillBe) {
  constexpr int kMemoryRequired = 1150;  // on the Main page
  struct Shown {
    sim::Image imageSize;
    bool exposure;
    bool halftone;
  };
  // Leaves the device's page selected, so callers go back to the Main page before they use its
  // controls.
  const auto shown = [this] {
    SelectTab("Main");
    Settle();
    const sim::Image imageSize = PictureOf(Control(kMemoryRequired));
    ShowPage();
    return Shown{imageSize, IsWindowEnabled(Own(IDC_AUTO_EXPOSURE)) != 0, IsWindowEnabled(Own(IDC_HALFTONE)) != 0};
  };
  const auto expectShown = [&](const Shown& expected, const char* when) {
    const Shown now = shown();
    EXPECT_TRUE(now.imageSize == expected.imageSize) << when;
    EXPECT_EQ(now.exposure, expected.exposure) << when;
    EXPECT_EQ(now.halftone, expected.halftone) << when;
  };

  ShowPage();
  const Shown blackAndWhite = shown();
  EXPECT_TRUE(blackAndWhite.exposure && blackAndWhite.halftone);
  SelectTab("Main");
  Choose(kImageType, "256-Level Grayscale");
  // Proves that the picture tells the two image types apart; otherwise the comparisons below would
  // pass whatever was shown.
  EXPECT_FALSE(shown().imageSize == blackAndWhite.imageSize);
  CloseWindow();

  // The preference changes between two sessions. The new window makes ShowPage choose Black and
  // White again, so the figures can be compared with the first ones.
  twain.reset();
  TestKey::Product("Preference").Set("TextEnhance", 1);
  ShowPage();
  expectShown(blackAndWhite, "on opening");
  SelectTab("Main");
  Preview();
  expectShown(blackAndWhite, "after a preview");
  const std::vector<TwainPage> pages = ScanPages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].info.BitsPerPixel, 1);
  expectShown(blackAndWhite, "after a scan");

  // A scan that could not start leaves the device's own frame, a few pixels narrower, so only the settings are
  // compared.
  SelectTab("Main");
  Click(kUseFeeder);
  Click(kScanButton);
  ASSERT_EQ(boxes.Take().size(), 1u);  // the feeder is empty
  const Shown refused = shown();
  EXPECT_TRUE(refused.exposure && refused.halftone) << "after a scan that could not start";
}

TEST_F(DevicePage, ScanOrderDecidesWhichPageComesFirst) {
  device.Set("UseFeeder", 1);
  ShowPage();
  const auto scanTwo = [&](int order) {
    Click(order);
    // Both runs get the same two sheets in the same stacking, so only the chosen order can make
    // their results differ.
    scanner->LoadFeeder({{sim::Original::Blocks(1)}, {sim::Original::Blocks(2)}});
    std::vector<sim::Image> images;
    for (const TwainPage& page : ScanPages()) images.push_back(ImageOf(page));
    boxes.Take();  // the question whether more pages follow
    return images;
  };
  // The declarators are evaluated from left to right, so the ascending scan comes first.
  const std::vector<sim::Image> ascending = scanTwo(IDC_ASCENDING), descending = scanTwo(IDC_DESCENDING);
  ASSERT_EQ(ascending.size(), 2u);
  EXPECT_TRUE(descending == std::vector(ascending.rbegin(), ascending.rend()));
}

TEST_F(DevicePage, AnAutomaticFeederOffersNoOrderWithoutSpoolingAndDefaultsToDescending) {
  UseModel(sim::Model::Zel70);
  UseFeeder(sim::FeederKind::Adf);
  device.Set("UseFeeder", 1);
  ShowPage();
  EXPECT_EQ(TextOf(IDC_FEEDER_TYPE), "ADF");
  EXPECT_FALSE(IsEnabled(IDC_ASCENDING));
  Click(IDC_RESTORE_DEFAULTS);
  EXPECT_TRUE(IsChecked(IDC_DESCENDING));
  EXPECT_EQ(device.Number("ScanOrder"), 1u);
}

// The page offers an order and page by page where the fitted feeder gives them by itself, and its defaults start from
// the end of the stack that the feeder can start from.
TEST_F(DevicePage, OffersWhatTheFittedFeederDoesByItself) {
  for (const sim::Model model : sim::kModels) {
    for (const sim::FeederKind feeder : {sim::FeederKind::Rdf, sim::FeederKind::Adf}) {
      SCOPED_TRACE(testing::Message() << sim::ProductId(model) << " feeder " << int(feeder));
      const sim::Feeding feeding = sim::FeedingOf(model, feeder);
      const bool eitherEnd = feeding.feedsFirstSideFirst && feeding.feedsLastSideFirst;
      // Ends the previous round's session; if its frame were still there, ShowPage would keep the
      // page made for the earlier model and feeder.
      twain.reset();
      UseModel(model);
      UseFeeder(feeder);
      device.Set("UseFeeder", 1);
      ShowPage();
      EXPECT_EQ(IsEnabled(IDC_ASCENDING), eitherEnd);
      EXPECT_EQ(IsEnabled(IDC_PAGE_BY_PAGE), eitherEnd && feeding.pausesBetweenPages);
      Click(IDC_RESTORE_DEFAULTS);
      // A feeder that can start from either end defaults to ascending; descending is the default
      // only where the first side cannot come first.
      EXPECT_EQ(IsChecked(IDC_DESCENDING), !feeding.feedsFirstSideFirst);
    }
  }
}

TEST_F(DevicePage, TabWalksInAndOutBothWays) {
  ShowPage();
  // The threshold is disabled under automatic exposure and the scan order without the feeder, so
  // Tab passes over them.
  const HWND stops[] = {Control(kTabControl), Own(IDC_AUTO_EXPOSURE), Own(IDC_HALFTONE), Own(IDC_RESTORE_DEFAULTS)};
  SetFocus(stops[0]);
  for (const int stop : {1, 2, 3, 0}) {
    PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), stops[stop]) << "forwards to " << stop;
  }
  // The forward walk ended on the tab control, which is where this one starts.
  for (const int stop : {3, 2, 1, 0}) {
    PressKey(VK_TAB, VK_SHIFT);
    EXPECT_EQ(GetFocus(), stops[stop]) << "backwards to " << stop;
  }
}

TEST_F(DevicePage, ShowsTooltipsAndPromptsInASecondWindowToo) {
  for (int window = 0; window < 2; ++window) {
    ShowPage();
    EXPECT_EQ(HoverOver(IDC_HALFTONE), "Halftone");
    EXPECT_EQ(StatusText(0), "Applies halftoning to Black and White images.");
    CloseWindow();
  }
}

// The second entry is missing, so a reader that stopped at the first gap would lose the third.
TEST_F(DevicePage, AFolderAfterAnEmptyEntryIsStillListed) {
  device.Set("SpoolingDir1", "C:\\Spool1");
  device.Set("SpoolingDir3", "C:\\Spool3");
  device.Set("SpoolingDirCurrent", "C:\\Spool1");
  ShowPage();
  EXPECT_EQ(EntriesOf(IDC_SPOOL_FOLDERS), (std::vector<std::string>{"C:\\Spool1", "C:\\Spool3"}));
}

TEST_F(DevicePage, EveryPaintPutsTheThresholdScaleBack) {
  ShowPage();
  SendMessageA(Own(IDC_THRESHOLD), TBM_SETRANGEMAX, TRUE, 10);
  // RDW_UPDATENOW paints before the call returns, so the range can be read straight afterwards.
  RedrawWindow(Page(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(SendMessageA(Own(IDC_THRESHOLD), TBM_GETRANGEMAX, 0, 0), 255);
}

TEST_F(DevicePage, TheHiddenControlsSwitchSpoolingAndChooseItsFolder) {
  device.Set("UseFeeder", 1);
  for (const char number : {'1', '2', '3', '4', '5'}) {
    device.Set((std::string("SpoolingDir") + number).c_str(), std::string("C:\\Spool") + number);
  }
  device.Set("SpoolingDirCurrent", "C:\\Spool2");
  ShowPage();
  EXPECT_FALSE(IsWindowVisible(Own(IDC_SPOOLING)) || IsWindowEnabled(Own(IDC_BROWSE)));
  Command(IDC_SPOOLING);
  EXPECT_EQ(device.Number("Spooling"), 1u);
  EXPECT_TRUE(IsWindowEnabled(Own(IDC_BROWSE)));

  char before[MAX_PATH], after[MAX_PATH];
  GetCurrentDirectoryA(sizeof before, before);
  std::string opened;
  // The command does not return until the dialog closes, so the second function works the dialog
  // while the first is still waiting.
  InModalDialog([&] { Command(IDC_BROWSE); },
                [&] {
                  const HWND chooser = GetParent(Control(IDC_FOLDER_LIST));
                  SendMessageA(Control(IDC_FOLDER_LIST), LB_SELECTSTRING, -1, reinterpret_cast<LPARAM>("[..]"));
                  // Selecting by message sends the dialog no notification, so the double click
                  // that opens the parent folder is sent by hand.
                  SendMessageA(chooser, WM_COMMAND, MAKEWPARAM(IDC_FOLDER_LIST, LBN_DBLCLK), 0);
                  twain->PumpMessages();
                  opened = TextOf(IDC_CHOSEN_FOLDER);
                  SetWindowTextA(Control(IDC_CHOSEN_FOLDER), "C:\\windows\\");
                  // Posted, not sent, so that this function can finish before the dialog closes.
                  PostMessageA(chooser, WM_COMMAND, IDOK, 0);
                });
  GetCurrentDirectoryA(sizeof after, after);
  // Browsing through folders must not leave the process in another current directory.
  EXPECT_STREQ(after, before);
  // The folder opened must lie above the starting one: from C:\A\B, for example, C:\A is a shorter
  // beginning of the same path.
  EXPECT_TRUE(!opened.empty() && opened != before && std::string(before).starts_with(opened)) << opened;
  // The closing backslash typed above is dropped before the folder is stored.
  EXPECT_EQ(device.Text("SpoolingDirCurrent"), "C:\\windows");
  // All five entries were taken, so the new folder goes to the end and the first, C:\Spool1, drops
  // out, although C:\Spool2 was the current one.
  EXPECT_EQ(EntriesOf(IDC_SPOOL_FOLDERS),
            (std::vector<std::string>{"C:\\Spool2", "C:\\Spool3", "C:\\Spool4", "C:\\Spool5", "C:\\windows"}));
}

}  // namespace
