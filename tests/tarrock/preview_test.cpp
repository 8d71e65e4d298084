// The preview, its edits, and the promise that a scan delivers what was marked on it.
#include <algorithm>

#include "manager_fixture.h"
#include "support/import_patch.h"

namespace {

// No side is a whole number of bytes, or of bands.
constexpr sim::Area kArea{40, 52, 307, 283};
// Counted from the corner of the shown preview, not of the sheet. It has to fit the first preview
// both upright (307 by 283) and turned (283 by 307).
constexpr sim::Area kSecondPreview{24, 9, 232, 216};
// Ends at column 195 and row 190, so it fits the second preview too, whether that is 232 by 216 or
// turned to 216 by 232.
constexpr sim::Area kMarked{11, 30, 184, 160};

// The neutral tone curve ends one short of white.
constexpr int kToneTolerance = 1;

// Repeats pixels without blending: with xTimes 2, columns 0 and 1 both come from source column 0.
sim::Image Stretched(const sim::Image& image, int xTimes, int yTimes) {
  sim::Image result(image.Width() * xTimes, image.Height() * yTimes);
  for (int y = 0; y < result.Height(); ++y) {
    for (int x = 0; x < result.Width(); ++x) result.Row(y)[x] = image.At(x / xTimes, y / yTimes);
  }
  return result;
}

class Previewing : public ManagerFixture {
 protected:
  Previewing() {
    scanner->PlaceOnFlatbed(original);
    Enable();
    manager.EnableTone(1);
    Mark(kArea);
  }

  void Toggle(long cap) { Set(cap, !Get(cap)); }
  // Orientations count quarter turns to the left, so a right turn adds 3: from 1 it gives (1 + 3)
  // % 4 = 0.
  void Turn(int quartersLeft) { Set(ICAP_ORIENTATION, (Get(ICAP_ORIENTATION) + quartersLeft) % 4); }

  // Mirror, Flip, Invert, turn Left or Right, Preview again, or Crop and preview. Gives what must then be shown.
  sim::Image Edit(char edit, const sim::Image& shown) {
    // In each case the comma operator first changes the manager's setting, then computes the
    // expected picture from the former one without the manager's help.
    switch (edit) {
      case 'M':
        return Toggle(XCAP_MIRROR), shown.Mirrored();
      case 'F':
        // A mirror followed by a half turn is a mirror across the other axis.
        return Toggle(XCAP_FLIP), shown.Mirrored().Turned(180);
      case 'I':
        return Toggle(XCAP_INVERT), shown.Inverted();
      case 'L':
        return Turn(1), shown.Turned(270);
      case 'R':
        return Turn(3), shown.Turned(90);
      case 'C':
        return Mark(kSecondPreview), Preview(), shown.Cropped(kSecondPreview);
      default:
        return Preview(), shown;
    }
  }

  const sim::Original original = sim::Original::Pattern(1, sim::kLetter, kDpi);
};

// The width of 307 pixels is rounded down to whole bytes: 304 pixels are 38 bytes at 1 bit, 306
// are 153 bytes at 4 bits.
struct Depth {
  ImageType type;
  int bits;
  int width;  // of kArea, in whole bytes
};

class EditedPreview : public Previewing, public testing::WithParamInterface<Depth> {};

// Carries an expected picture through every edit of a script and compares it with the window on
// the way. At the end a real scan of a part must match the same part of that picture.
TEST_P(EditedPreview, ScanDeliversTheMarkedAreaAsShown) {
  const Depth depth = GetParam();
  Set(XCAP_IMAGETYPE, depth.type);
  Set(ICAP_AUTOBRIGHT, 0);

  // What comes before the first P is set without a preview. Every orientation is both edited into and scanned in.
  for (const std::string script :
       {"P", "MP", "IPM", "PLP", "PRC", "PLLCI", "PMLC", "MPRIP", "PFPL", "PLMCRF", "MPCMR"}) {
    SCOPED_TRACE(script);
    // The expectation starts again from the sheet, so nothing of the former script may carry over;
    // the resolution is set back because the scans below leave it at 300 by 150.
    manager.ResetPreviewFrame();
    SetResolution(kDpi, kDpi);
    Mark(kArea);
    sim::Image expected = original.View({kArea.left, kArea.top, depth.width, kArea.height}, kDpi).Reduced(depth.bits);
    if (depth.bits == 1) {
      expected = Preview();  // the threshold is the device's business
      // That preview only supplied the expected picture; the script itself has to begin without
      // one.
      manager.ResetPreviewFrame();
      Mark(kArea);
    }
    for (const char edit : script) {
      expected = Edit(edit, expected);
      // P and C scan anew by themselves, while the other edits change a setting that shows only
      // after a refresh.
      if (edit != 'P' && edit != 'C') {
        ASSERT_EQ(manager.RefreshPreview(), 0);
      }
      // Edits before the first P have no picture to compare, such as the M in "MP".
      if (bitmap) {
        ASSERT_EQ(sim::Difference(Shown(), expected, kToneTolerance), "") << "after " << edit;
      }
    }

    // A grey level that lies between two of 4 bits may fall either way through the neutral curve.
    const int tolerance = depth.bits == 4 ? 17 + kToneTolerance : kToneTolerance;
    // The pattern is drawn at kDpi, so at 300 by 150 dpi each pixel comes twice across and the 184
    // by 160 area gives 368 by 160.
    for (const auto& [x, y] : {std::pair{1, 1}, {2, 1}}) {
      SetResolution(x * kDpi, y * kDpi);
      Mark(kMarked);
      ASSERT_EQ(sim::Difference(Scan(), Stretched(expected.Cropped(kMarked), x, y), tolerance), "") << "x" << x;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, EditedPreview,
                         testing::Values(Depth{IMAGETYPE_BW, 1, 304}, Depth{IMAGETYPE_GRAY4, 4, 306},
                                         Depth{IMAGETYPE_GRAY8, 8, 307}),
                         [](const auto& test) { return std::to_string(test.param.bits) + "Bits"; });

// Previews of many bands, which a turn places as strips from either side.
TEST_F(Previewing, EnhancedTextGrowsBandByBandInEveryOrientation) {
  scanner->PlaceOnFlatbed(sim::Original::Blocks(1, sim::kLetter, kDpi));
  Set(XCAP_IMAGETYPE, IMAGETYPE_BW);
  Set(XCAP_TEXTENHANCE, 1);
  int bands = 0;
  onImage = [&] { ++bands; };
  sim::Image expected = Preview();
  EXPECT_EQ(bands, 5);
  // With the start, these edits pass all four orientations plain and then all four mirrored, and
  // invert last.
  for (const char edit : std::string("LLLMLLLI")) {
    expected = Edit(edit, expected);
    manager.RefreshPreview();
    // The edited picture must equal one scanned anew and built from bands in that orientation.
    EXPECT_EQ(sim::Difference(Preview(), expected), "") << edit;
  }
  EXPECT_GT(sim::Agreement(Scan(), expected), 0.98);
}

TEST_F(Previewing, FrameAndPaperTurnWithThePicture) {
  const sim::Image marked = Preview().Cropped(kMarked);
  Mark(kMarked);
  Turn(1);
  EXPECT_EQ(manager.RefreshPreview(), 0);
  // After a quarter turn the paper is as wide as the area was high: 283 pixels, about 47.9 mm.
  EXPECT_NEAR(Get<IopPaperSize>(XCAP_IOPPAPERSIZE).width, PixelsToMm(kArea.height, kDpi), 1e-6);
  EXPECT_EQ(sim::Difference(Scan(), marked.Turned(270), kToneTolerance), "");

  const sim::Image shown = Shown();
  // A half turn in one step is refused, and the window keeps its picture.
  Turn(2);
  EXPECT_EQ(manager.RefreshPreview(), IOP_CAP_NOTSUPPORTED);
  EXPECT_EQ(Shown(), shown);
}

// A driver of another maker may answer a frame with a code of its own, which the manager passes on as it is.
constexpr int kForeignRefusal = 7;
constexpr char kSetCapability[] = "_ZN16ScannerInterface13SetCapabilityEmm";
using SetCapabilityCall = int __attribute__((thiscall)) (ScannerInterface*, unsigned long, unsigned long);

// Looks in the driver's own exports, which the patched import of tarrock.dll does not touch, so it
// still finds the real function while the patch is in place.
SetCapabilityCall* InterfaceSetCapability() {
  return win::Library::Find<SetCapabilityCall>(GetModuleHandleA("brannock.dll"), kSetCapability);
}

// Replaces a member function, so it needs the same calling convention and takes the object as its
// first argument.
int __attribute__((thiscall)) RefuseFrames(ScannerInterface* scanner, unsigned long id, unsigned long value) {
  return id == ICAP_FRAMES ? kForeignRefusal : InterfaceSetCapability()(scanner, id, value);
}

TEST_F(Previewing, AFrameThatTheDriverRefusesFailsTheTurn) {
  Preview();
  PatchImport("tarrock.dll", kSetCapability, &RefuseFrames);
  // Later tests use the same loaded library, so the import is restored however this test ends.
  const win::OnExit unpatch([] { PatchImport("tarrock.dll", kSetCapability, InterfaceSetCapability()); });
  Turn(1);
  EXPECT_EQ(manager.RefreshPreview(), kForeignRefusal);
  // The paper size is reported as turned although the frame was refused.
  EXPECT_NEAR(Get<IopPaperSize>(XCAP_IOPPAPERSIZE).width, PixelsToMm(kArea.height, kDpi), 1e-6);
}

TEST_F(Previewing, ToneShowsAtOnceAndScansTheSameButLeavesTheHistogram) {
  Mark({40, 52, 200, 160});
  const sim::Image plain = Preview();
  manager.EnableRefresh(0);
  Set(ICAP_BRIGHTNESS, 70);
  EXPECT_EQ(Shown(), plain);
  manager.EnableRefresh(1);
  Set(ICAP_GAMMA, 56);
  Toggle(XCAP_INVERT);
  manager.RefreshPreview();
  const auto curve = Get<IopLut>(XCAP_TONECURVE_MASTER);
  // A nearly neutral curve would let the comparison below pass without proving anything.
  EXPECT_GT(std::abs(curve[128] - 128), 20);
  // Tone comes first and inversion second; the other order would give different levels.
  EXPECT_EQ(sim::Difference(Shown(), plain.Mapped([&](uint8_t level) { return curve[level]; }).Inverted()), "");
  EXPECT_EQ(sim::Difference(Scan(), Shown()), "");

  std::array<unsigned long, 256> grey, other, expected{};
  unsigned long maximum = 0;
  EXPECT_EQ(manager.GetHistogram(grey.data(), other.data(), other.data(), other.data(), &maximum), 1);
  // Counted from the picture before tone and inversion, which must not alter the histogram.
  for (const uint8_t level : plain.Pixels()) ++expected[level];
  EXPECT_EQ(grey, expected);
  EXPECT_EQ(maximum, std::ranges::max(expected));

  Set(XCAP_IMAGETYPE, IMAGETYPE_BW);
  Preview();
  EXPECT_EQ(manager.GetHistogram(grey.data(), other.data(), other.data(), other.data(), &maximum), 0);
}

TEST_F(Previewing, CancelBeforeTheFirstBandShowsNothingAndHoldsNothing) {
  // Cancels from within the scan command itself, before any band can arrive.
  scanner->Observe([&](const sim::Command& command) {
    if (command.op == sim::Op::Scan) manager.CancelPage();
  });
  Preview();
  scanner->Observe(nullptr);
  EXPECT_EQ(notices.Take(), std::vector<Notice>{{IOPN_PREVIEWCANCELED}});
  manager.RefreshPreview();
  EXPECT_EQ(bitmap, nullptr);
  EXPECT_FALSE(scanner->IsReserved());

  Toggle(XCAP_MIRROR);
  // A cancel with nothing running must not spoil the next preview.
  manager.Cancel();
  EXPECT_EQ(sim::Difference(Preview(), original.View(kArea, kDpi).Mirrored()), "");
}

TEST_F(Previewing, DisableAndCloseEndARunningPreviewFirst) {
  // The thread goes on only when the waiting side dispatches the window's messages.
  onImage = [&] { SendMessageA(window.Get(), WM_NULL, 0, 0); };
  for (const bool closes : {false, true}) {
    Mark({0, 0, 1200, 1500});
    const int before = busyEnds;
    ASSERT_EQ(manager.Preview(), 0);
    closes ? manager.CloseIopManager() : void(manager.DisableIop());
    // Checked without waiting: the preview must have ended by the time the call returns.
    EXPECT_EQ(busyEnds, before + 1);
    EXPECT_EQ(uiMessages.Take().back(), UI_CLOSE);
    EXPECT_EQ(notices.Take(), std::vector<Notice>{{IOPN_PREVIEWCANCELED}});
    EXPECT_FALSE(scanner->IsReserved());
    // Disabling leaves the manager open, so enabling it again is enough for the round that closes
    // it.
    if (!closes) {
      ASSERT_EQ(manager.EnableIop(nullptr, TRUE), 0);
    }
  }
}

TEST_F(Previewing, DeviceFailureIsShownOnceAndFreesTheWindow) {
  scanner->Inject(sim::Fault::DeviceError().At(sim::Op::Scan));
  // The start still succeeds; the failure comes later and leaves no picture.
  EXPECT_EQ(Preview().Width(), 0);
  EXPECT_EQ(boxes.Take().size(), 1u);
  scanner->Repair();
  EXPECT_EQ(sim::Difference(Preview(), original.View(kArea, kDpi)), "");
}

}  // namespace
