#include <algorithm>
#include <clocale>
#include <map>

#include "morlet/driver_api.h"
#include "pages_fixture.h"
#include "tarrock/iop_types.h"
#include "win/text.h"

namespace {

using MainPage = PagesFixture;

// Every value of the device key, where the driver keeps the user's settings, as text.
std::map<std::string, std::string> DeviceKey() {
  std::map<std::string, std::string> values;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Orvane Inc\\Zel Lumetra Devices\\Lumetra", 0, KEY_READ, &key)) {
    return values;
  }
  const win::Key owner(key);
  char name[MAX_PATH];
  char data[MAX_PATH];
  DWORD type = 0;
  for (DWORD nameSize = sizeof name, size = sizeof data;
       RegEnumValueA(key, values.size(), name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) == 0;
       nameSize = sizeof name, size = sizeof data) {
    values[name] = type == REG_DWORD ? std::to_string(*reinterpret_cast<DWORD*>(data)) : std::string(data, size);
  }
  return values;
}

TEST_F(MainPage, OpensInTheRichestTypeOnThePaperAndNotOnTheBed) {
  OpenWindow();
  EXPECT_EQ(EntriesOf(IDC_IMAGE_TYPE), (Texts{"Black and White", "16-Level Grayscale", "256-Level Grayscale"}));
  EXPECT_EQ(StatusText(kTypePane), "256-Level Grayscale");
  EXPECT_EQ(TextOf(IDC_MEMORY_INSTALLED), "65536KB");
  EXPECT_EQ(Area(), (Texts{"0.00", "0.00", "8.50", "11.00"}));

  Choose(IDC_PAPER_SIZE, "A5");
  EXPECT_EQ(Area(), (Texts{"0.00", "0.00", "8.27", "5.83"}));
  const sim::Image page = ScanPage();
  EXPECT_NEAR(page.Width(), 8.27 * kDpi, 1);
  EXPECT_NEAR(page.Height(), 5.83 * kDpi, 1);
}

TEST_F(MainPage, ShowsWhatTheApplicationSet) {
  Open();
  twain->SetDepth(4);
  twain->SetResolution(250);
  OpenWindow();
  EXPECT_EQ(TextOf(IDC_IMAGE_TYPE), "16-Level Grayscale");
  EXPECT_EQ(TextOf(IDC_RESOLUTION), "250");
  CloseWindow();

  twain->Set(ICAP_XFERMECH, TWSX_MEMORY);
  OpenWindow();
  EXPECT_EQ(EntriesOf(IDC_IMAGE_TYPE), (Texts{"Black and White", "256-Level Grayscale"}));
  EXPECT_EQ(twain->Current(ICAP_BITDEPTH), 8);
}

// Whatever the source was used in last, the window opens on the type that the application's pixel type and depth stand
// for, and scans in it.
TEST_F(MainPage, OpensOnTheImageTypeThatTheApplicationNegotiated) {
  struct Negotiated {
    TW_UINT16 pixelType;
    int depth;  // 0 for the one that comes with the pixel type
    const char* shown;
    int bits;
  };
  constexpr Negotiated kChoices[] = {{TWPT_BW, 0, "Black and White", 1},
                                     {TWPT_GRAY, 0, "256-Level Grayscale", 8},
                                     {TWPT_GRAY, 4, "16-Level Grayscale", 4}};
  for (const uint32_t lastMode : {0u, 2u}) {
    for (const auto& [pixelType, depth, shown, bits] : kChoices) {
      SCOPED_TRACE(win::Format("last used in mode %u, negotiated %s", lastMode, shown));
      twain.reset();
      TestKey::Device().Set("Mode", lastMode);
      Open();
      ASSERT_EQ(twain->Set(ICAP_PIXELTYPE, pixelType), kSuccess);
      if (depth) {
        ASSERT_EQ(twain->Set(ICAP_BITDEPTH, depth), kSuccess);
      }
      OpenWindow();
      EXPECT_EQ(TextOf(IDC_IMAGE_TYPE), shown);
      const std::vector<TwainPage> pages = ScanPages();
      ASSERT_EQ(pages.size(), 1u);
      EXPECT_EQ(pages[0].info.BitsPerPixel, bits);
      CloseWindow();
    }
  }
}

// The frame that an application set is the marked area, in whatever units the application gave it, on the paper that
// holds it, and the scan delivers an image of the size that the same frame gives without the window.
TEST_F(MainPage, OpensOnTheFrameThatTheApplicationSet) {
  struct Frame {
    TW_UINT16 units;
    double left, top, right, bottom;
  };
  constexpr Frame kFrames[] = {
      {TWUN_INCHES, 1, 1, 4, 5}, {TWUN_CENTIMETERS, 2.54, 2.54, 10.16, 12.7}, {TWUN_PIXELS, 200, 200, 800, 1000}};
  for (const auto& [units, left, top, right, bottom] : kFrames) {
    SCOPED_TRACE(win::Format("in units %u", units));
    twain.reset();
    Open();
    ASSERT_EQ(twain->SetResolution(200), kSuccess);
    ASSERT_EQ(twain->Set(ICAP_PIXELTYPE, TWPT_GRAY), kSuccess);
    ASSERT_EQ(twain->Set(ICAP_UNITS, units), kSuccess);
    ASSERT_EQ(twain->SetFrame(left, top, right, bottom), kSuccess);
    const std::vector<double> readBack = twain->Get(ICAP_FRAMES).items;
    const sim::Image withoutWindow = ImageOf(twain->Scan().at(0));
    const auto expectReadBack = [&] {
      const std::vector<double> frame = twain->Get(ICAP_FRAMES).items;
      ASSERT_EQ(frame.size(), 4u);
      for (size_t edge = 0; edge < frame.size(); ++edge) EXPECT_NEAR(frame[edge], readBack[edge], 1e-4) << edge;
    };

    OpenWindow();
    EXPECT_EQ(Area(), (Texts{"1.00", "1.00", "3.00", "4.00"}));
    EXPECT_EQ(TextOf(IDC_PAPER_SIZE), "LetterR");
    expectReadBack();
    const sim::Image scanned = ScanPage();
    EXPECT_EQ(scanned.Width(), withoutWindow.Width());
    EXPECT_EQ(scanned.Height(), withoutWindow.Height());
    // A centimetre value reaches the source as a fixed-point number, which cannot hold 2.54 exactly.
    if (units != TWUN_CENTIMETERS) {
      EXPECT_EQ(sim::Difference(scanned, sim::Original::Pattern(0).View({200, 200, 600, 800}, 200)), "");
    }
    expectReadBack();
    CloseWindow();
  }
}

// The application's frame is only where the window starts: the user works on from it, and a session that sets no
// frame opens on the whole paper again.
TEST_F(MainPage, TheUserWorksOnFromTheApplicationsFrame) {
  Open();
  twain->SetFrame(1, 1, 4, 5);
  OpenWindow();
  Type(IDC_AREA_WIDTH, "2");
  EXPECT_EQ(Area(), (Texts{"1.00", "1.00", "2.00", "4.00"}));
  EXPECT_EQ(sim::Difference(ScanPage(), sim::Original::Pattern(0).View({150, 150, 300, 600}, kDpi)), "");
  Restart();
  EXPECT_EQ(Area(), (Texts{"0.00", "0.00", "8.50", "11.00"}));
}

// The device key keeps the user's choices. Opening the window on what an application negotiated, or on the window's own
// first choices, keeps none of them, and neither does putting back what a preview borrowed.
TEST_F(MainPage, KeepsOnlyWhatTheUserChanges) {
  TestKey::Device().Set("Mode", IMAGETYPE_GRAY4);
  TestKey::Device().Set("Resolution", 200);
  for (const bool negotiated : {true, false}) {
    SCOPED_TRACE(negotiated ? "negotiated" : "not negotiated");
    twain.reset();
    Open();
    if (negotiated) {
      ASSERT_EQ(twain->SetDepth(8), kSuccess);
      ASSERT_EQ(twain->SetResolution(300), kSuccess);
    }
    const auto kept = DeviceKey();
    OpenWindow();
    EXPECT_EQ(TextOf(IDC_IMAGE_TYPE), "256-Level Grayscale");
    for (const std::string& tab : Tabs()) SelectTab(tab);
    SelectTab("Main");
    Preview();
    ScanPage();
    Preview();
    EXPECT_EQ(DeviceKey(), kept);
    CloseWindow();
    EXPECT_EQ(DeviceKey(), kept);
  }

  OpenWindow();
  Choose(IDC_IMAGE_TYPE, "Black and White");
  Choose(IDC_RESOLUTION, "300 dpi");
  Preview();
  CloseWindow();
  EXPECT_EQ(TestKey::Device().Number("Mode"), IMAGETYPE_BW);
  EXPECT_EQ(TestKey::Device().Number("Resolution"), 300u);
}

TEST_F(MainPage, ScansTheAreaThatWasTypedInAnyUnit) {
  OpenWindow();
  Choose(IDC_RESOLUTION, "300 dpi");
  Type(IDC_AREA_WIDTH, "2");
  EXPECT_EQ(GetFocus(), Control(IDC_AREA_HEIGHT));
  Choose(IDC_UNITS, "cm");
  Type(IDC_AREA_HEIGHT, "7.62", VK_RETURN);
  EXPECT_EQ(GetFocus(), Control(IDC_AREA_HEIGHT));
  Choose(IDC_UNITS, "pixel");
  Type(IDC_START_X, "3x00");
  Type(IDC_START_Y, "450", 0);

  EXPECT_EQ(sim::Difference(ScanPage(), sim::Original::Pattern(0).View({300, 450, 600, 900}, 300)), "");
  EXPECT_EQ(StatusText(kWidthPane), "600");
  Restart();
  EXPECT_EQ(TextOf(IDC_UNITS), "pixel");
}

TEST_F(MainPage, PutsBackAnAreaThatCannotBeScanned) {
  OpenWindow();
  Type(IDC_AREA_WIDTH, "4");
  const std::pair<int, const char*> entries[] = {{IDC_AREA_WIDTH, "0.9"}, {IDC_AREA_WIDTH, "8.6"},
                                                 {IDC_AREA_HEIGHT, ""},   {IDC_AREA_HEIGHT, "9999999"},
                                                 {IDC_START_X, "4.6"},    {IDC_START_Y, "1"}};
  for (const auto& [field, text] : entries) {
    Type(field, text);
    EXPECT_EQ(Area(), (Texts{"0.00", "0.00", "4.00", "11.00"})) << text;
  }
}

TEST_F(MainPage, TheDeleteKeyAloneIsAnEditToo) {
  OpenWindow();
  SetFocus(Control(IDC_AREA_HEIGHT));
  SendMessageA(GetFocus(), EM_SETSEL, 0, 0);
  PressKey(VK_DELETE);
  PressKey(VK_TAB, VK_SHIFT);
  EXPECT_EQ(GetFocus(), Control(IDC_AREA_WIDTH));
  EXPECT_EQ(ScanPage().Height(), kDpi);
}

// What a field shows once it is left is what is scanned, however the text came into it.
TEST_F(MainPage, PastedTextIsTakenOrPutBack) {
  OpenWindow();
  const std::pair<PasteBy, const char*> pastes[] = {{PasteBy::ShiftInsert, "3.00"}, {PasteBy::ContextMenu, "2.50"}};
  for (const auto& [way, width] : pastes) {
    SCOPED_TRACE(width);
    Paste(IDC_AREA_WIDTH, width, way);
    EXPECT_EQ(Area(), (Texts{"0.00", "0.00", width, "11.00"}));
    EXPECT_EQ(StatusText(kWidthPane), width);
    Paste(IDC_AREA_WIDTH, "wide", way);
    EXPECT_EQ(TextOf(IDC_AREA_WIDTH), width);
    EXPECT_EQ(ScanPage().Width(), win::ParseDecimal(width) * kDpi);
  }
}

TEST_F(MainPage, TabVisitsEveryControlInReadingOrder) {
  OpenWindow();
  Click(IDC_USE_FEEDER);
  Click(IDC_PAGES_TO_SCAN);
  SetFocus(Control(IDC_IMAGE_TYPE));
  for (const int id : {IDC_RESOLUTION, IDC_PAPER_SIZE, IDC_MIRROR, IDC_INVERT, IDC_USE_FEEDER, IDC_PAGES_TO_SCAN,
                       IDC_PAGE_COUNT, IDC_ADJUST_ORIENTATION, IDC_TWO_SIDED, IDC_FEEDER_SETTINGS, IDC_START_X,
                       IDC_START_Y, IDC_AREA_WIDTH, IDC_AREA_HEIGHT, IDC_KEEP_PROPORTION, IDC_UNITS}) {
    PressKey(VK_TAB);
    ASSERT_TRUE(GetFocus() == Control(id) || IsChild(Control(id), GetFocus())) << id;
  }
}

TEST_F(MainPage, KeepProportionHoldsUntilThePaperChanges) {
  OpenWindow();
  Type(IDC_AREA_WIDTH, "4");
  Type(IDC_AREA_HEIGHT, "2");
  Click(IDC_KEEP_PROPORTION);
  Type(IDC_AREA_WIDTH, "6");
  EXPECT_EQ(Area(), (Texts{"0.00", "0.00", "6.00", "3.00"}));

  Choose(IDC_PAPER_SIZE, "Legal");
  EXPECT_FALSE(IsChecked(IDC_KEEP_PROPORTION));
  EXPECT_EQ(Area(), (Texts{"0.00", "0.00", "8.50", "14.00"}));
}

// A point is a decimal separator too, which the fields show as the user's own.
TEST_F(MainPage, FieldsUseTheUsersSeparatorAndLeaveTheHostsLocaleAlone) {
  SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, ",");
  const win::OnExit restore([] { SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, "."); });
  OpenWindow();
  Choose(IDC_PAPER_SIZE, "A4R");
  EXPECT_EQ(TextOf(IDC_AREA_WIDTH), "8,27");
  Type(IDC_AREA_WIDTH, "2,5");
  EXPECT_EQ(TextOf(IDC_AREA_WIDTH), "2,50");
  Type(IDC_AREA_WIDTH, "4.5");
  EXPECT_EQ(TextOf(IDC_AREA_WIDTH), "4,50");
  Choose(IDC_UNITS, "cm");
  Type(IDC_AREA_HEIGHT, "12.7");
  EXPECT_EQ(TextOf(IDC_AREA_HEIGHT), "12,70");
  Type(IDC_START_X, "1.2,3");
  EXPECT_EQ(TextOf(IDC_START_X), "1,20");

  const sim::Image page = ScanPage();
  EXPECT_EQ(page.Width(), 4.5 * kDpi);
  EXPECT_EQ(page.Height(), 5 * kDpi);
  EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
}

TEST_F(MainPage, TextEnhancementIsAPreferenceOfOneModelForScansWithoutTheWindow) {
  OpenWindow();
  EXPECT_EQ(std::ranges::count(Tabs(), "Preferences"), 0);
  CloseWindow();
  twain.reset();

  UseModel(sim::Model::Qor630);
  Open();
  // So the window has no application's choice to keep when it puts the preference back.
  EXPECT_EQ(twain->Set(XCAP_TEXTENHANCE, true, TWTY_BOOL), Failure(TWCC_BADCAP));
  const auto scansGreyForBlackAndWhite = [this] {
    twain->SetDepth(1);
    twain->SetFrame(0, 0, 2, 2);
    scanner->ClearLog();
    EXPECT_EQ(ImageOf(twain->Scan().at(0)).Height(), 2 * kDpi);
    uint32_t bytesRead = 0;
    for (const sim::Command& read : scanner.Commands(sim::Op::Read)) bytesRead += read.length;
    return bytesRead > 2 * kDpi * kDpi;
  };
  for (const bool wanted : {false, true}) {
    OpenWindow();
    SelectTab("Preferences");
    Click(IDC_TEXT_ENHANCE);
    EXPECT_EQ(TestKey::Product("Preference").Number("TextEnhance"), wanted);
    CloseWindow();
    EXPECT_EQ(scansGreyForBlackAndWhite(), wanted);
  }
}

}  // namespace
