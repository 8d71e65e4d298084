// An installation that has lost or garbled a value or a file, and a second program that wants the scanner. The source
// either works or says why not, and it leaves the rest of the installation as it was.
#include <cstring>
#include <filesystem>
#include <fstream>

#include "strain_fixture.h"
#include "win/module.h"

namespace {

constexpr char kReinstall[] = "The necessary file could be missing or damaged";
constexpr char kNoScanner[] = "Cannot communicate with scanner.";

struct Value {
  std::string keyPath;
  std::string name;
  DWORD type;
  std::string bytes;

  TestKey Key() const { return {HKEY_LOCAL_MACHINE, keyPath}; }
  // Writes back the recorded type and bytes, so it undoes a removal, a change of type and an
  // overlong value alike.
  void Restore() const { Key().SetRaw(name.c_str(), type, bytes); }
};

// Takes the whole snapshot before a test damages anything, so that a removal cannot shift the
// index of the enumeration.
std::vector<Value> InstalledValues() {
  std::vector<Value> values;
  for (const char* path : {kDeviceKeyPath, "Software\\Orvane Inc\\Zel Lumetra\\Lumetra",
                           "Software\\Orvane Inc\\Zel Lumetra\\Preference"}) {
    HKEY opened = nullptr;
    RegOpenKeyA(HKEY_LOCAL_MACHINE, path, &opened);
    const win::Key key(opened);
    for (DWORD index = 0;; ++index) {
      char name[MAX_PATH], bytes[MAX_PATH];
      // Both sizes are set anew in each pass, because the call replaces them with the lengths it
      // found; otherwise the next value would have only the room of the last one.
      DWORD nameSize = sizeof name, size = sizeof bytes, type;
      if (RegEnumValueA(opened, index, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(bytes), &size)) break;
      // The explicit size keeps null bytes, including the stored terminator of a string, which the
      // later comparison and Restore rely on.
      values.push_back({path, name, type, std::string(bytes, size)});
    }
  }
  return values;
}

class DamagedInstallation : public StrainFixture {
 protected:
  bool TryOpen() { return twain.emplace().OpenSource() == kSuccess; }

  // A wrong picture fails even if a box was shown, and a box beside a right page is accepted. Only
  // when no whole page came must there have been a box.
  void ExpectCorrectScanOrAMessage() {
    std::vector<TwainPage> pages;
    if (TryOpen()) {
      ChooseCorner(false);
      pages = twain->Scan();
    }
    // Closing comes before the boxes are taken, so one shown on the way out counts too. They are
    // taken even after a good scan, so that none is left for the next trial.
    twain.reset();
    const bool told = !boxes.Take().empty();
    if (!pages.empty() && pages[0].result == kTransferDone) {
      EXPECT_EQ(CornerDifference(ImageOf(pages[0]), kFlatbedPage), "");
    } else {
      EXPECT_TRUE(told) << "The source failed without a word";
    }
  }

  // The text is compared as the beginning of the message, so the constants above can leave out the
  // rest. A second box fails as much as none.
  void ExpectOneBoxSaying(const char* text) {
    const std::vector<std::string> shown = boxes.TakeTexts();
    EXPECT_TRUE(shown.size() == 1 && shown[0].starts_with(text)) << testing::PrintToString(shown);
  }
};

struct Damage {
  const char* name;
  void (*apply)(const Value&);
};

constexpr Damage kDamages[] = {
    {"Missing", [](const Value& value) { value.Key().Remove(value.name.c_str()); }},
    {"Empty", [](const Value& value) { value.Key().SetRaw(value.name.c_str(), value.type, ""); }},
    {"OfTheWrongType",
     [](const Value& value) {
       // A number becomes a string; a value of another type becomes the number 0xFFFFFFFF.
       if (value.type == REG_DWORD) return value.Key().Set(value.name.c_str(), "x");
       value.Key().Set(value.name.c_str(), 0xFFFF'FFFF);
     }},
    {"TooLong", [](const Value& value) { value.Key().SetRaw(value.name.c_str(), value.type, std::string(5000, 'A')); }},
};

class DamagedValue : public DamagedInstallation, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedValue, IsSurvivedOrReportedAndNoOtherIsLost) {
  constexpr int kValuesInShortForm = 8;
  const std::vector<Value> values = InstalledValues();
  // The length of the damage's name serves as the seed: 5 for Empty, 14 for OfTheWrongType, and 7
  // for both Missing and TooLong, which thus pass the same arguments.
  for (const int index : Selection(values.size(), kValuesInShortForm, std::strlen(GetParam().name))) {
    BeginTrial(values[index].name);
    GetParam().apply(values[index]);
    ExpectCorrectScanOrAMessage();
    for (const Value& other : values) {
      if (&other != &values[index]) {
        const auto now = other.Key().Raw(other.name.c_str());
        // A string must keep its exact bytes, and a missing one compares unequal; a value of
        // another type may have changed and need only exist.
        EXPECT_TRUE(other.type == REG_SZ ? now == other.bytes : now.has_value()) << other.name;
      }
      // Covers the damaged value too, which the check above passes over, so the next trial starts
      // from the snapshot.
      other.Restore();
    }
  }
}

TEST_P(DamagedValue, InEveryScanSettingAtOnceStillScans) {
  for (const Value& value : InstalledValues()) {
    // Only numbers are damaged here, so OfTheWrongType writes "x" each time and its other branch
    // is not reached.
    if (value.type == REG_DWORD && value.name != "DiskSpaceChk" && value.name != "LUN Number") GetParam().apply(value);
  }
  Open();
  ExpectCorrectFlatbedScan();
}

INSTANTIATE_TEST_SUITE_P(Strain, DamagedValue, testing::ValuesIn(kDamages),
                         [](const auto& info) { return info.param.name; });

TEST_F(DamagedInstallation, AMissingOrGarbledPaperFileStillScans) {
  const std::string path = InstalledFile("paper.ini");
  // The empty text stands for no file at all. The second gives its length, 13, because it would
  // otherwise be cut at its null byte, after three bytes; with the brackets it comes to 70,013.
  const std::string contents[] = {
      "",
      std::string("\xFF\xFE[\0\x01=\n[[]]\r=", 13) + std::string(70'000, '['),
      "[Paper12]\nPaperWidth=0\nPaperHeight=-3\nPaperEdge=x\n",
      "[Paper12]\nPaperWidth=99999999999999999999\nPaperHeight=1e308\nPaperEdge=99999999999\n",
  };
  for (const std::string& content : contents) {
    BeginTrial(content.empty() ? "no file" : "a file of " + std::to_string(content.size()) + " bytes");
    std::filesystem::remove(path);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // source opens.
    if (!content.empty()) std::ofstream(path, std::ios::binary) << content;
    Open();
    ExpectCorrectFlatbedScan();
    ChooseCorner(true);
    ExpectCorrectFeederScan();
  }
}

TEST_F(DamagedInstallation, ALibraryThatTheOpenNeedsIsReportedUntilItIsBack) {
  const std::pair<const char*, const char*> libraries[] = {
      {"quibbin.dll", kReinstall}, {"tarrock.dll", kReinstall}, {"brannock.dll", kReinstall},
      {"salvent.dll", kReinstall}, {"morlet.dll", kReinstall},  {"ostrel.dll", kReinstall},
      {"imgrot.dll", kNoScanner},
  };
  for (const auto& [library, message] : libraries) {
    BeginTrial(library);
    std::filesystem::rename(InstalledFile(library), "away");
    EXPECT_FALSE(TryOpen());
    ExpectOneBoxSaying(message);
    // Put back before the next turn, so that one library is missing at a time.
    std::filesystem::rename("away", InstalledFile(library));
    // When a library does not load, Wine keeps those that it had loaded for it.
    for (const auto& other : libraries) FreeLibrary(GetModuleHandleA(other.first));
  }
  Open();
  ExpectCorrectFlatbedScan();
}

TEST_F(DamagedInstallation, ALibraryThatOnlySomeScansNeedSparesTheOthers) {
  TestKey::Device().Set("UseRDD", 1);
  for (const char* library : {"fenwyn.dll", "zelrdd.dll", "snqlib32.dll"}) {
    std::filesystem::remove(InstalledFile(library));
  }
  // The search order would find the binarizer beside this program, unless a library of its name is loaded already.
  std::filesystem::copy_file(InstalledFile("imgrot.dll"), "snqlib32.dll");
  // Lives until the test ends, so that the name stays taken through the scans below.
  const win::Library impostor = win::Library::LoadFrom(std::filesystem::absolute("snqlib32.dll").string());
  Open();

  EXPECT_EQ(twain->Enable(true), Failure(TWCC_OPERATIONERROR));
  ExpectOneBoxSaying(kReinstall);
  EXPECT_TRUE(TakeRequestsToClose());

  ChooseCorner(false);
  twain->SetDepth(1);
  EXPECT_EQ(twain->Enable(false), Failure(TWCC_BUMMER));
  ExpectOneBoxSaying(kReinstall);
  EXPECT_TRUE(TakeRequestsToClose());

  // The source has stayed open through both failures and must still deliver a right page.
  ChooseCorner(true);
  ExpectCorrectFeederScan();
}

TEST_F(DamagedInstallation, ASecondProgramIsRefusedOnlyWhileTheSourceIsOpen) {
  constexpr int kOpened = 0, kRefusedQuietly = 1;
  const std::string second = '"' + win::PathBesideModule("second_application.exe") + '"';
  Open();
  EXPECT_EQ(RunProgram(second), kRefusedQuietly);
  // The refused program must not have disturbed the session that was there first.
  ExpectCorrectFlatbedScan();
  twain.reset();
  EXPECT_EQ(RunProgram(second), kOpened);
}

}  // namespace
