// Transfers that are refused, tried again or broken off.
#include <filesystem>

#include "support/wait.h"
#include "system_fixture.h"
#include "win/file.h"

namespace {

using Transfer = SystemTest;

// Drives single transfers by hand and checks what a refusal, a failure or a cancel does to the
// page that is waiting. Most tests open the source, use Start to reach the point where a page
// waits, provoke the trouble, and then fetch a page to show that the session still works.
// StripSizes gives the smallest, largest and preferred strip in that order, and other tests pick
// the largest by index and the preferred one from the end.
std::vector<uint32_t> StripSizes(TwainClient& twain) {
  TW_SETUPMEMXFER setup{};
  EXPECT_EQ(twain.Call(DG_CONTROL, DAT_SETUPMEMXFER, MSG_GET, &setup), kSuccess);
  return {setup.MinBufSize, setup.MaxBufSize, setup.Preferred};
}

TEST_F(Transfer, StripSizesFollowThePageOnlyWhileThereIsOne) {
  OpenFlatbed();
  const std::vector<uint32_t> withoutPage{4096, 32768, 32768};
  EXPECT_EQ(StripSizes(*twain), withoutPage);
  Start(TWSX_MEMORY);
  // The chosen frame is 2 inches wide at 300 dpi with 8 bits a pixel, so a line takes 600 bytes.
  // The smallest strip is one line, the preferred one 64 lines or 38400 bytes, and the largest
  // twice that.
  EXPECT_EQ(StripSizes(*twain), (std::vector<uint32_t>{600, 2 * 64 * 600, 64 * 600}));
  twain->TransferPage({TWSX_MEMORY});
  EXPECT_EQ(StripSizes(*twain), withoutPage);
}

// The thunker's process serves 16-bit applications for all of its life, also once its window is gone.
TEST_F(Transfer, AThunkerGetsStripsThatItCanPassAtEveryLaterOpen) {
  // The most whole lines that fit in 32768 bytes: 32768 / 600 is 54 in integers, and 54 * 600 is
  // 32400. Without the limit the preferred strip would be 38400.
  constexpr uint32_t kPassable = 32768u / 600 * 600;
  {
    WNDCLASSA thunker{};
    thunker.lpfnWndProc = DefWindowProcA;
    thunker.lpszClassName = "Twain Twunk_32";
    RegisterClassA(&thunker);
    const win::OwnedWindow window(CreateWindowA("Twain Twunk_32", "Twain Twunk_32", 0, 0, 0, 0, 0, 0, 0, 0, 0));
    OpenFlatbed();
  }
  // The first round uses the source that was opened while the window existed. The reset at its end
  // makes the second round open again with the window gone, and the limit must still hold.
  for (const char* open : {"with the window", "after it"}) {
    if (!twain) OpenFlatbed();
    Start(TWSX_MEMORY);
    EXPECT_EQ(StripSizes(*twain).back(), kPassable) << open;
    EXPECT_PAGE(twain->TransferPage({TWSX_MEMORY, kPassable}), Expected(0));
    twain.reset();
  }
}

TEST_F(Transfer, ARefusedStripChangesNothing) {
  OpenFlatbed();
  Start(TWSX_MEMORY);
  const uint32_t largest = StripSizes(*twain)[1];
  // One byte more than the largest strip, so that the entry with largest + 1 describes its buffer
  // truthfully and is refused for its length alone.
  std::vector<uint8_t> buffer(largest + 1);
  const win::GlobalBlock small = win::GlobalBlock::Allocate(100);
  // In turn: a byte less than a line, a byte more than the largest strip, no buffer, a handle
  // whose block has 100 bytes and not the 600 claimed, and flags that name neither a pointer nor a
  // handle.
  const TW_MEMORY refused[] = {
      {TWMF_POINTER, 599, buffer.data()}, {TWMF_POINTER, largest + 1, buffer.data()}, {TWMF_POINTER, 600, nullptr},
      {TWMF_HANDLE, 600, small.Get()},    {TWMF_APPOWNS, 600, buffer.data()},
  };
  for (const TW_MEMORY& memory : refused) {
    TW_IMAGEMEMXFER strip{};
    strip.Memory = memory;
    EXPECT_EQ(Call(DAT_IMAGEMEMXFER, MSG_GET, &strip), kBadValue) << memory.Flags << ", " << memory.Length;
  }
  EXPECT_EQ(twain->Pending(), 1);
  // The page must come out whole, which shows that the refused calls used up none of its lines.
  EXPECT_PAGE(twain->TransferPage({TWSX_MEMORY}), Expected(0));
}

TEST_F(Transfer, StripsFillAHandleAndStopAtTheEndOfThePage) {
  OpenFeeder(2);
  Start(TWSX_MEMORY);
  const win::GlobalBlock block = win::GlobalBlock::Allocate(10 * 600);
  TW_IMAGEMEMXFER strip{};
  strip.Memory = {TWMF_APPOWNS | TWMF_HANDLE, 10 * 600, block.Get()};
  TwainResult result;
  while (result == kSuccess) result = Call(DAT_IMAGEMEMXFER, MSG_GET, &strip);
  EXPECT_EQ(result, kTransferDone);
  EXPECT_EQ(sim::Difference(sim::Image::FromLines(block.Lock().Data(), 600, 600, strip.Rows, 8),
                            Expected(1).Cropped({0, 440, 600, 10})),
            "");

  // Asking beyond the end does not end the page. That still takes EndTransfer, which then reports
  // the second sheet.
  EXPECT_EQ(Call(DAT_IMAGEMEMXFER, MSG_GET, &strip), kCancelled);
  EXPECT_EQ(twain->EndTransfer(), kMore);
}

TEST_F(Transfer, AFileIsSetUpOnlyAsABitmapThatCanBeCreated) {
  Open();
  const auto current = [&](TW_UINT16 message) {
    TW_SETUPFILEXFER setup{};
    EXPECT_EQ(Call(DAT_SETUPFILEXFER, message, &setup), kSuccess);
    return std::string(setup.FileName);
  };
  TW_SETUPFILEXFER good{"good.bmp", TWFF_BMP, 0}, tiff{"a.tif", TWFF_TIFF, 0}, nowhere{"no\\a.bmp", TWFF_BMP, 0};
  // The same request is refused here and accepted two lines below: the file mechanism has to be
  // chosen first.
  EXPECT_EQ(Call(DAT_SETUPFILEXFER, MSG_SET, &good), kBadValue);
  twain->Set(ICAP_XFERMECH, TWSX_FILE);
  EXPECT_EQ(Call(DAT_SETUPFILEXFER, MSG_SET, &good), kSuccess);
  EXPECT_EQ(Call(DAT_SETUPFILEXFER, MSG_SET, &tiff), kBadValue);
  EXPECT_EQ(current(MSG_GET), "good.bmp");
  EXPECT_EQ(current(MSG_GETDEFAULT), "TWAIN.BMP");
  EXPECT_EQ(Call(DAT_SETUPFILEXFER, MSG_SET, &nowhere), kBadValue);
  // The two refusals differ. A wrong format leaves the earlier name in place, while a path that
  // cannot be created puts the default name back.
  EXPECT_EQ(current(MSG_GET), "TWAIN.BMP");
}

TEST_F(Transfer, APageWaitsWhenItsFileCannotBeCreated) {
  OpenFeeder(2);
  Start(TWSX_FILE);
  {
    const win::File inUse = win::File::Create("TWAIN.BMP");
    EXPECT_EQ(Call(DAT_IMAGEFILEXFER, MSG_GET, nullptr), Failure(TWCC_OPERATIONERROR));
  }
  // No line had been taken when the file could not be created, so the first page is still there
  // and can be fetched once the handle is closed.
  EXPECT_EQ(twain->Pending(), kMore);
  EXPECT_PAGE(twain->TransferPage({TWSX_FILE}), Expected(1));
}

TEST_F(Transfer, AFileThatCannotBeWrittenIsAFailure) {
  OpenFlatbed();
  // A device that opens as a file does, and is always full.
  const TwainPage page = ScanOne({.mechanism = TWSX_FILE, .file = "\\\\?\\unix\\dev\\full"});
  EXPECT_EQ(page.result, Failure(TWCC_OPERATIONERROR));
  // Unlike a file that cannot be created, one that fails during writing uses up the page, and
  // nothing is pending.
  EXPECT_EQ(page.pending, 0);
  EXPECT_PAGE(ScanOne({TWSX_FILE}), Expected(0));
}

TEST_F(Transfer, CancelInTheProgressDialogLeavesNoPageAndNoFile) {
  OpenFlatbed();
  twain->Set(CAP_INDICATORS, true);
  for (const TW_UINT16 mechanism : kMechanisms) {
    SCOPED_TRACE(mechanism);
    Start(mechanism);
    const HWND cancel = GetDlgItem(FindWindowA(nullptr, "Transfer Pages"), IDCANCEL);
    // Posted in the form a button click takes, with the control's handle in lParam.
    PostMessageA(GetParent(cancel), WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(cancel));
    // The button goes grey once the dialog has handled the message. Without this wait the transfer
    // could begin before the cancel is known.
    ASSERT_TRUE(Eventually([&] { return !IsWindowEnabled(cancel); }));
    const TwainPage page = twain->TransferPage({mechanism});
    EXPECT_EQ(page.result, kCancelled);
    EXPECT_EQ(page.pending, 0);
    EXPECT_FALSE(std::filesystem::exists("page.bmp"));
    EXPECT_EQ(twain->Disable(), kSuccess);
  }
  EXPECT_PAGE(ScanOne(), Expected(0));
}

}  // namespace
