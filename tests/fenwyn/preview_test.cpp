// Previewing, editing the preview, and that Scan delivers what the preview shows.
#include <optional>

#include "preview_fixture.h"
#include "tarrock/ui_entry.h"
#include "win/dib.h"

namespace {

// The preview is a shrunken copy, so exact equality is out of reach. The same bound also serves
// the other way round, to show that a cancelled preview does not resemble the sheet.
constexpr double kAlike = 0.85;

// What the user sees: a picture, and perhaps an area marked on it.
struct Seen {
  sim::Image picture;
  // Counted in pixels of the picture as it is now turned and mirrored, so each edit must carry the
  // mark along.
  std::optional<sim::Area> marked = {};

  // This is what the next scan has to deliver, and also what the next preview has to show.
  sim::Image Page() const { return marked ? picture.Cropped(*marked) : picture; }

  void Mirror() {
    // The distance to the right edge becomes the distance to the left one: in a picture 825 wide,
    // an area at 30 with width 720 moves to 825 - 30 - 720 = 75.
    if (marked) marked->left = picture.Width() - marked->left - marked->width;
    picture = picture.Mirrored();
  }

  void TurnRight(int quarters) {
    for (int i = 0; i < quarters; ++i) {
      if (marked) {
        // The old bottom edge becomes the left one. In the upright sheet {30, 75, 720, 1080}
        // becomes {120, 30, 1080, 720}, since 1275 - 75 - 1080 = 120.
        marked =
            sim::Area{picture.Height() - marked->top - marked->height, marked->left, marked->height, marked->width};
      }
      // The picture turns last, because the mark's new place is worked out from the height before
      // the turn.
      picture = picture.Turned(90);
    }
  }
};

// Plays user actions on the real window and the same edits on a Seen, then compares the two. Seen
// is therefore the expected result, and a step must change both sides alike.
class PreviewTest : public PreviewFixture {
 protected:
  // One letter for each step: Preview, Left, Right, Mirror, Invert, mark an Area, Unmark, Clear the preview, Scan.
  void Play(std::string_view steps, int slack) {
    Seen seen{sheet};
    // Play stops at the first failure, since every later step would build on a state that is
    // already wrong.
    for (size_t done = 1; done <= steps.size() && !HasFailure(); ++done) {
      SCOPED_TRACE("after " + std::string(steps.substr(0, done)));
      if (steps[done - 1] == 'S') {
        ExpectPage(ScanPage(), seen.Page(), slack);
      } else {
        Step(steps[done - 1], seen);
      }
      // The zoom tool is enabled only while there is a preview, so before the first one and after
      // clearing there is nothing to compare.
      if (IsToolEnabled(ID_ZOOM_TOOL)) {
        EXPECT_GT(PreviewLikeness(seen.picture), kAlike);
      }
    }
  }

  void Step(char step, Seen& seen) {
    switch (step) {
      case 'P':
        Preview();
        // A new preview shows just the marked area, which then fills the pane with no mark on it.
        // The braces leave `marked` empty.
        seen = {seen.Page()};
        break;
      case 'L':
      case 'R':
        ClickTool(step == 'L' ? ID_ROTATE_LEFT : ID_ROTATE_RIGHT);
        // Three quarter turns to the right make one to the left.
        seen.TurnRight(step == 'L' ? 3 : 1);
        break;
      case 'M':
        Click(IDC_MIRROR);
        seen.Mirror();
        break;
      case 'I':
        Click(IDC_INVERT);
        seen.picture = seen.picture.Inverted();
        break;
      case 'A':
        // Sizes are rounded down to multiples of 120, which fill whole bytes even at one bit per
        // pixel. The upright sheet of 825 by 1275 gets an area of 720 by 1080, and a preview of
        // that area gets one of 600 by 960.
        seen.marked = {30, 75, (seen.picture.Width() - 90) / 120 * 120, (seen.picture.Height() - 105) / 120 * 120};
        TypeArea(*seen.marked);
        break;
      case 'U':
        PressKey(VK_ESCAPE);
        seen.marked.reset();
        break;
      case 'C':
        ClickTool(ID_CLEAR_PREVIEW);
        // Clearing drops the turns, mirroring, inversion and mark together, so the next scan is
        // the plain sheet again.
        seen = {sheet};
        break;
    }
  }

  // The device cuts lines of less than 8 bits to whole bytes; `slack` allows for the pixels lost at one edge.
  static void ExpectPage(const sim::Image& page, const sim::Image& expected, int slack) {
    const int spareX = expected.Width() - page.Width();
    const int spareY = expected.Height() - page.Height();
    // A page that is larger than expected, or short by more than the slack, also goes to the
    // strict comparison, so the looser one cannot hide a wrong size.
    if (slack == 0 || spareX < 0 || spareX > slack || spareY < 0 || spareY > slack) {
      EXPECT_EQ(sim::Difference(page, expected, kToneTolerance), "");
      return;
    }
    // Which edge lost the pixels is not known here, so the loss is split between both. With a
    // slack of 8 the crop is at most 4 pixels off, little against the sheet's squares of 45.
    const sim::Image middle = expected.Cropped({spareX / 2, spareY / 2, page.Width(), page.Height()});
    EXPECT_GT(sim::Agreement(page, middle, kToneTolerance), 0.9);
  }

  void OpenAt150Dpi(const std::string& imageType = "256-Level Grayscale") {
    OpenWindow();
    Choose(kImageType, imageType);
    // This is the sheet's own resolution, so scanned pixels match sheet pixels one to one.
    Choose(IDC_RESOLUTION, "150 dpi");
  }
};

struct Mix {
  const char* imageType;
  int slack;
  const char* steps;
  sim::Model model = sim::Model::Zel410;
};

class EditMixTest : public PreviewTest, public testing::WithParamInterface<Mix> {};

TEST_P(EditMixTest, ScanDeliversTheMarkedAreaAsShown) {
  // The model has to be in place before the window opens on it.
  UseModel(GetParam().model);
  OpenAt150Dpi(GetParam().imageType);
  Play(GetParam().steps, GetParam().slack);
}

// The slack goes with the depth on most rows: 0 for 8 bits, 2 for 4 bits and 8 for 1 bit. Steps
// before the first P check that edits reach the scan without any preview.
constexpr Mix kMixes[] = {
    {"256-Level Grayscale", 0, "ASPSASUSCS"},
    {"256-Level Grayscale", 0, "PALSLSLSLSMSRSISUS"},
    {"256-Level Grayscale", 0, "MPASRSMSPSASCS"},
    {"256-Level Grayscale", 0, "PRAPSMASLPSIAPRRSMS"},
    {"256-Level Grayscale", 0, "IAPLPSMPARSPSCAS"},
    {"16-Level Grayscale", 2, "PSALSMSIPSRAS"},
    {"Black and White", 8, "PSAMSRSIPSLASCMPAS"},
    {"Black and White", 8, "PIRAPSMAS", sim::Model::Qor630},
    {"256-Level Grayscale", 2, "PMASLPSAS", sim::Model::Zel70},
};
INSTANTIATE_TEST_SUITE_P(Mixes, EditMixTest, testing::ValuesIn(kMixes),
                         [](const auto& mix) { return mix.param.steps; });

TEST_F(PreviewTest, ATurnedAreaIsScannedAtTheChosenResolutionEveryTime) {
  OpenWindow();
  Choose(IDC_RESOLUTION, "300 dpi");
  Preview();
  // These are pixels at 300 dpi, so the area starts 1 inch across and 2 down and measures 2 by 1
  // inches.
  const sim::Area area = {300, 600, 600, 300};
  TypeArea(area);
  const sim::Image expected = sim::Original::FromImage(sheet, kDpi).View(area, 300);
  // Each round clicks once more, so the turns add up, and the second scan shows that the first did
  // not use up the area or the resolution.
  for (const int degrees : {90, 180}) {
    ClickTool(ID_ROTATE_RIGHT);
    const sim::Image page = ScanPage();
    EXPECT_EQ(page.Dpi(), 300);
    EXPECT_EQ(sim::Difference(page, expected.Turned(degrees), kToneTolerance), "");
  }
}

TEST_F(PreviewTest, AScanThreadHandsOverBandsWithoutWaitingForTheWindow) {
  OpenWindow();
  const auto entry = win::Library::Find<UiEntryProc>(GetModuleHandleA("fenwyn.dll"), "UI_Entry");
  const auto handOver = [&](void* bitmap) {
    win::Thread thread;
    thread.Start([&] { entry(UI_SETIMAGE, 0, bitmap); });
    // The test waits here without settling the window, so a hand-over that needed the window to
    // answer would run into the time limit.
    ASSERT_TRUE(win::IsSignalled(thread.Get(), 60'000));
  };

  const win::DibLayout layout = {.width = 320, .height = 100, .bits = 1};
  // VirtualAlloc returns zeroed pages, so lines that have not arrived yet differ from the 0xFF
  // written below.
  win::VirtualBlock memory(VirtualAlloc(nullptr, layout.TotalBytes(), MEM_COMMIT, PAGE_READWRITE));
  layout.WriteHeader(memory.Get());
  for (const uint32_t lines : {25, 50, 100}) {
    std::fill_n(static_cast<uint8_t*>(memory.Get()) + layout.HeaderBytes(), lines * layout.Stride(), 0xFF);
    handOver(memory.Get());
    Settle();
    // A one-pixel picture stretches to a single tone, so the likeness is the share of the pane in
    // that tone: 25 lines of 100 must give 0.25.
    EXPECT_NEAR(PreviewLikeness(sim::Image(1, 1)), lines / 100.0, 0.02);
    EXPECT_NEAR(PaneSize().cx, 3.2 * PaneSize().cy, 3);
  }

  // The window has to let go of the bitmap before the memory is released. The forced repaint would
  // otherwise draw from pages that no longer exist.
  handOver(nullptr);
  memory.Reset();
  InvalidateRect(Control(kPreviewPane), nullptr, FALSE);
  EXPECT_EQ(PreviewLikeness(sim::Image(1, 1)), 0);
}

TEST_F(PreviewTest, APreviewCanBeCancelledInEveryWay) {
  OpenAt150Dpi();
  scanner->SetTiming({.fromAnotherThread = true});
  // The messages are posted, so each call returns at once, and the focus is looked up only when
  // the way is tried, with the preview under way.
  const std::function<void()> ways[] = {
      [&] { PostMessageA(Control(IDCANCEL), BM_CLICK, 0, 0); },
      [&] { PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1); },
      [&] { PostMessageA(GetFocus(), WM_KEYDOWN, VK_RETURN, 1); },
  };
  for (const auto& cancel : ways) {
    // Holding a read stops the preview halfway, so the state of the window can be examined without
    // a race.
    scanner->Inject(sim::Fault::Hold().At(sim::Op::Read).After(12));
    Click(kPreviewButton);
    Await([&] { return scanner->WaitUntilHeld(0); });
    EXPECT_EQ(TextOf(kPreviewButton), "Cancel");
    EXPECT_FALSE(IsEnabled(kScanButton) || IsEnabled(kToolBar));
    RECT field = {};
    GetWindowRect(Control(IDC_AREA_WIDTH), &field);
    // While the preview runs, the shield lies over the fields and catches the mouse.
    EXPECT_EQ(WindowFromPoint({field.left, field.top}), Control(IDC_SHIELD));

    // The window waits for the held request, so it is let go by a message that only that wait can dispatch.
    static sim::ScannerControl* held;
    // A timer callback cannot capture, so it reaches the scanner through this static pointer.
    held = &scanner;
    SetTimer(Frame(), 1, USER_TIMER_MINIMUM, [](HWND window, UINT, UINT_PTR timer, DWORD) CALLBACK {
      // Cancel being disabled shows that the request was taken. Releasing the scanner earlier
      // could let the preview finish instead.
      if (IsWindowEnabled(GetDlgItem(window, IDCANCEL))) return;
      KillTimer(window, timer);
      (*held)->ResumeHeld();
    });
    cancel();
    Await([&] { return IsEnabled(kScanButton); });
    EXPECT_EQ(TextOf(kPreviewButton), "&Preview");
    EXPECT_EQ(GetFocus(), Control(kPreviewButton));
    EXPECT_LT(PreviewLikeness(sheet), kAlike);
  }
  // After three cancelled previews, scanning and previewing must still work exactly.
  Play("SPS", 0);
}

TEST_F(PreviewTest, TheMouseMarksMovesResizesAndClearsTheArea) {
  OpenAt150Dpi();
  Preview();
  // The sheet is 825 pixels wide at 150 dpi, which is 5.5 inches, so positions can be given in
  // inches whatever the pane's size.
  const double inch = PaneSize().cx / 5.5;
  const auto at = [&](double x, double y) { return POINT{std::lround(x * inch), std::lround(y * inch)}; };
  const auto expectFields = [&](std::array<double, 4> inches) {
    for (size_t i = 0; const int field : {IDC_START_X, IDC_START_Y, IDC_AREA_WIDTH, IDC_AREA_HEIGHT}) {
      EXPECT_NEAR(win::ParseDecimal(TextOf(field)) / kDpi, inches[i++], 0.07) << "field " << field;
    }
  };

  Drag(at(3, 4), at(1, 1));
  expectFields({1, 1, 2, 3});
  // The drag starts inside the area and so moves it. Seven inches to the right would leave the
  // page, so it stops at 5.5 - 2 = 3.5.
  Drag(at(2, 2), at(9, 3));
  expectFields({3.5, 2, 2, 3});
  // The bottom edge lies at 5 inches, so this grabs it. Dragged past the top, it stops at the
  // least height of 1 inch.
  Drag(at(4.5, 4.95), at(4.5, 0));
  expectFields({3.5, 2, 2, 1});
  Drag(at(1, 7), at(1.2, 7.2));
  expectFields({1, 7, 1, 1});
  EXPECT_EQ(ScanPage().Width(), 150);
  // A click outside the area without movement clears the mark, and the fields go back to the whole
  // sheet.
  Drag(at(4, 1), at(4, 1));
  expectFields({0, 0, 5.5, 8.5});
}

TEST_F(PreviewTest, ZoomAndMoveShowAPartOfThePreviewOnWhichAnAreaCanBeMarked) {
  OpenAt150Dpi();
  EXPECT_FALSE(IsToolEnabled(ID_ZOOM_TOOL) || IsToolEnabled(ID_ROTATE_LEFT));
  Preview();
  const SIZE whole = PaneSize();
  EXPECT_FALSE(IsToolEnabled(ID_MOVE_TOOL));

  ClickTool(ID_ZOOM_TOOL);
  // A drag that ends where it began is a click. Two of them double the size, so half of each side
  // shows.
  Drag({1, 1}, {1, 1});
  Drag({1, 1}, {1, 1});
  EXPECT_GT(PreviewLikeness(sheet.Cropped({0, 0, 412, 637})), kAlike);

  ClickTool(ID_MOVE_TOOL);
  // Dragging far past the end stops at the lower right corner of the sheet.
  Drag({100, 100}, {-900, -900});
  EXPECT_GT(PreviewLikeness(sheet.Cropped({412, 637, 413, 638})), kAlike);

  ClickTool(ID_CROP_TOOL);
  Drag({0, 0}, {900, 900});
  const sim::Image page = ScanPage();
  // The area must reach the sheet's corner, so the expected part is measured back from there and a
  // pixel of rounding in its size does no harm.
  EXPECT_GT(sim::Agreement(page, sheet.Cropped({825 - page.Width(), 1275 - page.Height(), page.Width(), page.Height()}),
                           kToneTolerance),
            0.999);
  EXPECT_NEAR(page.Width(), 412, 1);

  ClickTool(ID_ZOOM_TOOL);
  // Two clicks zoomed in, so the third step out has to change nothing.
  for (int i = 0; i < 3; ++i) SendMessageA(Control(kPreviewPane), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(9, 9));
  EXPECT_EQ(PaneSize().cx, whole.cx);
  Preview();
  EXPECT_TRUE(IsToolChecked(ID_CROP_TOOL) && !IsToolChecked(ID_ZOOM_TOOL));
}

TEST_F(PreviewTest, ZoomedInASmallAreaIsWidenedIntoThePartOfTheImageThatDoesNotShow) {
  OpenAt150Dpi();
  Preview();
  ClickTool(ID_ZOOM_TOOL);
  Drag({1, 1}, {1, 1});
  ClickTool(ID_CROP_TOOL);
  const SIZE pane = PaneSize();
  Drag({pane.cx - 30, 100}, {pane.cx - 10, 120});
  // The zoomed sheet is 1.5 panes wide. In a pane of 300 the drag begins at 270 * 825 / 450 = 495,
  // and 150 more reach 645, past the 550 that show.
  const double began = (pane.cx - 30) * sheet.Width() / (1.5 * pane.cx);
  EXPECT_NEAR(win::ParseDecimal(TextOf(IDC_START_X)), began, 2);
  EXPECT_EQ(win::ParseDecimal(TextOf(IDC_AREA_WIDTH)), 150);
}

TEST_F(PreviewTest, TheCursorTakesTheShapeOfANewAreaWithoutWaitingForTheMouse) {
  OpenAt150Dpi();
  Preview();
  const HWND pane = Control(kPreviewPane);
  const SIZE size = PaneSize();
  POINT middle = {size.cx / 2, size.cy / 2};
  ClientToScreen(pane, &middle);
  SetCursorPos(middle.x, middle.y);
  const auto shown = [] {
    CURSORINFO info = {};
    info.cbSize = sizeof info;
    return GetCursorInfo(&info) ? info.hCursor : nullptr;
  };
  Await([&] { return shown() == LoadCursor(nullptr, IDC_CROSS); });
  // The new area covers the middle, where the pointer already rests, so the cursor has to change
  // without a move.
  Drag({10, 10}, {size.cx - 10, size.cy - 10});
  Await([&] { return shown() == LoadCursor(nullptr, IDC_SIZEALL); });
  ParkPointer();
}

// With the scroll bars up, the pane is no longer of the preview's shape.
TEST_F(PreviewTest, TheVerticalRulerCountsAlongTheHeightOfTheZoomedPreview) {
  OpenAt150Dpi();
  Preview();
  ClickTool(ID_RULERS);
  ClickTool(ID_ZOOM_TOOL);
  Drag({1, 1}, {1, 1});
  const double hundredPixels = 100 * 1.5 * PaneSize().cy / sheet.Height();
  // If both directions had nearly the same scale, the test could not tell which one the ruler
  // uses.
  ASSERT_GT(std::abs(hundredPixels - 100 * 1.5 * PaneSize().cx / sheet.Width()), 0.5);

  const sim::Image ruler = PictureOf(Control(IDC_VRULER));
  std::vector<int> ticks;
  // The search starts below the tick at zero, so the first one found stands for 100 pixels.
  for (int y = 5; y < ruler.Height(); ++y) {
    if (ruler.At(0, y) < sim::kWhite / 2) ticks.push_back(y);
  }
  ASSERT_GE(ticks.size(), 3u);
  for (size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_EQ(ticks[i], static_cast<int>((i + 1) * hundredPixels)) << "tick " << i;
  }
}

TEST_F(PreviewTest, ClosingTheWindowLeavesNothingOfThePreviewBehind) {
  OpenWindow();
  Choose(IDC_RESOLUTION, "200 dpi");
  TypeArea({200, 200, 400, 600});
  Preview();
  ClickTool(ID_ROTATE_LEFT);
  ClickTool(ID_MIRROR);
  ScanPage();
  CloseWindow();

  // The resolution chosen in the window stays negotiated after closing, whereas the area, turn and
  // mirroring must be gone from the scan below.
  EXPECT_EQ(twain->Current(ICAP_XRESOLUTION), 200);
  EXPECT_EQ(twain->Current(ICAP_YRESOLUTION), 200);
  twain->SetResolution(kDpi);
  ExpectPage(ImageOf(twain->Scan().front()), sheet, 0);
  twain.reset();
  // What the application sets after the window has closed must not be saved as the user's
  // resolution.
  EXPECT_NE(TestKey::Device().Number("Resolution"), kDpi);
}

}  // namespace
