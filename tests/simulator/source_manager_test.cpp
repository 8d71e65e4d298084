// The source manager, with copies of a trivial source below twain_32.
#include <gtest/gtest.h>

#include <filesystem>

#include "twain/twain.h"
#include "win/handles.h"
#include "win/module.h"
#include "win/text.h"

namespace {

// SetUp and TearDown delete this folder with all its contents, so each test sees just the three
// copies made for it.
const std::filesystem::path kSourcesFolder = "C:\\windows\\twain_32";

class SourceManager : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove_all(kSourcesFolder);
    std::filesystem::create_directories(kSourcesFolder / "maker");
    // The copies differ only in name and place: one in the folder itself, one below it with its
    // extension in capitals, and one that is no .ds file and must not be listed.
    for (const char* file : {"busy.ds", "maker\\echo.DS", "maker\\helper.dll"}) {
      std::filesystem::copy_file(win::PathBesideModule("echo_source.dll"), kSourcesFolder / file);
    }
    HWND window = m_window.Get();
    // The manager takes a pointer to the window handle, and this window later receives its wake-up
    // messages.
    ASSERT_EQ(Call(nullptr, DAT_PARENT, MSG_OPENDSM, &window), TWRC_SUCCESS);
  }
  void TearDown() override { std::filesystem::remove_all(kSourcesFolder); }

  TW_UINT16 Call(TW_IDENTITY* destination, TW_UINT16 type, TW_UINT16 message, void* data) {
    return m_library.Find<DsmEntryProc>("DSM_Entry")(&m_application, destination, DG_CONTROL, type, message, data);
  }
  // Without a destination the question goes to the manager itself, which must still know the
  // reason when the source is already unloaded.
  TW_UINT16 Condition() {
    TW_STATUS status{};
    Call(nullptr, DAT_STATUS, MSG_GET, &status);
    return status.ConditionCode;
  }
  TW_UINT16 Open(const char* name) {
    win::CopyText(m_source.ProductName, name);
    return Call(nullptr, DAT_IDENTITY, MSG_OPENDS, &m_source);
  }

  // Members are destroyed in reverse order, so the window goes before the library is released.
  win::Library m_library = win::Library::Load("TWAIN_32.DLL");
  win::OwnedWindow m_window{CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)};
  TW_IDENTITY m_application{};
  TW_IDENTITY m_source{};
};

TEST_F(SourceManager, ListsTheSourcesInAndBelowItsFolderAndFreesThem) {
  std::vector<std::string> names;
  // Each call overwrites m_source, so the name is copied before the next. "busy" is listed too,
  // since it fails only when opened.
  for (TW_UINT16 message = MSG_GETFIRST; Call(nullptr, DAT_IDENTITY, message, &m_source) == TWRC_SUCCESS;
       message = MSG_GETNEXT) {
    names.push_back(m_source.ProductName);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"busy", "echo"}));
  EXPECT_EQ(GetModuleHandleA("echo.ds"), nullptr);
}

TEST_F(SourceManager, SaysWhyASourceDidNotOpen) {
  EXPECT_EQ(Open("absent"), TWRC_FAILURE);
  EXPECT_EQ(Condition(), TWCC_NODS);
  EXPECT_EQ(Open("busy"), TWRC_FAILURE);
  // This code is the source's own answer to DAT_STATUS, so the manager must fetch it before it
  // unloads the source.
  EXPECT_EQ(Condition(), TWCC_MAXCONNECTIONS);
  EXPECT_EQ(GetModuleHandleA("busy.ds"), nullptr);
  EXPECT_EQ(Call(&m_source, DAT_CAPABILITY, MSG_GET, nullptr), TWRC_FAILURE);
  EXPECT_EQ(Condition(), TWCC_BADDEST);
}

TEST_F(SourceManager, ForwardsTripletsAndHandsOverTheSourcesMessagesInOrder) {
  ASSERT_EQ(Open("echo"), TWRC_SUCCESS);
  // The source returns the message number for a triplet it does not handle, which proves that the
  // call reached it.
  EXPECT_EQ(Call(&m_source, DAT_CAPABILITY, MSG_RESET, nullptr), MSG_RESET);
  ASSERT_EQ(Call(&m_source, DAT_USERINTERFACE, MSG_ENABLEDS, nullptr), TWRC_SUCCESS);

  MSG wakeUp;
  TW_EVENT event{&wakeUp, MSG_NULL};
  for (const TW_UINT16 expected : {MSG_XFERREADY, MSG_CLOSEDSREQ}) {
    // PeekMessageA does not wait, so the wake-up must already be in the queue, one for each
    // message from the source.
    ASSERT_TRUE(PeekMessageA(&wakeUp, m_window.Get(), 0, 0, PM_REMOVE));
    EXPECT_EQ(Call(&m_source, DAT_EVENT, MSG_PROCESSEVENT, &event), TWRC_DSEVENT);
    EXPECT_EQ(event.TWMessage, expected);
  }
  // With no message left to hand over, the event goes on to the source, which returns its number.
  EXPECT_EQ(Call(&m_source, DAT_EVENT, MSG_PROCESSEVENT, &event), MSG_PROCESSEVENT);

  // The manager refuses to close while a source is open.
  EXPECT_EQ(Call(nullptr, DAT_PARENT, MSG_CLOSEDSM, nullptr), TWRC_FAILURE);
  EXPECT_EQ(Call(nullptr, DAT_IDENTITY, MSG_CLOSEDS, &m_source), TWRC_SUCCESS);
  EXPECT_EQ(GetModuleHandleA("echo.ds"), nullptr);
  EXPECT_EQ(Call(nullptr, DAT_PARENT, MSG_CLOSEDSM, nullptr), TWRC_SUCCESS);
}

}  // namespace
