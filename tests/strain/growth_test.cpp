// A host that stays up for weeks: nothing piles up from round to round, or from page to page.
#include "harness/process_usage.h"
#include "strain_fixture.h"
#include "support/wait.h"
#include "win/module.h"
#include "win/text.h"

namespace {

struct Usage {
  int handles = KernelHandleCount();
  int threads = ThreadCount();
  int gdiObjects = GdiObjectCount();
  int userObjects = UserObjectCount();
  HeapUse heap = HeapInUse();
  size_t committedOutsideHeaps = CommittedOutsideHeaps();
};

void ExpectNoGrowthSince(const Usage& before) {
  // After the same kind of round the heaps hold the same, give or take a block of a few hundred bytes that Wine takes
  // and gives back. Outside them Wine takes 64 KB once at some round and keeps it. A leak of 8 KB a round over the
  // rounds measured still exceeds each slack.
  constexpr size_t kHeapSlack = 2 << 10, kBlockSlack = 2, kCommitSlack = 64 << 10;
  const Usage now;
  EXPECT_LE(now.handles, before.handles);
  EXPECT_LE(now.threads, before.threads);
  EXPECT_LE(now.gdiObjects, before.gdiObjects);
  EXPECT_LE(now.userObjects, before.userObjects);
  EXPECT_LE(now.heap.heaps, before.heap.heaps);
  EXPECT_LE(now.heap.bytes, before.heap.bytes + kHeapSlack);
  EXPECT_LE(now.heap.blocks, before.heap.blocks + kBlockSlack);
  EXPECT_LE(now.committedOutsideHeaps, before.committedOutsideHeaps + kCommitSlack);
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
  const int rounds = kWarmUp + (IsLongRun() ? 100 * kKindsOfRound : 4 * kKindsOfRound);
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
  // A heap takes a block this large from the memory manager by itself, and it still counts as the heap's.
  constexpr size_t kLargeBlock = 4 << 20;
  const auto large = std::make_unique<char[]>(kLargeBlock);
  const HANDLE ownHeap = HeapCreate(0, 0, 0);
  HeapAlloc(ownHeap, 0, 1);
  constexpr size_t kPages = 8 << 10;
  void* const pages = VirtualAlloc(nullptr, kPages, MEM_COMMIT, PAGE_READWRITE);
  const Usage now;
  VirtualFree(pages, 0, MEM_RELEASE);
  HeapDestroy(ownHeap);
  DestroyMenu(menu);
  EXPECT_GT(now.handles, before.handles);
  EXPECT_GT(now.gdiObjects, before.gdiObjects);
  EXPECT_GT(now.userObjects, before.userObjects);
  EXPECT_EQ(now.heap.heaps, before.heap.heaps + 1);
  EXPECT_GT(now.heap.bytes, before.heap.bytes + 100'000 + kLargeBlock);
  EXPECT_GE(now.heap.blocks, before.heap.blocks + 19);
  EXPECT_EQ(now.committedOutsideHeaps, before.committedOutsideHeaps + kPages);
}

// A host loads the source's libraries at every open, the driver loads ASPI at every connect, and an application may
// load its source manager for each session. None of them is held by this program, so each load is a load afresh.
class Reloading : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetModuleHandleA(Path().c_str()), nullptr) << "a library that this program keeps cannot be freed";
  }

  static std::string Path() { return win::PathBesideModule(GetParam()); }

  static void LoadAndFree() { ASSERT_TRUE(win::Library::LoadFrom(Path())) << Path(); }
};

TEST_P(Reloading, LeavesNothingBehind) {
  constexpr int kWarmUp = 2, kMeasured = 8;
  for (int load = 0; load < kWarmUp; ++load) LoadAndFree();
  const Usage warm;
  for (int load = 0; load < kMeasured; ++load) LoadAndFree();
  ExpectNoGrowthSince(warm);
}

// A process has 1,088 thread-local slots. A library that keeps one at every load ends its host after that many.
TEST_P(Reloading, OutlastsTheThreadLocalSlotsOfItsHost) {
  constexpr int kMoreLoadsThanSlots = 1'200;
  for (int load = 0; load < kMoreLoadsThanSlots && !HasFailure(); ++load) LoadAndFree();
  const DWORD slot = TlsAlloc();
  EXPECT_NE(slot, TLS_OUT_OF_INDEXES);
  TlsFree(slot);
}

// What the source loads (the protocol manager brings the manager, the scanner interface and the enhancement library
// with it), and the simulator's libraries in the place of the machine's.
INSTANTIATE_TEST_SUITE_P(Strain, Reloading,
                         testing::Values("hollin.ds", "quibbin.dll", "morlet.dll", "fenwyn.dll", "ostrel.dll",
                                         "imgrot.dll", "zelrdd.dll", "SNQLIB32.DLL", "WNASPI32.DLL", "TWAIN_32.DLL"),
                         [](const auto& info) {
                           const std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

class LongBatch : public Growth, public testing::WithParamInterface<bool> {
 protected:
  void DeliverBatch(int sheets) {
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
  }
};

// Wine keeps the device contexts that windows have asked for, and hands them to later windows: the cache only grows,
// to the most that the windows of one moment have held. How many the progress dialog holds depends on how it was
// shown, painted and brought up to date, which differs between a batch of one page and a batch of many. So the
// warm-up is a short batch of the same kind.
TEST_P(LongBatch, DeliversEveryPageInOrderAndLeavesNothingBehind) {
  constexpr int kWarmUpSheets = 4;
  const int sheets = IsLongRun() ? 500 : 40;
  TestKey::Device().Set("Spooling", GetParam());
  Open();
  ChooseCorner(true);
  DeliverBatch(kWarmUpSheets);
  const Usage warm;
  DeliverBatch(sheets);
  ExpectNoGrowthSince(warm);
}

INSTANTIATE_TEST_SUITE_P(Strain, LongBatch, testing::Bool(),
                         [](const auto& info) { return info.param ? "Spooled" : "Direct"; });

}  // namespace
