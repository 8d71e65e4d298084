// DS_Entry itself, called as a source manager would and as none should.
#include <filesystem>

#include "support/wait.h"
#include "system_fixture.h"
#include "win/module.h"

namespace {

// Loads hollin.ds, looks up DS_Entry and calls it directly, so that each test chooses the origin,
// the message and the data, bad ones included. Send is the usual way in: it turns a return code
// into a result and, after a failure, fetches the condition with a second call. Identity uses it
// for messages about the source itself. Whether the source has really opened or closed is judged
// from outside, by whether quibbin.dll is loaded, what PATH holds and whether the scanner is
// reserved. Tests share the process, so the destructor closes what a test left open and restores
// PATH.
class Entry : public SystemTest {
 protected:
  ~Entry() override {
    // This body runs before the members are destroyed, so m_library still holds the code that
    // m_entry points to. A test that stopped at a failed assertion gets its close here.
    if (GetModuleHandleA("quibbin.dll")) Identity(MSG_CLOSEDS);
    SetEnvironmentVariableA("PATH", m_path.c_str());
  }

  TwainResult Send(TW_UINT16 type, TW_UINT16 message, void* data, TW_IDENTITY* origin) {
    const TW_UINT16 code = m_entry(origin, DG_CONTROL, type, message, data);
    // The condition is asked for as the application, whatever the origin of the failed message.
    // Asking uses it up, so a second Condition() after a failed Send does not give the same
    // answer.
    return {code, code == TWRC_FAILURE ? Condition() : TWCC_SUCCESS};
  }
  TwainResult Identity(TW_UINT16 message) { return Send(DAT_IDENTITY, message, &source, &application); }
  TW_UINT16 Image(TW_UINT16 type, void* data) { return m_entry(&application, DG_IMAGE, type, MSG_GET, data); }
  TW_UINT16 Condition() {
    TW_STATUS status{};
    EXPECT_EQ(m_entry(&application, DG_CONTROL, DAT_STATUS, MSG_GET, &status), TWRC_SUCCESS);
    return status.ConditionCode;
  }

  const TestKey key = TestKey::Product("Lumetra");
  TW_IDENTITY application{5, {}, 1, 6, DG_CONTROL | DG_IMAGE, "", "", "Entry"};
  TW_IDENTITY source{};
  const win::Library m_library = win::Library::Load(InstalledFile("hollin.ds"));
  // Members are initialized in the order of declaration, so this must stay below m_library.
  DsEntryProc* const m_entry = m_library.Find<DsEntryProc>("DS_Entry");
  const std::string m_path = EnvironmentText("PATH");
};

TEST_F(Entry, TellsItsIdentityFromTheRegistryWithoutLoadingAnything) {
  // A TW_STR32 has room for 33 characters and a terminator, so 40 are cut to 33.
  key.Set("ProductFamily", std::string(40, 'f'));
  // The Id belongs to the source manager, so filling in the identity must leave it alone.
  source.Id = 77;
  EXPECT_EQ(Send(DAT_IDENTITY, MSG_GET, &source, nullptr), kSuccess);
  EXPECT_EQ(source.Id, 77u);
  EXPECT_STREQ(source.ProductName, "Qor Lumetra");
  EXPECT_EQ(source.ProductFamily, std::string(33, 'f'));
  EXPECT_EQ(source.ProtocolMinor, 6);
  EXPECT_EQ(source.SupportedGroups, DG_CONTROL | DG_IMAGE);

  EXPECT_EQ(Send(DAT_IDENTITY, MSG_GET, nullptr, nullptr), kBadValue);
  EXPECT_EQ(Send(DAT_STATUS, MSG_GET, nullptr, nullptr), kBadValue);
  EXPECT_EQ(Send(DAT_IDENTITY, MSG_OPENDS, &source, nullptr), kBadValue);
  // Send has already collected the bad value of the refused open, so this is the answer when no
  // such condition is left and the source is not loaded.
  EXPECT_EQ(Condition(), TWCC_OPERATIONERROR);
  EXPECT_FALSE(GetModuleHandleA("quibbin.dll"));
}

TEST_F(Entry, OpensWithDefaultsWhenItsSettingsAreMissing) {
  key.RemoveKey();
  EXPECT_EQ(Identity(MSG_GET), kSuccess);
  EXPECT_STREQ(source.ProductName, "Qor Lumetra");
  const TestKey copy(HKEY_CURRENT_USER, "Software\\Orvane Information Systems\\Lumetra\\Lumetra");
  // Checked before the open, so asking for the identity is enough to write the settings anew. Case
  // is ignored, as it is in Windows paths.
  EXPECT_EQ(lstrcmpiA(copy.Text("InstallDirectory").value_or("").c_str(), kInstallFolder), 0);
  EXPECT_EQ(Identity(MSG_OPENDS), kSuccess);
}

// A source manager loads every source on the machine to list them, so loading alone must write nothing.
TEST_F(Entry, LeavesNoTraceWhenItIsOnlyLoaded) {
  std::filesystem::create_directory("Listed");
  ASSERT_TRUE(CopyFileA(InstalledFile("hollin.ds").c_str(), "Listed\\hollin.ds", FALSE));
  // The key ends in the name of the folder that the copy lies in.
  const TestKey copy(HKEY_CURRENT_USER, "Software\\Orvane Information Systems\\Lumetra\\Listed");
  // A full path makes Windows map the copy as a module of its own, though the fixture has a
  // hollin.ds loaded already, so its loading code really runs here.
  const win::Library listed = win::Library::LoadFrom(std::filesystem::absolute("Listed\\hollin.ds").string());
  ASSERT_TRUE(listed);
  EXPECT_EQ(copy.Text("InstallDirectory"), std::nullopt);

  TW_IDENTITY identity{};
  // The first call, unlike the loading, may write, and the value expected below shows that it did.
  EXPECT_EQ(listed.Find<DsEntryProc>("DS_Entry")(&application, DG_CONTROL, DAT_IDENTITY, MSG_GET, &identity),
            TWRC_SUCCESS);
  EXPECT_TRUE(copy.Text("InstallDirectory"));
}

TEST_F(Entry, SaysOnceWhyItCannotOpen) {
  // The first name finds no library, while the second is a library of the product that is not a
  // manager. Both must end in the same condition and the same box.
  for (const char* manager : {"missing.dll", "brannock.dll"}) {
    key.Set("TWAINManagerFile", manager);
    EXPECT_EQ(Identity(MSG_OPENDS), Failure(TWCC_OPERATIONERROR));
    ExpectOneBox("could be missing or damaged,\nor the settings");
  }
  // Without the value the usual manager is used, so the failures below come from the device side.
  key.Remove("TWAINManagerFile");

  TestKey::Device().Set("DeviceDriver", "missing.dll");
  EXPECT_EQ(Identity(MSG_OPENDS).code, TWRC_FAILURE);
  // The space before the line break tells this box from the one above, whose text has none there.
  ExpectOneBox("damaged, \nor the");
  TestKey::Device().Set("DeviceDriver", "morlet.dll");

  scanner->Inject(sim::Fault::SwitchOff());
  EXPECT_EQ(Identity(MSG_OPENDS).code, TWRC_FAILURE);
  ExpectOneBox("Cannot communicate with scanner");

  scanner->Repair();
  // The same loaded library must open after all these failures, so none of them may leave anything
  // behind that blocks an open.
  EXPECT_EQ(Identity(MSG_OPENDS), kSuccess);
}

TEST_F(Entry, FailsQuietlyWhileASourceIsOpenElsewhere) {
  // The mutex is created without being owned: that its name exists is enough to refuse the open.
  win::Handle elsewhere(CreateMutexA(nullptr, FALSE, "quibbin data mutex"));
  EXPECT_EQ(Identity(MSG_OPENDS).code, TWRC_FAILURE);
  // The name goes with its last handle, so the open below also shows that the refused one kept no
  // handle to it.
  elsewhere.Reset();
  EXPECT_EQ(Identity(MSG_OPENDS), kSuccess);
}

TEST_F(Entry, ServesOnlyTheApplicationThatOpenedIt) {
  TW_UINT32 group = 0;
  TW_CAPABILITY capability{ICAP_UNITS, 0, nullptr};
  // A capability can be asked about with no origin and before any open, whereas the transfer group
  // below has to wait for one.
  EXPECT_EQ(Send(DAT_CAPABILITY, MSG_QUERYSUPPORT, &capability, nullptr), kSuccess);
  EXPECT_EQ(Send(DAT_XFERGROUP, MSG_GET, &group, nullptr), kOutOfTurn);
  ASSERT_EQ(Identity(MSG_OPENDS), kSuccess);

  TW_IDENTITY stranger = application;
  // Only the Id differs, 6 instead of 5, so that is what an origin is told apart by.
  ++stranger.Id;
  // Called without Send so that the condition of this failure stays uncollected. The stranger's
  // refusal then sets none of its own and Condition() finds this one; the next refusal finds it
  // used up and reports TWCC_SUCCESS.
  m_entry(&application, DG_CONTROL, DAT_PARENT, MSG_GET, &group);
  EXPECT_EQ(Send(DAT_XFERGROUP, MSG_GET, &group, &stranger), Failure(TWCC_BADPROTOCOL)) << "the earlier condition";
  EXPECT_EQ(Send(DAT_XFERGROUP, MSG_GET, &group, nullptr), Failure(TWCC_SUCCESS));
  EXPECT_EQ(Send(DAT_XFERGROUP, MSG_GET, &group, &application), kSuccess);
  EXPECT_EQ(group, DG_IMAGE);
}

// A source manager keeps a source whose close fails, and its application carries on: a refused close must leave the
// batch, its page and the scanner as they were.
TEST_F(Entry, ARefusedCloseLeavesTheBatchAsItWas) {
  ASSERT_EQ(Identity(MSG_OPENDS), kSuccess);
  TW_USERINTERFACE withoutWindow{false, false, nullptr};
  ASSERT_EQ(Send(DAT_USERINTERFACE, MSG_ENABLEDS, &withoutWindow, &application), kSuccess);
  TW_IMAGEINFO info{};
  // Once the image can be described, a page is waiting to be transferred, and that is the state in
  // which a close must be refused.
  ASSERT_TRUE(Eventually([&] { return Image(DAT_IMAGEINFO, &info) == TWRC_SUCCESS; }));

  TW_IDENTITY stranger = application;
  ++stranger.Id;
  EXPECT_EQ(Send(DAT_IDENTITY, MSG_CLOSEDS, &source, &stranger).code, TWRC_FAILURE);
  EXPECT_EQ(Identity(MSG_CLOSEDS), Failure(TWCC_OPERATIONERROR));
  TW_HANDLE bitmap = nullptr;
  EXPECT_EQ(Image(DAT_IMAGENATIVEXFER, &bitmap), TWRC_XFERDONE);
  // TWAIN leaves a natively transferred bitmap to the application to free.
  const win::GlobalBlock page(bitmap);
  EXPECT_TRUE(page);
  TW_PENDINGXFERS pending{};
  // The transfer is ended and the source disabled, in this order, before the close that is
  // expected to work.
  EXPECT_EQ(Send(DAT_PENDINGXFERS, MSG_ENDXFER, &pending, &application), kSuccess);
  EXPECT_EQ(pending.Count, 0);
  EXPECT_EQ(Send(DAT_USERINTERFACE, MSG_DISABLEDS, &withoutWindow, &application), kSuccess);
  EXPECT_EQ(Identity(MSG_CLOSEDS), kSuccess);
  EXPECT_FALSE(GetModuleHandleA("quibbin.dll"));
}

// Or a source manager would be left holding it, and the scanner with it.
TEST_F(Entry, ASourceThatIsNotOpenAlwaysCloses) {
  EXPECT_EQ(Identity(MSG_CLOSEDS), kSuccess);
  EXPECT_FALSE(GetModuleHandleA("quibbin.dll"));

  TW_CAPABILITY capability{ICAP_UNITS, 0, nullptr};
  // This question loads quibbin.dll without opening the source, so the close below has something
  // to unload although no open came before it.
  EXPECT_EQ(Send(DAT_CAPABILITY, MSG_QUERYSUPPORT, &capability, &application), kSuccess);
  const win::GlobalBlock container(capability.hContainer);
  ASSERT_TRUE(GetModuleHandleA("quibbin.dll"));
  EXPECT_EQ(Identity(MSG_CLOSEDS), kSuccess);
  EXPECT_FALSE(GetModuleHandleA("quibbin.dll"));
  EXPECT_FALSE(scanner->IsReserved());
}

TEST_F(Entry, TakesOutOfPathOnlyWhatItPutThere) {
  // The longer folder begins with the very text of the entry, so a plain text search would find
  // the entry inside it.
  const std::string folder = kInstallFolder, entry = ';' + folder, longer = entry + "\\old";
  // In the first case the open appends the entry, and others then add text on both sides of it:
  // the close must cut out the whole entry and not the start of the longer one. In the other two
  // the open adds nothing, because PATH already contains that text, so the close must remove
  // nothing.
  const struct {
    std::string before, whileOpen, changedTo, after;
  } cases[] = {
      {"C:\\a", "C:\\a" + entry, "C:\\a" + longer + entry + ";C:\\b", "C:\\a" + longer + ";C:\\b"},
      {"C:\\a" + entry, "C:\\a" + entry, "C:\\a" + entry, "C:\\a" + entry},
      {"C:\\a" + longer, "C:\\a" + longer, "C:\\a" + longer, "C:\\a" + longer},
  };
  for (const auto& [before, whileOpen, changedTo, after] : cases) {
    SetEnvironmentVariableA("PATH", before.c_str());
    ASSERT_EQ(Identity(MSG_OPENDS), kSuccess);
    EXPECT_EQ(EnvironmentText("PATH"), whileOpen);
    SetEnvironmentVariableA("PATH", changedTo.c_str());
    EXPECT_EQ(Identity(MSG_CLOSEDS), kSuccess);
    EXPECT_EQ(EnvironmentText("PATH"), after);
    EXPECT_FALSE(GetModuleHandleA("tarrock.dll"));
  }
}

TEST_F(Entry, FindsItsOwnLibrariesWhenPathIsTooLongToExtend) {
  const std::string path(1000, 'p');
  SetEnvironmentVariableA("PATH", path.c_str());
  TestKey::Product("Preference").Set("TextEnhance", 1);
  Open();
  Choose(1);
  Start();
  // PATH is unchanged while scanning, so the libraries below were found in the install folder by
  // other means.
  EXPECT_EQ(EnvironmentText("PATH"), path);
  for (const char* library : {"tarrock.dll", "brannock.dll", "salvent.dll", "snqlib32.dll"}) {
    EXPECT_EQ(lstrcmpiA(win::ModuleFolder(GetModuleHandleA(library)).c_str(), kInstallFolder), 0) << library;
  }
  // Closes the fixture's own session first. With quibbin.dll still loaded, ~Entry would send a
  // close for an application that did not open it.
  twain.reset();
}

TEST_F(Entry, ACameraHasItsWindowUpWhileItIsOpen) {
  TestKey::Device().Set("Glimmex", 1);
  ASSERT_TRUE(CopyFileA(win::PathBesideModule("camera_window.dll").c_str(), "dravik.dll", FALSE));
  ASSERT_EQ(Identity(MSG_OPENDS), kSuccess);
  EXPECT_EQ(EnvironmentText("CAMERA_WINDOW"), "up");
  // A close without an origin is refused while the source is open, and the window must survive
  // that.
  EXPECT_EQ(Send(DAT_IDENTITY, MSG_CLOSEDS, &source, nullptr).code, TWRC_FAILURE);
  EXPECT_EQ(EnvironmentText("CAMERA_WINDOW"), "up") << "a close that failed";
  EXPECT_EQ(Identity(MSG_CLOSEDS), kSuccess);
  EXPECT_EQ(EnvironmentText("CAMERA_WINDOW"), "down");
  EXPECT_FALSE(GetModuleHandleA("dravik.dll"));
}

}  // namespace
