// Hosts that let go of the source without closing it: one that frees the source manager with the window up, whether or
// not that manager frees the source, and our source manager, which frees the source after a close that it refused. The
// protocol manager stays loaded then, but the next open, in this process or in another, must find the scanner free.
#include "harness/installation.h"
#include "system_fixture.h"
#include "win/module.h"

namespace {

constexpr int kOpened = 0;  // second_application's exit code

class CarelessHost : public SystemTest {
 protected:
  static bool IsClaimed() { return bool(win::Handle(OpenMutexA(SYNCHRONIZE, FALSE, "quibbin data mutex"))); }
  static int OpenElsewhere() { return RunProgram('"' + win::PathBesideModule("second_application.exe") + '"'); }
};

TEST_F(CarelessHost, LeavesTheScannerFreeForTheNextOpenHereAndElsewhere) {
  const struct {
    const char* leaving;
    bool scanning;
    win::Library (*leave)(TwainClient& twain);  // gives what the host keeps of the source
  } ways[] = {
      {"freeing the source manager with the window up", false,
       [](TwainClient& twain) {
         EXPECT_EQ(twain.Enable(true), kSuccess);
         twain.FreeManager();
         EXPECT_FALSE(GetModuleHandleA("TWAIN_32.DLL"));
         return win::Library();
       }},
      {"freeing a source manager that leaves the source loaded, as one of the second version does", false,
       [](TwainClient& twain) {
         win::Library kept = win::Library::Retain(GetModuleHandleA("hollin.ds"));
         EXPECT_EQ(twain.Enable(true), kSuccess);
         twain.FreeManager();
         return kept;
       }},
      {"closing in the middle of a batch", true,
       [](TwainClient& twain) {
         EXPECT_EQ(twain.CloseSource(), Failure(TWCC_OPERATIONERROR));
         return win::Library();
       }},
  };
  for (const auto& [leaving, scanning, leave] : ways) {
    SCOPED_TRACE(leaving);
    OpenFlatbed();
    if (scanning) Start();
    const win::Library kept = leave(*twain);
    EXPECT_FALSE(IsClaimed());
    EXPECT_EQ(OpenElsewhere(), kOpened);

    OpenFlatbed();
    EXPECT_PAGE(ScanOne(), Expected(0));
    EXPECT_EQ(twain->CloseSource(), kSuccess);
    EXPECT_FALSE(GetModuleHandleA("quibbin.dll")) << "freed with the close";
    EXPECT_FALSE(IsClaimed());
    EXPECT_FALSE(scanner->IsReserved());
  }
}

}  // namespace
