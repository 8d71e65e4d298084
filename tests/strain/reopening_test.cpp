// A host that opens and closes the source all day, beside others that do the same.
#include "harness/installation.h"
#include "second_application/second_application.h"
#include "strain_fixture.h"
#include "win/module.h"

namespace {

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
