// A host that opens and closes the source all day. Every open loads the source's libraries afresh and every close
// frees them; the driver loads ASPI at each connect, and an application may load its source manager for each open.
#include <windows.h>

#include "harness/installation.h"
#include "second_application/second_application.h"
#include "strain_fixture.h"
#include "win/handles.h"
#include "win/module.h"

namespace {

// A process has 1,088 thread-local slots. A library that keeps one at every load ends its host after that many.
constexpr int kMoreLoadsThanSlots = 1'200;

class Reloading : public testing::TestWithParam<const char*> {};

TEST_P(Reloading, OutlastsTheThreadLocalSlotsOfItsHost) {
  const std::string path = win::PathBesideModule(GetParam());
  ASSERT_EQ(GetModuleHandleA(path.c_str()), nullptr) << "a library that this program keeps cannot be freed";
  for (int load = 0; load < kMoreLoadsThanSlots; ++load) {
    const HMODULE library = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_NE(library, nullptr) << "load " << load << " of " << path;
    FreeLibrary(library);
  }
  const DWORD slot = TlsAlloc();
  EXPECT_NE(slot, TLS_OUT_OF_INDEXES);
  TlsFree(slot);
}

// What the source loads (the protocol manager brings the manager, the scanner interface and the enhancement library
// with it), and the simulator's libraries in the place of the machine's.
INSTANTIATE_TEST_SUITE_P(Strain, Reloading,
                         testing::Values("hollin.ds", "quibbin.dll", "morlet.dll", "fenwyn.dll", "ostrel.dll",
                                         "imgrot.dll", "zelrdd.dll", "SNQLIB32.DLL", "WNASPI32.DLL", "TWAIN_32.DLL"));

// Several programs take turns with the source. None of them has the simulated scanner loaded, so it goes with each
// close, as a real ASPI layer would.
using Reopening = StrainFixture;

TEST_F(Reopening, ProgramsSideBySideOpenTheSourceThousandsOfTimes) {
  constexpr int kPrograms = 4;
  const int opens = IsLongRun() ? 600 : 5;
  const std::string command = '"' + win::PathBesideModule("second_application.exe") + "\" " + std::to_string(opens);
  const win::Handle opened(CreateEventA(nullptr, FALSE, FALSE, kOpenedEvent));
  std::vector<win::Handle> programs;
  for (int program = 0; program < kPrograms; ++program) programs.push_back(StartProgram(command));
  BeginTrial("programs side by side");
  for (int program = 0; program < kPrograms; ++program) {
    // Each open counts as progress, so that a program that hangs ends the test.
    const HANDLE events[] = {programs[program].Get(), opened.Get()};
    while (WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0) NoteProgress();
    DWORD status = 0;
    GetExitCodeProcess(programs[program].Get(), &status);
    EXPECT_EQ(status, 0u) << "program " << program;
  }
}

}  // namespace
