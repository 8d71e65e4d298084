// The window as a guest of its host: placement, toolbar, keys, and being closed at any moment.
#include <array>

#include "preview_fixture.h"
#include "tarrock/iop_manager.h"
#include "tarrock/ui_entry.h"

namespace {

// By trying the numbers of handles, because Wine keeps no count.
std::pair<int, int> CountWindowsAndDrawingObjects() {
  std::pair<int, int> counts;
  for (uintptr_t number = 2; number < 2048; ++number) {
    // A number that names no window leaves this at 0, which is never the current process, so it is
    // not counted.
    DWORD process = 0;
    GetWindowThreadProcessId(reinterpret_cast<HWND>(number * 2), &process);
    counts.first += process == GetCurrentProcessId();
    counts.second += GetObjectType(reinterpret_cast<HGDIOBJ>(number)) != 0;
  }
  return counts;
}

class FrameTest : public PreviewFixture {
 protected:
  // Gives left, top, width and height, not the right and bottom edges that GetWindowRect reports.
  std::array<LONG, 4> Placement() const {
    RECT rect = {};
    GetWindowRect(Frame(), &rect);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  }

  // SendMessageA returns only when the box has been closed, so callers run this inside
  // InModalDialog.
  void OpenAboutBox() { SendMessageA(Frame(), WM_SYSCOMMAND, ID_SYSTEM_ABOUT, 0); }

  void ExpectAFreshWindowToScan() {
    OpenWindow();
    Choose(IDC_RESOLUTION, "150 dpi");
    EXPECT_EQ(sim::Difference(ScanPage(), sheet, kToneTolerance), "");
    CloseWindow();
    // Waits for the window library to be unloaded, so that the next opening starts from a fresh
    // copy and not from leftover state.
    Await([] { return !GetModuleHandleA("fenwyn.dll"); });
  }
};

TEST_F(FrameTest, TheEntryPointRefusesWhatMakesNoSense) {
  const auto library = win::Library::LoadFrom(InstalledFile("fenwyn.dll"));
  const auto entry = library.Find<UiEntryProc>("UI_Entry");
  ASSERT_TRUE(entry);
  // Starts as a real window, so that the null below proves the call wrote it.
  HWND window = GetDesktopWindow();
  EXPECT_EQ(entry(UI_NOP - 1, 0, nullptr), UI_NOTHANDLED);
  EXPECT_EQ(entry(UI_ATTACH, 0, nullptr), UI_BADPOINTER);
  EXPECT_EQ(entry(UI_GETHWND, 0, nullptr), UI_BADPOINTER);
  EXPECT_EQ(entry(UI_GETHWND, 0, &window), UI_OK);
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(entry(UI_SETIMAGE, 0, nullptr), UI_OK);
  EXPECT_EQ(entry(UI_BUSY, 1, nullptr), UI_OK);
  // Setting an image or the busy state without a window is harmless, but there is nothing to
  // close.
  EXPECT_EQ(entry(UI_CLOSE, 0, nullptr), UI_FAILED);
}

// What a window that could not be made leaves behind: nothing that a close or the next window could trip over. A
// handle that names no window makes the frame fail as any other failure to make it would.
TEST_F(FrameTest, AWindowThatCouldNotBeMadeLeavesNothingBehind) {
  Iop_Manager manager;
  char error[kIopErrorTextSize] = {};
  ASSERT_EQ(manager.OpenIopManager("Lumetra", error), 0) << error;
  // Covers the early returns of the assertions below. The library is declared later and so is
  // released first, while the manager is still open.
  const win::OnExit close([&] { manager.CloseIopManager(); });
  const auto library = win::Library::LoadFrom(InstalledFile("fenwyn.dll"));
  const auto entry = library.Find<UiEntryProc>("UI_Entry");
  ASSERT_TRUE(entry);
  const auto noWindow = reinterpret_cast<HWND>(0xDEAD0);
  ASSERT_FALSE(IsWindow(noWindow));

  ASSERT_EQ(entry(UI_ATTACH, 0, &manager), UI_OK);
  EXPECT_EQ(entry(UI_CREATE, 0, noWindow), UI_FAILED);
  HWND window = GetDesktopWindow();
  EXPECT_EQ(entry(UI_GETHWND, 0, &window), UI_OK);
  EXPECT_EQ(window, nullptr);
  // The failed creation counts as no window at all, so closing fails, and the manager is attached
  // again before the next attempt.
  EXPECT_EQ(entry(UI_CLOSE, 0, nullptr), UI_FAILED);

  // A callback left registered would be refused with a message box.
  ASSERT_EQ(entry(UI_ATTACH, 0, &manager), UI_OK);
  EXPECT_EQ(entry(UI_CREATE, 0, nullptr), UI_OK);
  EXPECT_EQ(entry(UI_GETHWND, 0, &window), UI_OK);
  EXPECT_EQ(window, Frame());
  EXPECT_EQ(entry(UI_CLOSE, 0, nullptr), UI_OK);
  EXPECT_EQ(Frame(), nullptr);
}

TEST_F(FrameTest, PlacementAndRulersAreRememberedWithinReason) {
  // A left edge at the full screen width would put the window out of sight. The whole stored
  // placement is then dropped, including the valid 50, in favour of the default 0, 0, 640, 480.
  Settings().Set("X", GetSystemMetrics(SM_CXSCREEN));
  Settings().Set("Y", 50);
  Settings().Set("W", 300);
  OpenWindow();
  EXPECT_EQ(Placement(), (std::array<LONG, 4>{0, 0, 640, 480}));
  EXPECT_FALSE(IsWindowVisible(Control(IDC_HRULER)));

  MoveWindow(Frame(), 40, 30, 800, 600, TRUE);
  ClickTool(ID_RULERS);
  // Closing while maximized must store the normal placement, so the window comes back at 40, 30
  // with 800 by 600 and not at screen size.
  ShowWindow(Frame(), SW_MAXIMIZE);
  CloseWindow();
  OpenWindow();
  EXPECT_EQ(Placement(), (std::array<LONG, 4>{40, 30, 800, 600}));
  EXPECT_TRUE(IsToolChecked(ID_RULERS) && IsWindowVisible(Control(IDC_HRULER)) && IsWindowVisible(Control(IDC_VRULER)));
}

TEST_F(FrameTest, AUserWhoMayNotWriteTheSettingsStillReadsThemAndIsToldOnce) {
  Settings().Set("X", 25);
  Settings().MakeReadOnly();
  OpenWindow();
  EXPECT_EQ(Placement()[0], 25);
  // Every move changes the placement to be stored, and closing follows, yet the refused writes may
  // produce only one message.
  for (int step = 1; step <= 3; ++step) MoveWindow(Frame(), step, step, 700 + step, 600, TRUE);
  CloseWindow();
  EXPECT_EQ(boxes.Take().size(), 1u);
}

TEST_F(FrameTest, TheToolbarFloatsHidesAndDocksOnAnotherSide) {
  OpenWindow();
  const HWND bar = Control(kToolBar);
  // A double click beside the buttons makes the docked bar float. Its root window is then the
  // palette and no longer the frame.
  SendMessageA(GetParent(bar), WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
  const HWND palette = GetAncestor(bar, GA_ROOT);
  EXPECT_EQ(win::WindowText(palette), "Qor Lumetra Toolbar");

  const auto canShowToolbar = [&] {
    const HMENU menu = GetSystemMenu(Frame(), FALSE);
    // The menu item is enabled or grayed in answer to this message, so its state is stale until
    // the message has been sent.
    SendMessageA(Frame(), WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    return !(GetMenuState(menu, ID_SYSTEM_SHOW_TOOLBAR, MF_BYCOMMAND) & MF_GRAYED);
  };
  // Closing the palette only hides the bar: the same handle becomes visible again through the
  // system menu.
  SendMessageA(palette, WM_CLOSE, 0, 0);
  EXPECT_TRUE(canShowToolbar() && !IsWindowVisible(bar));
  SendMessageA(Frame(), WM_SYSCOMMAND, ID_SYSTEM_SHOW_TOOLBAR, 0);
  EXPECT_TRUE(!canShowToolbar() && IsWindowVisible(bar));

  POINT leftSide = {5, 200};
  // The button message takes coordinates relative to the palette, so the target point near the
  // frame's left edge is converted first.
  MapWindowPoints(Frame(), palette, &leftSide, 1);
  SendMessageA(palette, WM_NCLBUTTONDOWN, HTCAPTION, 0);
  SendMessageA(palette, WM_LBUTTONUP, 0, MAKELPARAM(leftSide.x, leftSide.y));
  RECT shape = {};
  GetClientRect(bar, &shape);
  EXPECT_EQ(GetAncestor(bar, GA_ROOT), Frame());
  // Docked at the side, the bar must stand upright, and its buttons must still reach the frame.
  EXPECT_GT(shape.bottom, shape.right);
  ClickTool(ID_RULERS);
  EXPECT_TRUE(IsWindowVisible(Control(IDC_HRULER)));
}

TEST_F(FrameTest, TheKeyboardReachesEverythingAndScanTakesTheFieldBeingTyped) {
  OpenWindow();
  Choose(IDC_RESOLUTION, "150 dpi");
  PressKey(VK_TAB, VK_CONTROL);
  EXPECT_EQ(GetFocus(), Control(kPreviewButton));
  PressKey('W', VK_MENU);
  EXPECT_EQ(GetFocus(), Control(IDC_AREA_WIDTH));

  Type(IDC_AREA_WIDTH, "300", 0);
  // The shortcut starts the scan while the width is still being typed, so the scan itself has to
  // take over the 300.
  PressKey('S', VK_MENU);
  ASSERT_EQ(twain->WaitForRequest(), MSG_XFERREADY);
  EXPECT_EQ(twain->TransferPage().info.ImageWidth, 300);
}

TEST_F(FrameTest, CropIsOffForTwoSidedFeedingAndIdlingLeavesTheScannerAlone) {
  OpenWindow();
  Click(kUseFeeder);
  Click(IDC_TWO_SIDED);
  EXPECT_FALSE(IsToolEnabled(ID_CROP_TOOL) || IsEnabled(kPreviewButton));
  // Cleared here so that the log holds only what the drag and the shortcut cause, which must be
  // nothing.
  scanner->ClearLog();
  const std::string width = TextOf(IDC_AREA_WIDTH);
  Drag({10, 10}, {100, 100});
  PressKey('P', VK_MENU);
  EXPECT_EQ(TextOf(IDC_AREA_WIDTH), width);
  EXPECT_EQ(scanner->Log().size(), 0u);

  // The same drag works once the feeder is off, which shows that it was refused before and had not
  // simply missed the page.
  Click(kUseFeeder);
  Drag({10, 10}, {100, 100});
  EXPECT_NE(TextOf(IDC_AREA_WIDTH), width);
}

TEST_F(FrameTest, AFailedPreviewIsReportedAndEndsTheSessionCleanly) {
  OpenWindow();
  scanner->Inject(sim::Fault::DeviceError().At(sim::Op::Read));
  Preview();
  // After the failure the source asks its host to close it, and disabling is the host's answer.
  EXPECT_EQ(twain->WaitForRequest(), MSG_CLOSEDSREQ);
  EXPECT_EQ(boxes.Take().size(), 1u);
  EXPECT_EQ(twain->Disable(), kSuccess);
  // The fault has to go before the new window is tried, or its scan could fail for the old reason.
  scanner->Repair();
  ExpectAFreshWindowToScan();
}

TEST_F(FrameTest, AScanThatCannotStartLeavesTheWindowReadyForTheNext) {
  OpenWindow();
  Choose(IDC_RESOLUTION, "150 dpi");
  Click(kUseFeeder);
  Click(kScanButton);
  ASSERT_EQ(boxes.Take().size(), 1u);
  Settle();
  EXPECT_TRUE(IsEnabled(kScanButton));
  // Preview stays off because the feeder is still selected, not because the failed scan left it
  // disabled. It returns as soon as the feeder is switched off.
  EXPECT_FALSE(IsEnabled(kPreviewButton));
  EXPECT_EQ(TextOf(kPreviewButton), "&Preview");

  Click(kUseFeeder);
  EXPECT_TRUE(IsEnabled(kPreviewButton));
  const sim::Area square = {0, 0, sheet.Width(), sheet.Width()};
  EXPECT_EQ(sim::Difference(ScanPage().Cropped(square), sheet.Cropped(square), kToneTolerance), "");
}

TEST_F(FrameTest, AnImageTooLargeForTheScannerIsRefusedBeforeTheScan) {
  // This is 2 MiB. A page at 600 dpi has sixteen times the pixels of one at 150 dpi, which is why
  // only the second scan fits.
  scanner->SetMemory(2 << 20);
  OpenWindow();
  Choose(IDC_RESOLUTION, "600 dpi");
  Click(kScanButton);
  const std::vector<ShownBox> shown = boxes.Take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].Says("requires more than the memory available"));
  // The size is checked in advance, so the scanner must not have received a scan command.
  EXPECT_EQ(scanner.Count(sim::Op::Scan), 0);
  Choose(IDC_RESOLUTION, "150 dpi");
  EXPECT_EQ(ScanPage().Width(), sheet.Width());
}

TEST_F(FrameTest, AScanThatTheApplicationDeclinesLeavesTheWindowUsable) {
  OpenWindow();
  Choose(IDC_RESOLUTION, "150 dpi");
  // In TWAIN, MSG_RESET discards all pending transfers and MSG_ENDXFER ends the current one.
  // Either way nothing is pending, and the window must recover.
  for (const TW_UINT16 refusal : {MSG_RESET, MSG_ENDXFER}) {
    Click(kScanButton);
    ASSERT_EQ(twain->WaitForRequest(), MSG_XFERREADY);
    EXPECT_EQ(twain->Pending(refusal), 0);
    // The window recovers some time after the refusal, so the next click has to wait for it.
    Await([&] { return IsEnabled(kPreviewButton); });
  }
  EXPECT_EQ(sim::Difference(ScanPage(), sheet, kToneTolerance), "");
}

TEST_F(FrameTest, TheWindowCanBeClosedOrDisabledInTheMiddleOfAPreview) {
  for (const bool byUser : {true, false}) {
    // Slow delivery from another thread keeps the preview running long enough to be interrupted.
    scanner->SetTiming({.fromAnotherThread = true, .bytesPerSecond = 500'000});
    OpenWindow();
    scanner->ClearLog();
    Click(kPreviewButton);
    // The log was cleared after opening, so a read here belongs to the preview and shows that data
    // is already flowing.
    Await([&] { return scanner.Count(sim::Op::Read) > 0; });
    if (byUser) {
      CloseWindow();
    } else {
      EXPECT_EQ(twain->Disable(), kSuccess);
    }
    // Full speed is restored before the check that a new window can scan.
    scanner->SetTiming({});
    ExpectAFreshWindowToScan();
  }
}

TEST_F(FrameTest, TheHostCanDisableOrCloseTheSourceUnderAModalDialog) {
  // Each one runs while a dialog of the window is open: disabling alone, closing and reopening the
  // source, and enabling it again in between. Each ends with the source open but disabled, ready
  // for the next opening.
  const std::function<void()> intrusions[] = {
      [&] { EXPECT_EQ(twain->Disable(), kSuccess); },
      [&] {
        EXPECT_TRUE(twain->Disable() == kSuccess && twain->CloseSource() == kSuccess &&
                    twain->OpenSource() == kSuccess);
      },
      [&] {
        EXPECT_TRUE(twain->Disable() == kSuccess && twain->Enable(true) == kSuccess && twain->Disable() == kSuccess);
      },
  };
  for (const auto& intrusion : intrusions) {
    OpenWindow();
    InModalDialog([&] { OpenAboutBox(); }, intrusion);
    // The frame must be gone once the dialog's call has returned, whatever the host did meanwhile.
    EXPECT_EQ(Frame(), nullptr);
    ExpectAFreshWindowToScan();
  }

  // This dialog's caller goes on to use the page and the manager.
  OpenWindow();
  Click(kUseFeeder);
  // The intrusion closes and reopens the source, so the click handler returns to a window that has
  // been destroyed in the meantime.
  InModalDialog([&] { Click(IDC_FEEDER_SETTINGS); }, intrusions[1]);
  OpenWindow();
  Click(kUseFeeder);
  Choose(IDC_PAPER_SIZE, "StatementR");
  CloseWindow();
  ExpectAFreshWindowToScan();
}

// A key reaches the window inside MSG_PROCESSEVENT, so here every library of the source is on the stack.
TEST_F(FrameTest, TheHostCanCloseTheSourceUnderADialogOpenedByKeyboard) {
  OpenWindow();
  Click(kUseFeeder);
  InModalDialog([&] { PressKey('F', VK_MENU); },
                [&] { EXPECT_TRUE(twain->Disable() == kSuccess && twain->CloseSource() == kSuccess); });
  // Our source manager waits with freeing a source until the outer call is back, but others do not.
  EXPECT_NE(GetModuleHandleA("hollin.ds"), nullptr);
  // The intrusion closed the source without reopening it, so that has to happen before a window
  // can be opened.
  ASSERT_EQ(twain->OpenSource(), kSuccess);
  OpenWindow();
  EXPECT_NE(Frame(), nullptr);
}

TEST_F(FrameTest, TwentyOpeningsLeaveNoWindowClassOrDrawingObjectBehind) {
  std::pair<int, int> afterWarmUp;
  for (int opening = 0; opening < 20; ++opening) {
    OpenWindow();
    // Taken while the library is loaded, because its classes are looked up by this handle after it
    // has gone.
    const HMODULE library = GetModuleHandleA("fenwyn.dll");
    // Openings 0 and 10 also run a preview and the About box, so what those create is checked for
    // leftovers too.
    if (opening % 10 == 0) {
      Preview();
      InModalDialog([&] { OpenAboutBox(); }, [&] { SendMessageA(Control(IDOK), BM_CLICK, 0, 0); });
    }
    CloseWindow();
    // The count is taken after the second opening, so that objects made once and kept for the
    // process do not look like leaks.
    if (opening == 1) afterWarmUp = CountWindowsAndDrawingObjects();
    ASSERT_EQ(GetModuleHandleA("fenwyn.dll"), nullptr);
    // Windows does not unregister a library's window classes when it is unloaded, so the library
    // has to do it itself.
    for (const char* name : {"Lumetra", "LumetraPane", "LumetraShield", "LumetraToolHost"}) {
      WNDCLASSA description;
      ASSERT_FALSE(GetClassInfoA(library, name, &description)) << name;
    }
  }
  // Eighteen further openings, one of them with a preview and a dialog, must not change either
  // count.
  EXPECT_EQ(CountWindowsAndDrawingObjects(), afterWarmUp);
  ExpectAFreshWindowToScan();
}

}  // namespace
