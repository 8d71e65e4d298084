// Help, where no help file is installed: the user is told so, and no help program is started to hang about empty.
#include <windows.h>

#include <tlhelp32.h>

#include "frame/frame_ids.h"
#include "pages/page_ids.h"
#include "support/window_fixture.h"
#include "win/handles.h"

namespace {

constexpr const char* kNoHelpText = "No help file is installed for this scanner.";

// The processes of the prefix that run the system's help program.
std::vector<DWORD> HelpPrograms() {
  std::vector<DWORD> found;
  const win::Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot.Get(), &entry); more; more = Process32Next(snapshot.Get(), &entry)) {
    if (lstrcmpiA(entry.szExeFile, "winhlp32.exe") == 0 || lstrcmpiA(entry.szExeFile, "winhelp.exe") == 0) {
      found.push_back(entry.th32ProcessID);
    }
  }
  return found;
}

class Help : public WindowFixture {
 protected:
  ~Help() override {
    // A help program that a faulty window started would outlast the test and hold the prefix's output.
    for (const DWORD id : HelpPrograms()) {
      const win::Handle process(OpenProcess(PROCESS_TERMINATE, FALSE, id));
      TerminateProcess(process.Get(), 0);
    }
  }

  // Each way to ask for help, from the toolbar, the keyboard and a dialog.
  void AskForHelpEveryWay() {
    const auto expectOneBoxAndNoProgram = [this](const char* way) {
      SCOPED_TRACE(way);
      EXPECT_EQ(boxes.TakeTexts(), std::vector<std::string>{kNoHelpText});
      EXPECT_EQ(HelpPrograms().size(), 0u);
    };
    ClickTool(ID_HELP_FINDER);
    expectOneBoxAndNoProgram("toolbar");
    PressKey(VK_F1);
    expectOneBoxAndNoProgram("F1");
    InModalDialog([this] { Click(IDC_FEEDER_SETTINGS); },
                  [&] {
                    Click(ID_HELP);
                    expectOneBoxAndNoProgram("Feeder Settings");
                    Click(IDCANCEL);
                  });
  }
};

TEST_F(Help, WithoutAHelpFileSaysSoOnceAndStartsNothing) {
  TestKey::Device().Set("UseFeeder", 1u);
  OpenWindow();
  AskForHelpEveryWay();
  CloseWindow();

  TestKey::Device().Set("HelpFile", "C:\\nowhere\\lumetra.hlp");
  OpenWindow();
  AskForHelpEveryWay();
}

}  // namespace
