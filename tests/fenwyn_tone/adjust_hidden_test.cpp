// The three tone modes whose buttons are hidden, reached by their commands.
#include <windows.h>

#include <dlgs.h>

#include "adjust_fixture.h"
#include "logic/curve_spline.h"
#include "win/file.h"

namespace {

constexpr char kInvalidFile[] = "The specified file is not recognized as a valid file.";
using Texts = std::vector<std::string>;

class HiddenModes : public AdjustFixture {
 protected:
  // Expected curves come from the spline class itself, so these tests check which points reach the
  // scan, not the shape of the spline between them.
  static ToneCurve Through(std::initializer_list<CurvePoint> points) { return CCurveSpline::BuildCurveLut(points); }

  static std::string FullPath(const char* file) {
    char path[MAX_PATH];
    GetFullPathNameA(file, sizeof path, path, nullptr);
    return path;
  }

  // The path is made absolute when the second lambda is built, before the dialog opens, so the
  // dialog's current folder does not matter. The file name field is a combo box (cmb13) in some
  // dialog styles and a plain edit (edt1) in others. OK is posted, not sent, so the dialog closes
  // only after the lambda has returned.
  void UseFile(int button, const char* file) {
    InModalDialog([&] { Click(button); },
                  [path = FullPath(file), this] {
                    SetWindowTextA(Control(Control(cmb13) ? cmb13 : edt1), path.c_str());
                    PostMessageA(GetLastActivePopup(Frame()), WM_COMMAND, IDOK, 0);
                  });
  }

  void Load(const char* file, const std::string& text) {
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_TRUE(win::File::Create(file).Write(text.data(), text.size()));
    UseFile(IDC_TONE_LOAD, file);
  }

  std::string Saved(const char* file) {
    // Without this, a file left by an earlier run could pass for the new one or raise an overwrite
    // prompt. If nothing is saved, the result is an empty text.
    DeleteFileA(file);
    UseFile(IDC_TONE_SAVE, file);
    return win::ReadWholeFile(file).value_or("");
  }

  Texts Points() const { return {TextOf(IDC_BLACK_EDIT), TextOf(IDC_MID_EDIT), TextOf(IDC_WHITE_EDIT)}; }

  SIZE SizeOf(int id) const {
    RECT client = {};
    GetClientRect(Control(id), &client);
    return {client.right, client.bottom};
  }

  // Maps a level to a pixel between margins of 9 on either side, rounding up. On a strip 146 wide,
  // level 1 gives (128 + 255) / 256 = 1, so x is 10; rounding down would put it on the pixel of
  // level 0.
  POINT OnStrip(int level) const { return {9 + (level * (SizeOf(IDC_MARKER_STRIP).cx - 18) + 255) / 256, 5}; }

  // Levels count upwards while pixels count downwards. In an editor 256 high, y 64 lands on row
  // 191 and y 0 on the last row, 255. A y above 256 gives a negative row, outside the editor,
  // which the drag tests use.
  POINT OnEditor(int x, int y) const {
    const auto [width, height] = SizeOf(IDC_CURVE_EDITOR);
    return {width * x / 256, height - height * y / 256 - 1};
  }

  // The size of the literal includes its terminator, 6 in all, which also skips the space after
  // "CRV 1". The next number is the point count of the first curve. If the save produced nothing,
  // substr throws and the test fails.
  int MasterPointCount() { return std::stoi(Saved("count.crv").substr(std::size("CRV 1"))); }
};

TEST_F(HiddenModes, StayHiddenAndAutoToneLeavesAGreyScanAlone) {
  OpenAdjust();
  Preview();
  for (const int id : {IDC_MODE_AUTO, IDC_MODE_HISTOGRAM, IDC_MODE_CURVES}) {
    EXPECT_FALSE(IsWindowVisible(Control(id)) || IsEnabled(id)) << id;
  }
  Command(IDC_MODE_AUTO);
  EXPECT_EQ(TextOf(IDC_MODE_TITLE), "Automatic");
  EXPECT_FALSE(IsWindowVisible(Control(IDC_TONE_DEFAULTS)));
  EXPECT_EQ(ScannedCurve(), kIdentityCurve);

  // Leaving it goes back to the Master channel.
  Click(IDC_MODE_BRIGHTNESS);
  Slide(IDC_BRIGHTNESS, 40);
  // Levels below 20 clamp to 0: 10 becomes 0 and 100 becomes 80.
  EXPECT_EQ(ScannedCurve(), CurveOf([](int i) { return i - 20; }));
}

TEST_F(HiddenModes, HistogramPointsAreTypedAndDraggedInOrder) {
  OpenAdjust();
  Command(IDC_MODE_HISTOGRAM);
  Type(IDC_BLACK_EDIT, "50");
  // The middle point moves with the black one to stay halfway: (50 + 255) / 2 is 152.5, shown as
  // 153.
  EXPECT_EQ(Points(), (Texts{"50", "153", "255"}));
  // None of the next four actions may change a point: 54 is too close to black at 50, 256 is past
  // the top level, white at 58 would crowd the other two, and no marker stands at 100 to be
  // dragged.
  Type(IDC_MID_EDIT, "54");
  Type(IDC_WHITE_EDIT, "256");
  Drag(OnStrip(255), OnStrip(58), IDC_MARKER_STRIP);
  Drag(OnStrip(100), OnStrip(120), IDC_MARKER_STRIP);
  EXPECT_EQ(Points(), (Texts{"50", "153", "255"}));

  Drag(OnStrip(153), OnStrip(128), IDC_MARKER_STRIP);
  const int mid = std::stoi(TextOf(IDC_MID_EDIT));
  EXPECT_NEAR(mid, 128, 1);
  // Uses the level that the drag really reached, since a pixel of the strip need not match a level
  // exactly.
  EXPECT_EQ(ScannedCurve(), Through({{50, 0}, {mid, 128}, {255, 255}}));
  Click(IDC_TONE_DEFAULTS);
  EXPECT_EQ(Points(), (Texts{"0", "128", "255"}));
}

TEST_F(HiddenModes, AnEyedropperNeedsAPreviewAndALevelInOrder) {
  // Both limits are 40, so the sheet is one even grey and the spot that is picked does not matter.
  PlaceRamp(40, 40);
  OpenAdjust();
  Command(IDC_MODE_HISTOGRAM);
  Click(IDC_PICK_BLACK);
  EXPECT_FALSE(IsChecked(IDC_PICK_BLACK));

  Preview();
  Click(IDC_PICK_BLACK);
  EXPECT_TRUE(IsChecked(IDC_PICK_BLACK));
  Drag({30, 30}, {30, 30});
  EXPECT_NEAR(std::stoi(TextOf(IDC_BLACK_EDIT)), 40, 1);
  EXPECT_FALSE(IsChecked(IDC_PICK_BLACK));

  Click(IDC_PICK_WHITE);
  // White would land on the same level as black, about 40, so the pick is refused and white stays
  // at 255.
  Drag({30, 30}, {30, 30});
  const std::vector<ShownBox> shown = boxes.Take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].Says("Please select valid area with Eyedropper tool."));
  EXPECT_EQ(TextOf(IDC_WHITE_EDIT), "255");
  SelectTab("Main");
  EXPECT_TRUE(IsWindowVisible(Control(kImageType)));
}

TEST_F(HiddenModes, HistogramFilesAreTakenWholeOrNotAtAll) {
  OpenAdjust();
  Command(IDC_MODE_HISTOGRAM);
  EXPECT_EQ(Saved("a.hst"), "HST 1 0 128 255 0 128 255 0 128 255 0 128 255 ");
  Load("b.hst", "HST 1 20 90 240 0 128 255 0 128 255 0 128 255 ");
  // Only five of the twelve numbers are there. The points of b.hst must survive, with none of 1, 2
  // and 3 taken over.
  Load("c.hst", "HST 1 1 2 3 0 128");
  EXPECT_EQ(boxes.TakeTexts(), Texts{kInvalidFile});
  EXPECT_EQ(Points(), (Texts{"20", "90", "240"}));
  EXPECT_EQ(ScannedCurve(), Through({{20, 0}, {90, 128}, {240, 255}}));
}

TEST_F(HiddenModes, PresetsAndCurveFilesReachTheScan) {
  OpenAdjust();
  Command(IDC_MODE_CURVES);
  Choose(IDC_PRESET, "Fix an image that is overexposed");
  EXPECT_EQ(ScannedCurve(), Through({{0, 0}, {155, 131}, {255, 255}}));
  const std::string others = "2 0 0 255 255 2 0 0 255 255 2 0 0 255 255 ";
  EXPECT_EQ(Saved("a.crv"), "CRV 1 3 0 0 155 131 255 255 " + others);
  // A share mode of 0 keeps others from opening the file while this handle lives, so the load
  // cannot read it and the preset must stay. The file exists because it was saved just above.
  const HANDLE held = CreateFileA("a.crv", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  UseFile(IDC_TONE_LOAD, "a.crv");
  CloseHandle(held);
  EXPECT_EQ(TextOf(IDC_PRESET), "Fix an image that is overexposed");

  Load("b.crv", "CRV 1 2 0 255 255 0 " + others);
  EXPECT_EQ(TextOf(IDC_PRESET), "Edit custom curve");
  // Both points have the input level 7, so the file is refused and the inverted curve of b.crv
  // stays in force.
  Load("c.crv", "CRV 1 2 7 0 7 255 " + others);
  // The boxes have not been taken since the test began, so this also shows that the locked file
  // and b.crv raised none.
  EXPECT_EQ(boxes.TakeTexts(), Texts{kInvalidFile});
  EXPECT_EQ(ScannedCurve(), CurveOf([](int i) { return 255 - i; }));
}

TEST_F(HiddenModes, TheAutomaticPresetStretchesAFlatGreyPreview) {
  PlaceRamp(60, 200);
  OpenAdjust();
  // The preview comes before the preset is chosen, so that its levels, 60 to 200, are there to be
  // stretched to 0 to 255.
  Preview();
  Command(IDC_MODE_CURVES);
  Choose(IDC_PRESET, "Fix an image automatically");
  const ToneCurve scanned = ScannedCurve();
  EXPECT_EQ(scanned[60], 0);
  EXPECT_EQ(scanned[200], 255);
}

TEST_F(HiddenModes, TheEditorAddsAndRemovesInnerPointsButKeepsTheEnds) {
  OpenAdjust();
  Command(IDC_MODE_CURVES);
  Drag(OnEditor(64, 64), OnEditor(64, 128), IDC_CURVE_EDITOR);
  EXPECT_EQ(TextOf(IDC_PRESET), "Edit custom curve");
  EXPECT_NEAR(ScannedCurve()[64], 128, 3);

  for (const int x : {100, 140, 180}) Drag(OnEditor(x, x), OnEditor(x, x), IDC_CURVE_EDITOR);
  // Two ends, the point at 64 and the three just clicked.
  EXPECT_EQ(MasterPointCount(), 6);
  // Points are grabbed by column, so y 9 will do. Dragging one out of the editor or onto its
  // neighbour removes it, as does a right click, but an end dragged outside stays and only takes
  // the nearest level. Of the six points, those at 100, 140 and 180 go.
  Drag(OnEditor(100, 9), OnEditor(100, 300), IDC_CURVE_EDITOR);
  Drag(OnEditor(140, 9), OnEditor(180, 9), IDC_CURVE_EDITOR);
  Drag(OnEditor(0, 0), {-50, -50}, IDC_CURVE_EDITOR);
  for (const int x : {180, 255}) {
    SendMessageA(Control(IDC_CURVE_EDITOR), WM_RBUTTONDOWN, 0, MAKELPARAM(OnEditor(x, 0).x, 9));
  }
  EXPECT_EQ(MasterPointCount(), 3);
  EXPECT_GE(ScannedCurve()[0], 253);

  for (int x = 80; x < 240; x += 10) Drag(OnEditor(x, x), OnEditor(x, x), IDC_CURVE_EDITOR);
  // Sixteen clicks on top of three points would make 19, but the editor stops at 15.
  EXPECT_EQ(MasterPointCount(), 15);
}

}  // namespace
