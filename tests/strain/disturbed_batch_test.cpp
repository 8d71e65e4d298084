// A short feeder batch, direct and spooled, disturbed at each of its SCSI commands in turn: by a fault of the device,
// or by the user or the application ending it. Whatever happens, a page that arrives is the right one, a sheet does
// not vanish unnoticed, no spool file stays, and the next scan works.
#include <algorithm>
#include <filesystem>
#include <numeric>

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

// What the application asks for. The order in which the pages reach it, directly and spooled, follows from what the
// model's feeder can do (sim::Feeding): the driver can turn a spooled batch around once the whole of it is on disk,
// which it does only when it knows the number of pages.
struct Feeding {
  const char* name;
  sim::Model model;
  sim::FeederKind feeder;
  bool bothSides;
  bool descending;
  bool counted;  // the application asks for the whole batch by number
};

constexpr sim::FeederKind kRdf = sim::FeederKind::Rdf, kAdf = sim::FeederKind::Adf;
constexpr Feeding kFeedings[] = {
    {"Zel410", sim::Model::Zel410, kRdf, false, false, false},
    {"Zel70Counted", sim::Model::Zel70, kRdf, false, false, true},
    {"Qor630TwoSidedDescending", sim::Model::Qor630, kRdf, true, true, false},
    {"Zel410TwoSidedDescendingCounted", sim::Model::Zel410, kRdf, true, true, true},
    {"Zel70TwoSided", sim::Model::Zel70, kRdf, true, false, false},
    {"Qor630AdfTwoSidedDescendingCounted", sim::Model::Qor630, kAdf, true, true, true},
    {"Zel410AdfDescendingCounted", sim::Model::Zel410, kAdf, false, true, true},
};

class DisturbedBatch : public StrainFixture {
 protected:
  // Runs `trial` at places of the batch's commands that `keep` accepts: in the long form at every one for every way
  // of feeding, in the short form at `few` places spread over the batch, half of them in each of two ways. Each
  // trial but the first of a way comes after the small scan of ExpectRecovery, which must leave the settings alone.
  template <typename Keep, typename Trial>
  void ForEachPlace(bool spooled, int few, int seed, Keep keep, Trial trial) {
    const int placesPerFeeding = few / 2;
    for (size_t way = 0; way < std::size(kFeedings); ++way) {
      std::vector<int> turns;
      for (int turn = 0; turn < few; ++turn) {
        if ((seed + turn / placesPerFeeding) % std::size(kFeedings) == way || IsLongRun()) turns.push_back(turn);
      }
      if (turns.empty()) continue;
      std::vector<sim::Command> commands = Rehearse(spooled, kFeedings[way]);
      std::erase_if(commands, [&](const sim::Command& command) { return !keep(command); });
      std::vector<int> places = Selection(commands.size(), few, seed);
      if (!IsLongRun()) {
        places.clear();
        for (const int turn : turns) places.push_back((seed + turn * int(commands.size()) / few) % commands.size());
      }
      for (const int index : places) {
        BeginTrial(win::Format("%s, %s", m_feeding->name, Place(commands, index).c_str()));
        trial(index);
      }
    }
  }

  // Gives the commands of the batch when nothing disturbs it.
  std::vector<sim::Command> Rehearse(bool spooled, const Feeding& feeding) {
    BeginTrial(win::Format("the rehearsal of %s", feeding.name));
    m_feeding = &feeding;
    m_spooled = spooled;
    twain.reset();
    UseModel(feeding.model);
    std::filesystem::create_directory(kSpoolFolder);
    TestKey::Device().Set("SpoolingDirCurrent", std::filesystem::absolute(kSpoolFolder).string());
    TestKey::Device().Set("Spooling", spooled);
    UseFeeder(feeding.feeder);
    TestKey::Device().Set("BothSide", feeding.bothSides);
    TestKey::Device().Set("ScanOrder", feeding.descending);
    OpenForFeeder();
    LoadSheets();
    const std::vector<TwainPage> pages = twain->Scan();
    EXPECT_EQ(pages.size(), size_t(Pages()));
    EXPECT_EQ(CountCorrectPages(pages), Pages());
    EXPECT_EQ(scanner.Malformed().size(), 0u);
    boxes.Take();
    return scanner->Log();
  }

  void OpenForFeeder() {
    Open();
    ChooseCorner(true);
  }

  int Sides() const { return m_feeding->bothSides ? 2 : 1; }
  int Pages() const { return kSheets * Sides(); }

  void LoadSheets() {
    EXPECT_EQ(twain->Set(CAP_XFERCOUNT, m_feeding->counted ? Pages() : -1, TWTY_INT16), kSuccess);
    scanner->EmptyFeeder();
    if (m_feeding->bothSides) {
      for (int sheet = 0; sheet < kSheets; ++sheet) {
        scanner->LoadFeeder({{sim::Original::Pattern(2 * sheet + 1), sim::Original::Pattern(2 * sheet + 2)}});
      }
    } else {
      scanner.LoadPatterns(kSheets);
    }
    scanner->ClearLog();
  }

  // The patterns in the order in which the application should get them.
  std::vector<int> Wanted() const {
    std::vector<int> wanted(Pages());
    std::iota(wanted.begin(), wanted.end(), 1);
    if (LastSideFirst(m_spooled)) std::ranges::reverse(wanted);
    return wanted;
  }
  bool LastSideFirst(bool spooled) const {
    return sim::FeedingOf(m_feeding->model, m_feeding->feeder)
        .GivesLastSideFirst(m_feeding->descending, spooled && m_feeding->counted);
  }

  // The pages that arrived whole must be the first ones of the batch in its order; but a batch that the driver turns
  // around on disk arrives from its end, and when it ends early, its last pages are all there is.
  void ExpectRightPages(const std::vector<sim::Image>& pages) const {
    const std::vector<int> wanted = Wanted();
    ASSERT_LE(pages.size(), wanted.size());
    const bool turnedOnDisk = m_spooled && LastSideFirst(true) != LastSideFirst(false);
    size_t next = turnedOnDisk ? wanted.size() - pages.size() : 0;
    for (const sim::Image& page : pages) EXPECT_EQ(CornerDifference(page, wanted[next++]), "");
  }

  int CountCorrectPages(const std::vector<TwainPage>& pages) const {
    std::vector<sim::Image> images;
    for (const TwainPage& page : pages) {
      if (page.result == kTransferDone) images.push_back(ImageOf(page));
    }
    ExpectRightPages(images);
    return images.size();
  }

  // A sheet counts as fed once each of its sides is.
  bool LostNoSheetUnnoticed(const std::vector<TwainPage>& pages) {
    const int delivered = CountCorrectPages(pages);
    const bool told = pages.back().result != kTransferDone ||
                      std::ranges::any_of(boxes.Take(), [](const ShownBox& box) { return box.buttons.size() == 1; });
    return told || delivered / Sides() + scanner->SheetsInFeeder() == kSheets;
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

  const Feeding* m_feeding = nullptr;
  bool m_spooled = false;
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
  const auto struck = [&](const sim::Command& command) { return !row.fault.op || command.op == row.fault.op; };
  const int seed =
      std::ranges::find(kFaults, row.name, &NamedFault::name) - kFaults + (spooled ? std::size(kFaults) : 0);
  ForEachPlace(spooled, kPlacesInShortForm, seed, struck, [&](int index) {
    LoadSheets();
    scanner->Inject(row.fault.After(index));
    const std::vector<TwainPage> pages = twain->Scan({kMechanisms[index % std::size(kMechanisms)]});
    EXPECT_TRUE(LostNoSheetUnnoticed(pages)) << "A sheet was fed and silently lost";
    ExpectRecovery();
  });
}

INSTANTIATE_TEST_SUITE_P(Strain, DeviceFault, testing::Combine(testing::Bool(), testing::ValuesIn(kFaults)),
                         NameOf<NamedFault>);

// A scanner switched off early in a batch fails every call that follows, and the source asks after the feeder's
// paper again and again before it gives up on a page. One failure is one box.
class SwitchedOff : public DisturbedBatch, public testing::WithParamInterface<bool> {};

TEST_P(SwitchedOff, EarlyInABatchIsToldOnce) {
  constexpr int kEarlyCommands = 10;
  constexpr int kEarlyPlaces = 2;
  constexpr char kNoScanner[] = "Cannot communicate with scanner.";
  for (size_t way = 0; way < std::size(kFeedings); ++way) {
    const std::vector<sim::Command> commands = Rehearse(GetParam(), kFeedings[way]);
    for (const int index : Selection(kEarlyCommands, kEarlyPlaces, way + GetParam())) {
      BeginTrial(win::Format("%s, %s", m_feeding->name, Place(commands, index).c_str()));
      LoadSheets();
      scanner->Inject(Fault::SwitchOff().After(index));
      const std::vector<TwainPage> pages = twain->Scan();
      EXPECT_NE(pages.back().result, kTransferDone);
      const std::vector<std::string> shown = boxes.TakeTexts();
      EXPECT_TRUE(shown.size() == 1 && shown[0].starts_with(kNoScanner)) << testing::PrintToString(shown);
      ExpectRecovery();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Strain, SwitchedOff, testing::Bool(),
                         [](const auto& info) { return info.param ? "Spooled" : "Direct"; });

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
  std::vector<sim::Image> TransferUntil(const std::atomic<bool>& stop) {
    EXPECT_EQ(twain->Set(ICAP_XFERMECH, TWSX_MEMORY), kSuccess);
    std::vector<sim::Image> pages;
    if (twain->Enable(false) != kSuccess || twain->WaitForRequest() != MSG_XFERREADY) return pages;
    while (!stop) {
      TW_IMAGEINFO info;
      if (twain->GetImageInfo(info) != kSuccess) break;
      std::optional<sim::Image> page = TransferPageUntil(stop);
      if (!page || stop) break;
      pages.push_back(std::move(*page));
      if (twain->EndTransfer().value_or(0) == 0) break;
    }
    return pages;
  }

  std::optional<sim::Image> TransferPageUntil(const std::atomic<bool>& stop) {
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
    if (result != kTransferDone) return std::nullopt;
    const int rows = lines.size() / kCorner.width;
    return sim::Image::FromLines(lines.data(), kCorner.width, kCorner.width, rows, 8);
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
  // Slow enough for the driver's threads to be in the middle of a page when the application ends the batch.
  scanner->SetTiming({.fromAnotherThread = true, .scanMs = 10, .bytesPerSecond = 2'000'000});
  const auto all = [](const sim::Command&) { return true; };
  const int seed = int(row.ending) + (spooled ? std::size(kEndings) : 0);
  ForEachPlace(spooled, 2 * kPlacesInShortForm, seed, all, [&](int index) {
    LoadSheets();
    std::atomic<int> seen = 0;
    std::atomic<bool> stop = false;
    scanner->Observe([&](const sim::Command&) {
      if (seen++ != index) return;
      if (row.ending == Ending::Cancel) return PressCancel();
      stop = true;
    });
    ExpectRightPages(TransferUntil(stop));
    End(row.ending);
    ExpectRecovery();
  });
}

INSTANTIATE_TEST_SUITE_P(Strain, EarlyEnd, testing::Combine(testing::Bool(), testing::ValuesIn(kEndings)),
                         NameOf<NamedEnding>);

class SilentDevice : public DisturbedBatch, public testing::WithParamInterface<bool> {};

// Each command waits out the driver in another way of feeding.
TEST_P(SilentDevice, IsGivenUpAndALateAnswerDoesNoHarm) {
  if (!IsLongRun()) GTEST_SKIP() << "Each trial waits out the driver's 30 seconds";
  constexpr Op kOps[] = {Op::SetWindow, Op::Scan, Op::BufferStatus, Op::Read};
  for (size_t turn = 0; turn < std::size(kOps); ++turn) {
    const Op op = kOps[turn];
    Rehearse(GetParam(), kFeedings[(turn + GetParam() * std::size(kOps)) % std::size(kFeedings)]);
    BeginTrial(win::Format("%s, the second %02Xh", m_feeding->name, unsigned(op)));
    LoadSheets();
    scanner->Inject((op == Op::Read ? Fault::HoldIgnoringAbort() : Fault::Hold()).At(op).After(1));
    EXPECT_LT(CountCorrectPages(twain->Scan()), Pages());
    EXPECT_FALSE(boxes.Take().empty());
    ExpectRecovery();
  }
}

INSTANTIATE_TEST_SUITE_P(Strain, SilentDevice, testing::Bool());

}  // namespace
