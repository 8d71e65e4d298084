/*
 * Drives the resolution field of the scanning window, its drop-down list and its custom dialog,
 * and compares what they show with what the TWAIN source reports for both axes. The stored list is
 * planted and read back through one registry key, in the packed text form that a helper builds.
 * Tests that plant entries do so before the window opens.
 */
#include "pages_fixture.h"

namespace {

constexpr char kInvalidNumber[] = "Invalid numeric value. Please enter valid number.";

class Resolutions : public PagesFixture {
 protected:
  // Y goes in the high 16 bits and X in the low 16, so 200 by 400 named Fax becomes
  // "26214600,Fax". An X above 65535 would spill into Y.
  static std::string Entry(uint32_t x, uint32_t y, const std::string& name) {
    return std::to_string(y << 16 | x) + ',' + name;
  }

  // The work runs while the dialog is open, and each caller ends it with Save or Cancel so that
  // the modal call can return.
  void InCustomDialog(const std::function<void()>& work) {
    InModalDialog([this] { Choose(IDC_RESOLUTION, "Custom..."); }, work);
  }

  std::pair<double, double> Current() { return {twain->Current(ICAP_XRESOLUTION), twain->Current(ICAP_YRESOLUTION)}; }

  const TestKey list = TestKey::Product("Resolutions", HKEY_CURRENT_USER);
};

TEST_F(Resolutions, ARefusedNumberChangesNeitherAxis) {
  OpenWindow();
  Type(IDC_RESOLUTION, "250");

  // 149 and 601 lie just outside the range of 150 to 600, and the last number does not fit in 32
  // bits.
  for (const std::string text : {"", "0", "149", "601", "99999999999"}) {
    Type(IDC_RESOLUTION, text);
    EXPECT_EQ(TextOf(IDC_RESOLUTION), "250") << text;
    EXPECT_EQ(StatusText(kResolutionPane), "250 dpi") << text;
    EXPECT_EQ(Current(), std::pair(250.0, 250.0)) << text;
  }

  // Coming back by its mnemonic, the user types over the old number.
  PressKey('R', VK_MENU);
  // The digits must replace the selected 250. Letter paper is 11 inches high, so 210 dpi gives
  // 2310 rows.
  for (const int key : {'2', '1', '0'}) PressKey(key);
  EXPECT_EQ(ScanPage().Height(), 11 * 210);
}

TEST_F(Resolutions, EscapeClosesTheOpenListAndLeavesTheMouseFree) {
  OpenWindow();
  SetFocus(FieldEdit(IDC_RESOLUTION));
  PressKey(VK_DOWN, VK_MENU);
  ASSERT_TRUE(SendMessageA(Control(IDC_RESOLUTION), CB_GETDROPPEDSTATE, 0, 0));
  PressKey(VK_ESCAPE);
  EXPECT_FALSE(SendMessageA(Control(IDC_RESOLUTION), CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(GetFocus(), FieldEdit(IDC_RESOLUTION));
  // A list that still held the mouse capture would swallow this click, and the box would stay
  // unchecked.
  ClickWithMouse(IDC_MIRROR);
  EXPECT_TRUE(IsChecked(IDC_MIRROR));
}

TEST_F(Resolutions, TheListFollowsTheRangeOfTheFeeder) {
  UseFeederType(2);
  OpenWindow();
  EXPECT_EQ(EntriesOf(IDC_RESOLUTION), (Texts{"150 dpi", "200 dpi", "300 dpi", "400 dpi", "600 dpi", "Custom..."}));
  Click(IDC_USE_FEEDER);
  EXPECT_EQ(EntriesOf(IDC_RESOLUTION), (Texts{"300 dpi", "400 dpi", "600 dpi", "Custom..."}));
  EXPECT_EQ(TextOf(IDC_RESOLUTION), "300 dpi");
  EXPECT_EQ(Current(), std::pair(300.0, 300.0));

  // 350 is valid with and without the feeder, so switching back keeps it, whereas 150 had to rise
  // to 300 above.
  Type(IDC_RESOLUTION, "350");
  Click(IDC_USE_FEEDER);
  EXPECT_EQ(TextOf(IDC_RESOLUTION), "350 dpi");
  EXPECT_EQ(Current(), std::pair(350.0, 350.0));

  // The preview's own resolution is not the user's.
  Choose(IDC_RESOLUTION, "400 dpi");
  Preview();
  Click(IDC_USE_FEEDER);
  EXPECT_EQ(TextOf(IDC_RESOLUTION), "400 dpi");
}

TEST_F(Resolutions, ACustomResolutionIsUsedAtOnceAndSurvivesARestart) {
  OpenWindow();
  InCustomDialog([this] {
    Type(IDC_CUSTOM_RESOLUTION, "240");
    Click(IDC_CUSTOM_ADD);
    // Differs from the name of the entry just added only in case, which still counts as a
    // duplicate.
    Type(IDC_CUSTOM_NAME, "user (240X240)", 0);
    Click(IDC_CUSTOM_ADD);
    EXPECT_TRUE(boxes.Take().at(0).Says("already exists"));

    Type(IDC_CUSTOM_NAME, "Forms, small", 0);
    // 65836 is 65536 + 300, so a value cut to 16 bits would pass as a valid 300.
    Type(IDC_CUSTOM_RESOLUTION, "65836");
    EXPECT_EQ(boxes.TakeTexts(), Texts{kInvalidNumber});
    Click(IDC_CUSTOM_ADD);
    Type(IDC_CUSTOM_RESOLUTION, "180");
    Click(IDC_CUSTOM_REPLACE);
    Click(IDC_CUSTOM_SAVE);
  });
  EXPECT_EQ(TextOf(IDC_RESOLUTION), "Forms, small");
  EXPECT_EQ(Current(), std::pair(180.0, 180.0));

  Restart();
  EXPECT_EQ(TextOf(IDC_RESOLUTION), "180 dpi");
  Choose(IDC_RESOLUTION, "User (240x240)");
  InCustomDialog([this] {
    Choose(IDC_CUSTOM_NAME, "User (240x240)");
    Click(IDC_CUSTOM_REMOVE);
    Click(IDCANCEL);
  });
  EXPECT_EQ(TextOf(IDC_RESOLUTION), "User (240x240)");
  // The removal was cancelled, so both added entries are still counted.
  EXPECT_EQ(list.Number("Count"), 11u);
}

TEST_F(Resolutions, SavingKeepsPresetsAndWhatThisScannerCannotUse) {
  constexpr uint32_t kProtected = 0x8000;
  list.Set("Count", 12u);
  list.Set("1", Entry(200, 400, "Fax"));
  list.Set("10", Entry(1200, 0, "Slides"));
  list.Set("11", Entry(250, 0, "Old"));
  list.Set("12", Entry(kProtected | 320, 0, "House"));
  OpenWindow();
  InCustomDialog([this] {
    EXPECT_EQ(EntriesOf(IDC_CUSTOM_NAME), (Texts{"Old", "House"}));
    Choose(IDC_CUSTOM_NAME, "House");
    EXPECT_FALSE(IsEnabled(IDC_CUSTOM_REMOVE) || IsEnabled(IDC_CUSTOM_REPLACE));
    Choose(IDC_CUSTOM_NAME, "Old");
    Click(IDC_CUSTOM_REMOVE);
    Click(IDC_CUSTOM_SAVE);
  });
  EXPECT_EQ(list.Number("Count"), 11u);
  EXPECT_EQ(list.Number("Default"), 9u);
  // Removing Old closes the gap: House moves from 12 to 10 with its 0x8000 bit intact, and Slides,
  // which the dialog did not list, is kept behind it.
  EXPECT_EQ(list.Text("10"), Entry(kProtected | 320, 0, "House"));
  EXPECT_EQ(list.Text("11"), Entry(1200, 0, "Slides"));
  EXPECT_EQ(StatusText(kResolutionPane), "200x400 dpi");
}

TEST_F(Resolutions, ADamagedListStillLoads) {
  list.Set("Count", 0xFFFFFFFF);
  list.SetRaw("1", REG_BINARY, "200,Unterminated");
  list.Set("2", "");
  list.Set("3", "250");
  // The value name equals the planted count, so this is the last entry. Its 5000 letters come back
  // as 251, which with "300," makes 255 characters.
  list.Set("4294967295", "300," + std::string(5000, 'n'));
  OpenWindow();
  Texts entries = EntriesOf(IDC_RESOLUTION);
  // Drops the entries after the first preset. A shorter list would be padded with empty texts and
  // fail the comparison.
  entries.resize(4);
  EXPECT_EQ(entries, (Texts{"Unterminated", "50", std::string(251, 'n'), "150 dpi"}));
}

}  // namespace
