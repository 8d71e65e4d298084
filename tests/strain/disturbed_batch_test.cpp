// A short feeder batch, direct and spooled, disturbed at each of its SCSI commands in turn: by a fault of the device,
// or by the user or the application ending it. Whatever happens, a page that arrives is the right one, a sheet does
// not vanish unnoticed, no spool file stays, and the next scan works.
#include <algorithm>
#include <filesystem>

#include "strain_fixture.h"
#include "support/wait.h"
#include "win/text.h"

namespace {

using sim::Fault;
using sim::Op;

constexpr int kSheets = 2;
constexpr int kPlacesInShortForm = 4;
constexpr char kSpoolFolder[] = "spool";
constexpr TW_UINT16 kMechanisms[] = {TWSX_NATIVE, TWSX_MEMORY, TWSX_FILE};

class DisturbedBatch : public StrainFixture {
 protected:
  // Gives the commands of the batch when nothing disturbs it.
  std::vector<sim::Command> Rehearse(bool spooled) {
    std::filesystem::create_directory(kSpoolFolder);
    TestKey::Device().Set("SpoolingDirCurrent", std::filesystem::absolute(kSpoolFolder).string());
    TestKey::Device().Set("Spooling", spooled);
    OpenForFeeder();
    LoadSheets();
    const std::vector<TwainPage> pages = twain->Scan();
    EXPECT_EQ(CountCorrectPages(pages), kSheets);
    EXPECT_EQ(scanner.Malformed().size(), 0u);
    boxes.Take();
    return scanner->Log();
  }

  void OpenForFeeder() {
    Open();
    ChooseCorner(true);
  }

  void LoadSheets() {
    EXPECT_EQ(twain->Set(CAP_XFERCOUNT, -1, TWTY_INT16), kSuccess);
    scanner->EmptyFeeder();
    scanner.LoadPatterns(kSheets);
    scanner->ClearLog();
  }

  static int CountCorrectPages(const std::vector<TwainPage>& pages) {
    int count = 0;
    for (const TwainPage& page : pages) {
      if (page.result != kTransferDone) continue;
      EXPECT_EQ(CornerDifference(ImageOf(page), ++count), "");
    }
    return count;
  }

  void ExpectRecovery() {
    scanner->Observe(nullptr);
    scanner->Repair();
    TakeRequestsToClose();
    boxes.Take();
    EXPECT_TRUE(std::filesystem::is_empty(kSpoolFolder));
    ExpectCorrectFeederScan();
  }

  static std::string Place(const std::vector<sim::Command>& commands, int index) {
    return win::Format("command %d of %zu, %02Xh", index, commands.size(), unsigned(commands[index].op));
  }
};

template <typename Row>
std::string NameOf(const testing::TestParamInfo<std::tuple<bool, Row>>& info) {
  return std::string(std::get<0>(info.param) ? "Spooled" : "Direct") + std::get<1>(info.param).name;
}

struct NamedFault {
  const char* name;
  Fault fault;
};

const NamedFault kFaults[] = {
    {"Jam", Fault::Jam()},
    {"UnusableFeeder", Fault::UnusableFeeder()},
    {"DeviceError", Fault::DeviceError()},
    {"SwitchedOff", Fault::SwitchOff()},
    {"ParityError", Fault::Check(sim::kParityError)},
    {"IllegalRequest", Fault::Check(sim::kBadCdbField)},
    {"NoPaper", Fault::Check(sim::kNoPaper)},
    {"BusyAdapter", Fault::Status(sim::AspiStatus::Busy)},
    {"PageEndsEarly", Fault::EndPage()},
    {"NoSizes", Fault::Lie({0, 0, 0})},
    {"NarrowLines", Fault::Lie({.lineSize = 8})},
    {"FewLines", Fault::Lie({.lines = 10})},
    {"HugeSizes", Fault::Lie({0x7FFFFFFF, 0x7FFFFFFF, 0xFFFFFFFF})},
};

class DeviceFault : public DisturbedBatch, public testing::WithParamInterface<std::tuple<bool, NamedFault>> {};

TEST_P(DeviceFault, GivesRightPagesOrAFailure) {
  const auto& [spooled, row] = GetParam();
  std::vector<sim::Command> commands = Rehearse(spooled);
  std::erase_if(commands, [&](const sim::Command& command) { return row.fault.op && command.op != row.fault.op; });

  const int seed = std::hash<std::string_view>()(row.name) % commands.size();
  for (const int index : Selection(commands.size(), kPlacesInShortForm, seed)) {
    BeginTrial(Place(commands, index));
    LoadSheets();
    scanner->Inject(row.fault.After(index));
    const std::vector<TwainPage> pages = twain->Scan({kMechanisms[index % std::size(kMechanisms)]});

    const int delivered = CountCorrectPages(pages);
    const bool told = pages.back().result != kTransferDone ||
                      std::ranges::any_of(boxes.Take(), [](const ShownBox& box) { return box.buttons.size() == 1; });
    EXPECT_TRUE(told || delivered + scanner->SheetsInFeeder() == kSheets) << "A sheet was fed and silently lost";
    ExpectRecovery();
  }
}

INSTANTIATE_TEST_SUITE_P(Strain, DeviceFault, testing::Combine(testing::Bool(), testing::ValuesIn(kFaults)),
                         NameOf<NamedFault>);

enum class Ending { Cancel, Reset, Disable, Close };

struct NamedEnding {
  const char* name;
  Ending ending;
};

constexpr NamedEnding kEndings[] = {
    {"Cancel", Ending::Cancel}, {"Reset", Ending::Reset}, {"Disable", Ending::Disable}, {"Close", Ending::Close}};

// Presses Cancel in the progress dialog, when that is up, and waits until the press has been taken.
void PressCancel() {
  for (const char* title : {"Transfer Pages", "Scan and Transfer Pages"}) {
    const HWND dialog = FindWindowA(nullptr, title);
    const HWND button = GetDlgItem(dialog, IDCANCEL);
    if (!button || !PostMessageA(dialog, WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(button))) continue;
    EXPECT_TRUE(Eventually([button] { return !IsWindowEnabled(button); }, [] {}));
  }
}

class EarlyEnd : public DisturbedBatch, public testing::WithParamInterface<std::tuple<bool, NamedEnding>> {
 protected:
  // Takes the batch strip by strip, and leaves off before the first triplet at which `stop` is set.
  void TransferUntil(const std::atomic<bool>& stop) {
    EXPECT_EQ(twain->Set(ICAP_XFERMECH, TWSX_MEMORY), kSuccess);
    if (twain->Enable(false) != kSuccess || twain->WaitForRequest() != MSG_XFERREADY) return;
    for (int page = 1; !stop; ++page) {
      TW_IMAGEINFO info;
      if (twain->GetImageInfo(info) != kSuccess || !TransferPageUntil(stop, page) || stop) return;
      if (twain->EndTransfer().value_or(0) == 0) return;
    }
  }

  bool TransferPageUntil(const std::atomic<bool>& stop, int page) {
    constexpr int kStripRows = 50;
    TW_SETUPMEMXFER setup;
    twain->Call(DG_CONTROL, DAT_SETUPMEMXFER, MSG_GET, &setup);
    std::vector<uint8_t> buffer(kStripRows * kCorner.width), lines;
    TwainResult result = kSuccess;
    while (result == kSuccess && !stop) {
      TW_IMAGEMEMXFER strip;
      result = twain->TransferStrip(buffer, strip);
      lines.insert(lines.end(), buffer.begin(), buffer.begin() + strip.BytesWritten);
    }
    if (result != kTransferDone) return false;
    const int rows = lines.size() / kCorner.width;
    EXPECT_EQ(CornerDifference(sim::Image::FromLines(lines.data(), kCorner.width, kCorner.width, rows, 8), page), "");
    return true;
  }

  void End(Ending ending) {
    if (ending == Ending::Close) {
      twain->CloseSource();
      scanner->Observe(nullptr);
      OpenForFeeder();
      return;
    }
    if (ending != Ending::Disable) twain->Pending(MSG_RESET);
    EXPECT_EQ(twain->Disable(), kSuccess);
  }
};

TEST_P(EarlyEnd, LeavesTheSourceReadyForTheNextScan) {
  const auto& [spooled, row] = GetParam();
  const std::vector<sim::Command> commands = Rehearse(spooled);
  // Slow enough for the driver's threads to be in the middle of a page when the application ends the batch.
  scanner->SetTiming({.fromAnotherThread = true, .scanMs = 10, .bytesPerSecond = 2'000'000});

  for (const int index : Selection(commands.size(), 2 * kPlacesInShortForm, int(row.ending))) {
    BeginTrial(Place(commands, index));
    LoadSheets();
    std::atomic<int> seen = 0;
    std::atomic<bool> stop = false;
    scanner->Observe([&](const sim::Command&) {
      if (seen++ != index) return;
      if (row.ending == Ending::Cancel) return PressCancel();
      stop = true;
    });
    TransferUntil(stop);
    End(row.ending);
    ExpectRecovery();
  }
}

INSTANTIATE_TEST_SUITE_P(Strain, EarlyEnd, testing::Combine(testing::Bool(), testing::ValuesIn(kEndings)),
                         NameOf<NamedEnding>);

class SilentDevice : public DisturbedBatch, public testing::WithParamInterface<bool> {};

TEST_P(SilentDevice, IsGivenUpAndALateAnswerDoesNoHarm) {
  if (!IsLongRun()) GTEST_SKIP() << "Each trial waits out the driver's 30 seconds";
  Rehearse(GetParam());
  for (const Op op : {Op::SetWindow, Op::Scan, Op::BufferStatus, Op::Read}) {
    BeginTrial(win::Format("the second %02Xh", unsigned(op)));
    LoadSheets();
    scanner->Inject((op == Op::Read ? Fault::HoldIgnoringAbort() : Fault::Hold()).At(op).After(1));
    EXPECT_LT(CountCorrectPages(twain->Scan()), kSheets);
    EXPECT_FALSE(boxes.Take().empty());
    ExpectRecovery();
  }
}

INSTANTIATE_TEST_SUITE_P(Strain, SilentDevice, testing::Bool());

}  // namespace
