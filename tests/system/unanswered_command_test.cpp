// A scanner that stops answering in the middle of a command: the driver gives it up within its time limit, the
// application gets its thread back with one box, as for a lost device, and the next session scans.
//
// The driver's limits are long, so most trials let its waits run a hundred times faster.
#include <algorithm>
#include <filesystem>

#include "support/import_patch.h"
#include "support/wait.h"
#include "support/window_fixture.h"
#include "system_fixture.h"

namespace {

using sim::Fault;
using sim::Op;

constexpr char kLostDeviceText[] = "Cannot communicate with scanner";
constexpr char kSpoolFolder[] = "C:\\scratch\\spool";

// The driver's limits: a command that waits on the mechanics, and every other.
constexpr DWORD kLongLimitMs = 60'000;
constexpr DWORD kNormalLimitMs = 30'000;
// For the rest of the failure: the abort, the box and the end of the batch.
constexpr DWORD kMarginMs = 5'000;

constexpr DWORD kTimeScale = 100;

DWORD WINAPI FastWait(HANDLE object, DWORD ms) {
  return WaitForSingleObject(object, ms == INFINITE ? INFINITE : ms / kTimeScale);
}

enum class Place { StatusBeforeFeederMode, Scan, Read };

struct Trial {
  const char* name;
  Place place;
  bool spooled;
  bool window;
  bool fast = true;
};

// One trial waits out the real limit. A spooled READ is held by the spool thread while the application waits for the
// page.
constexpr Trial kTrials[] = {
    {"StatusBeforeFeederModeInRealTime", Place::StatusBeforeFeederMode, false, false, false},
    {"StatusBeforeFeederMode", Place::StatusBeforeFeederMode, false, false},
    {"StatusBeforeFeederModeWithWindow", Place::StatusBeforeFeederMode, false, true},
    {"StatusBeforeFeederModeSpooled", Place::StatusBeforeFeederMode, true, false},
    {"StatusBeforeFeederModeSpooledWithWindow", Place::StatusBeforeFeederMode, true, true},
    {"Scan", Place::Scan, false, false},
    {"ScanWithWindow", Place::Scan, false, true},
    {"ScanSpooled", Place::Scan, true, false},
    {"ScanSpooledWithWindow", Place::Scan, true, true},
    {"Read", Place::Read, false, false},
    {"ReadWithWindow", Place::Read, false, true},
    {"ReadSpooled", Place::Read, true, false},
    {"ReadSpooledWithWindow", Place::Read, true, true},
};

void PrintTo(const Trial& trial, std::ostream* out) { *out << trial.name; }

class UnansweredCommand : public WindowFixture, public testing::WithParamInterface<Trial> {
 protected:
  UnansweredCommand() {
    std::filesystem::create_directory(kSpoolFolder);
    TestKey::Device().Set("SpoolingDirCurrent", kSpoolFolder);
    TestKey::Device().Set("Spooling", GetParam().spooled);
    TestKey::Product("Preference").Set("TextEnhance", 0);
  }
  ~UnansweredCommand() override { EXPECT_TRUE(std::filesystem::is_empty(kSpoolFolder)); }

  void OpenForOnePage(bool window) {
    Open();
    EXPECT_EQ(twain->UseFeeder(true), kSuccess);
    EXPECT_EQ(twain->Set(CAP_XFERCOUNT, 1), kSuccess);
    EXPECT_EQ(twain->Set(CAP_INDICATORS, false), kSuccess);
    EXPECT_EQ(twain->SetDepth(8), kSuccess);
    EXPECT_EQ(twain->SetFrame(0.5, 0.25, 2.5, 1.75), kSuccess);
    if (window) OpenWindow();
  }

  void StartBatch() {
    if (GetParam().window) {
      Click(kScanButton);
    } else {
      EXPECT_NE(twain->Enable(false), kSuccess);
    }
  }

  // Which command of its kind the place is, in a batch that goes well.
  Fault HoldAtPlace() {
    scanner.LoadPatterns(1);
    scanner->ClearLog();
    if (GetParam().window) {
      EXPECT_EQ(ScanPages().size(), 1u);
    } else {
      EXPECT_EQ(twain->Scan().size(), 1u);
    }
    // A READ ignores its abort, and completes late, into memory that the driver has given up.
    const Fault hold = GetParam().place == Place::Read ? Fault::HoldIgnoringAbort() : Fault::Hold();
    if (GetParam().place == Place::Scan) return hold.At(Op::Scan);
    if (GetParam().place == Place::Read) return hold.At(Op::Read);
    const std::vector<sim::Command> log = scanner->Log();
    const auto mode = std::ranges::find(log, Op::FeederMode, &sim::Command::op);
    const auto statusReads = std::count_if(log.begin(), mode, [](const auto& c) { return c.op == Op::VendorStatus; });
    EXPECT_NE(mode, log.end());
    return hold.At(Op::VendorStatus).After(statusReads - 1);
  }

  // How long the application's thread is kept. When the driver never gives the device up, the held request is let
  // go after the limit and the margin, so that the test fails rather than hangs.
  DWORD TimeBatchThatFails(DWORD limitMs) {
    win::Thread watchdog;
    win::Event ended;
    watchdog.Start([&] {
      if (ended.Wait(limitMs + kMarginMs)) return;
      ADD_FAILURE() << "The application's thread was still kept";
      scanner->ResumeHeld();
    });
    const win::Stopwatch watch;
    StartBatch();
    const DWORD elapsedMs = watch.ElapsedMs();
    ended.Set();
    watchdog.Join();
    return elapsedMs;
  }
};

TEST_P(UnansweredCommand, IsGivenUpWithOneBoxAndTheNextSessionScans) {
  const Trial& trial = GetParam();
  scanner->SetTiming({.fromAnotherThread = true});
  OpenForOnePage(trial.window);
  const Fault hold = HoldAtPlace();

  scanner.LoadPatterns(1);
  if (trial.fast) PatchImport("morlet.dll", "WaitForSingleObject", FastWait);
  const DWORD scale = trial.fast ? kTimeScale : 1;
  const DWORD limitMs = (trial.place == Place::StatusBeforeFeederMode ? kLongLimitMs : kNormalLimitMs) / scale;
  scanner->Inject(hold);
  const DWORD elapsedMs = TimeBatchThatFails(limitMs);
  EXPECT_GE(elapsedMs, limitMs);
  EXPECT_LT(elapsedMs, limitMs + kMarginMs);
  EXPECT_EQ(scanner->FaultsStruck(), 1);
  const auto requestsThatEnded = [&](sim::AspiStatus status) {
    return std::ranges::count(scanner->Log(), status, &sim::Command::status);
  };
  // The driver aborts what it gives up. A request that ignores the abort is left to the device, still pending.
  EXPECT_EQ(requestsThatEnded(trial.place == Place::Read ? sim::AspiStatus::Pending : sim::AspiStatus::Aborted), 1);
  const std::vector<ShownBox> shown = boxes.Take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown.front().Says(kLostDeviceText)) << shown.front().text;
  if (trial.window) {
    EXPECT_EQ(twain->WaitForRequest(), MSG_CLOSEDSREQ);
    EXPECT_EQ(twain->Disable(), kSuccess);
  }
  twain.reset();

  scanner->Repair();  // a request that ignored its abort is carried out now
  EXPECT_TRUE(Eventually([&] { return requestsThatEnded(sim::AspiStatus::Pending) == 0; }));
  scanner->EmptyFeeder();
  OpenForOnePage(false);
  scanner.LoadPatterns(1);
  const std::vector<TwainPage> pages = twain->Scan();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_PAGE(pages.front(), Expected(1));
  EXPECT_TRUE(scanner.Malformed().empty());
}

INSTANTIATE_TEST_SUITE_P(, UnansweredCommand, testing::ValuesIn(kTrials),
                         [](const auto& info) { return info.param.name; });

}  // namespace
