// Which binarizer an installed Salvent takes. This program must not link Salvent: the source would be given that copy.
#include "support/source_fixture.h"
#include "win/module.h"

namespace {

class BinarizerSearch : public SourceFixture {
 protected:
  std::string FolderOfBinarizerInUse() {
    Open();
    twain->SetDepth(1);
    twain->SetFrame(0, 0, 2, 2);
    std::string folder;
    scanner->Observe([&](const sim::Command&) {
      if (const HMODULE library = GetModuleHandleA("SNQLIB32.DLL")) {
        folder = win::ModuleFolder(library);
      }
    });
    ImageOf(twain->Scan().at(0));
    twain.reset();
    scanner->Observe(nullptr);
    return folder;
  }
};

// The search order starts in this program's folder, which has the library too.
TEST_F(BinarizerSearch, LooksBesideSalventFirstAndThenByTheSearchOrder) {
  EXPECT_STRCASEEQ(FolderOfBinarizerInUse().c_str(), kInstallFolder);
  ASSERT_TRUE(DeleteFileA(InstalledFile("snqlib32.dll").c_str()));
  EXPECT_STRCASEEQ(FolderOfBinarizerInUse().c_str(), win::ModuleFolder().c_str());
}

}  // namespace
