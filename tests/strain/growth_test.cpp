// A host that stays up for weeks: nothing piles up from round to round, or from page to page.
#include "harness/process_usage.h"
#include "strain_fixture.h"
#include "support/wait.h"
#include "win/text.h"

namespace {

struct Usage {
  int handles = KernelHandleCount();
  int threads = ThreadCount();
  int gdiObjects = GdiObjectCount();
  int userObjects = UserObjectCount();
  HeapUse heap = HeapInUse();
  size_t committedBytes = CommittedBytes();
};

void ExpectNoGrowthSince(const Usage& before) {
  // Windows' own caches wander a little, and a heap commits more than it hands out. A leak of a few blocks or a few
  // kilobytes a round still passes these slacks within the measured rounds.
  constexpr size_t kHeapSlack = 16 << 10, kBlockSlack = 4, kCommitSlack = 2 << 20;
  const Usage now;
  EXPECT_LE(now.handles, before.handles);
  EXPECT_LE(now.threads, before.threads);
  EXPECT_LE(now.gdiObjects, before.gdiObjects);
  EXPECT_LE(now.userObjects, before.userObjects);
  EXPECT_LE(now.heap.bytes, before.heap.bytes + kHeapSlack);
  EXPECT_LE(now.heap.blocks, before.heap.blocks + kBlockSlack);
  EXPECT_LE(now.committedBytes, before.committedBytes + kCommitSlack);
}

HWND FindButton(const char* label) {
  struct Search {
    const char* label;
    HWND found;
  } search{label, nullptr};
  const auto look = [](HWND child, LPARAM state) __stdcall->BOOL {
    auto& wanted = *reinterpret_cast<Search*>(state);
    std::string text = win::WindowText(child);
    std::erase(text, '&');
    if (text == wanted.label && IsWindowVisible(child)) wanted.found = child;
    return !wanted.found;
  };
  for (const HWND window : VisibleWindows()) EnumChildWindows(window, look, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class Growth : public StrainFixture {
 protected:
  Growth() {
    scanner->KeepLog(false);
    ParkPointer();
  }

  void PressWhenEnabled(const char* label) {
    HWND button = nullptr;
    ASSERT_TRUE(
        Eventually([&] { return IsWindowEnabled(button = FindButton(label)); }, [&] { twain->PumpMessages(); }));
    SendMessageA(GetParent(button), WM_COMMAND, GetDlgCtrlID(button), reinterpret_cast<LPARAM>(button));
  }

  void ScanWithTheWindow() {
    ASSERT_EQ(twain->SetResolution(150), kSuccess);
    ASSERT_EQ(twain->Enable(true), kSuccess);
    PressWhenEnabled("Scan");
    ASSERT_EQ(twain->WaitForRequest(), MSG_XFERREADY);
    EXPECT_EQ(twain->TransferPage().result, kTransferDone);
    PressWhenEnabled("Preview");
    EXPECT_EQ(twain->Disable(), kSuccess);
  }

  static constexpr int kKindsOfRound = 4;

  // Unlike the source's libraries, the simulator's are not made to be loaded again and again.
  const win::Library m_sourceManager = win::Library::Load("TWAIN_32.DLL");

  void Round(int number) {
    BeginTrial("round " + std::to_string(number));
    const int kind = number % kKindsOfRound;
    TestKey::Device().Set("Spooling", kind == 2);
    TestKey::Device().Set("UseFeeder", 0u);
    Open();
    if (kind == 0) {
      ExpectCorrectFlatbedScan();
    } else if (kind == 3) {
      ScanWithTheWindow();
    } else {
      ChooseCorner(true);
      ExpectCorrectFeederScan();
    }
    twain.reset();
  }
};

TEST_F(Growth, RoundsOfOpenScanAndCloseLeaveNothingBehind) {
  constexpr int kWarmUp = 2 * kKindsOfRound;
  const int rounds = kWarmUp + (IsLongRun() ? 100 : 2 * kKindsOfRound);
  int round = 0;
  while (round < kWarmUp) Round(round++);
  const Usage warm;
  while (round < rounds && !HasFailure()) Round(round++);
  ExpectNoGrowthSince(warm);
}

TEST(Usage, SeesALeakOfEachKind) {
  const Usage before;
  const win::Event event;
  const win::Brush brush(CreateSolidBrush(0));
  const HMENU menu = CreateMenu();
  const win::LocalBlock block(LocalAlloc(LPTR, 100'000));
  std::vector<std::unique_ptr<char[]>> crumbs;
  for (int i = 0; i < 16; ++i) crumbs.push_back(std::make_unique<char[]>(16));
  const Usage now;
  DestroyMenu(menu);
  EXPECT_GT(now.handles, before.handles);
  EXPECT_GT(now.gdiObjects, before.gdiObjects);
  EXPECT_GT(now.userObjects, before.userObjects);
  EXPECT_GT(now.heap.bytes, before.heap.bytes + 90'000);
  EXPECT_GE(now.heap.blocks, before.heap.blocks + 17);
}

class LongBatch : public Growth, public testing::WithParamInterface<bool> {};

TEST_P(LongBatch, DeliversEveryPageInOrderAndLeavesNothingBehind) {
  const int sheets = IsLongRun() ? 500 : 40;
  TestKey::Device().Set("Spooling", GetParam());
  Open();
  ChooseCorner(true);
  ExpectCorrectFeederScan();
  const Usage warm;

  constexpr sim::PaperSize kJustTheCorner{2, 1};
  scanner.LoadPatterns(sheets, kJustTheCorner);
  ASSERT_EQ(twain->Set(CAP_XFERCOUNT, sheets, TWTY_INT16), kSuccess);
  ASSERT_EQ(twain->Enable(false), kSuccess);
  ASSERT_EQ(twain->WaitForRequest(), MSG_XFERREADY);
  int delivered = 0;
  twain->TransferPages({}, [&](const TwainPage& page) {
    BeginTrial("page " + std::to_string(++delivered));
    EXPECT_EQ(CornerDifference(ImageOf(page), delivered), "");
  });
  EXPECT_EQ(twain->Disable(), kSuccess);
  EXPECT_EQ(delivered, sheets);
  ExpectNoGrowthSince(warm);
}

INSTANTIATE_TEST_SUITE_P(Strain, LongBatch, testing::Bool(),
                         [](const auto& info) { return info.param ? "Spooled" : "Direct"; });

}  // namespace
