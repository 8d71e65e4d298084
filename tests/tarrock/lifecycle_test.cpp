// Opening, clients, hosting of the window, and the messages that failures bring.
#include "manager_fixture.h"

namespace {

using Lifecycle = ManagerFixture;
using Hosting = ManagerFixture;

// Opens and closes the manager, registers clients, and loads and frees the window library,
// checking the result code and the box for each failure. Internal failures share this text and
// also ask the clients to close, while setup failures have the text below. The hosting tests
// script the window's replies through uiAnswers and read what it was sent from uiMessages. A
// window that failed stays loaded until DisableIop succeeds.
constexpr char kInternalError[] = "Internal Error occurred.(Code: 7000)\nScanner driver will be closed.";
constexpr char kSetupError[] = "The necessary file could be missing or damaged,";

bool IsWindowLibraryLoaded() { return GetModuleHandleA("fenwyn.dll") != nullptr; }

// One counter for each index. A callback is not told which client it belongs to, so each client
// needs a function and a counter of its own.
template <int>
int calls = 0;
template <int kIndex>
void CountCall(unsigned long, unsigned long) {
  ++calls<kIndex>;
}
template <int... kIndexes>
std::vector<IopNotifyCallback> Counters(std::integer_sequence<int, kIndexes...>) {
  // Expands to one distinct function for each index, since the same address registered twice would
  // be refused as a duplicate.
  return {CountCall<kIndexes>...};
}

TEST_F(Lifecycle, MissingOrForeignDriverIsASetupErrorForTheCallerToShow) {
  // The first library does not exist, and the second is not a scanner driver. Both must give the
  // same error.
  for (const std::string driver : {"nowhere.dll", "imgrot.dll"}) {
    TestKey::Device().Set("DeviceDriver", driver);
    EXPECT_EQ(TryOpen(), IOP_E_SETUP) << driver;
    EXPECT_TRUE(std::string(errorText).starts_with(kSetupError)) << errorText;
    // Also needed after a failed open, so that the second try starts from a closed manager.
    manager.CloseIopManager();
  }
}

TEST_F(Lifecycle, FailureThatTheDriverShowedIsPassedOn) {
  scanner->Inject(sim::Fault::SwitchOff());
  EXPECT_TRUE(IsReportedByDriver(TryOpen()));
  EXPECT_EQ(boxes.Take().size(), 1u);
}

TEST_F(Lifecycle, ClientsAreLimitedAndHearNothingAfterLeaving) {
  const auto clients = Counters(std::make_integer_sequence<int, 33>());
  for (size_t i = 0; i < 32; ++i) ASSERT_EQ(manager.Register(clients[i]), 0);
  // All 32 places are taken by now, so this also shows that a duplicate is recognized before the
  // limit is checked.
  EXPECT_EQ(manager.Register(clients[0]), IOP_E_ALREADYREGISTERED);
  EXPECT_EQ(manager.Register(clients[32]), IOP_E_TOOMANYCALLBACKS);
  const auto shown = boxes.Take();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, kInternalError);
  EXPECT_EQ(shown[0].caption, "Qor Lumetra v1.10");
  // The two refused registrations each sent a close request to the clients already registered.
  EXPECT_EQ(calls<31>, 2) << "Each message asks to close";

  EXPECT_EQ(manager.Unregister(clients[0]), 0);
  EXPECT_EQ(manager.Unregister(clients[0]), IOP_E_NOTREGISTERED);
  manager.CloseUIRequest();
  EXPECT_EQ(calls<0>, 2);
  // The last request reaches client 31 for the third time, while client 0, which has left, stays
  // at two.
  EXPECT_EQ(calls<31>, 3);
}

TEST_F(Lifecycle, MessageTableHoldsTheTextsUnderTheResultCodes) {
  const std::pair<int, const char*> kTexts[] = {
      {IOP_CAP_DISABLED, "The Capability is disabled.\r\n"},
      {IOP_W_NOTINITIALIZED, "Image Operation Manager is not initialized.\r\n"},
      {IOP_E_LOWMEMORY, "Running out of memory.Increase memory available.\r\nScanner driver will be closed.\r\n"},
      {IOP_E_NOTIMPLEMENTED, "The message is not implemented.\r\n"},
  };
  for (const auto& [code, expected] : kTexts) {
    char text[200] = {};
    // The result code itself is the message number in the library's table, so renumbering a code
    // without its text would break the lookup.
    FormatMessageA(FORMAT_MESSAGE_FROM_HMODULE, GetModuleHandleA("tarrock.dll"), code, 0, text, sizeof text, nullptr);
    EXPECT_STREQ(text, expected);
  }
}

TEST_F(Hosting, WindowLibraryLivesFromEnableToDisable) {
  Enable();
  EXPECT_EQ(uiMessages.Take(), (std::vector<int>{UI_ATTACH, UI_CREATE, UI_GETHWND}));
  EXPECT_EQ(manager.m_hwndUI, window.Get());
  uiAnswers[UI_PRETRANSLATE] = 1;
  EXPECT_EQ(manager.AppWindowMsg({}), 1);
  // Empties the queue, so that the pump finds nothing. It then answers -1 while the window exists
  // and -2 once the library is gone.
  DispatchWaitingMessages();
  EXPECT_EQ(manager.PumpMessageLoop(), -1);

  EXPECT_EQ(manager.DisableIop(), 0);
  EXPECT_EQ(uiMessages.Take(), (std::vector<int>{UI_PRETRANSLATE, UI_CLOSE}));
  EXPECT_FALSE(IsWindowLibraryLoaded());

  // All of these would call into the freed library.
  Set(ICAP_GAMMA, 70);
  manager.ResetPreviewFrame();
  EXPECT_EQ(manager.AppWindowMsg({}), 0);
  EXPECT_EQ(manager.DisableIop(), 0);
  DispatchWaitingMessages();
  EXPECT_EQ(manager.PumpMessageLoop(), -2);

  EXPECT_EQ(manager.EnableIop(nullptr, TRUE), 0);
  // Closing without DisableIop must still send UI_CLOSE and free the library.
  manager.CloseIopManager();
  EXPECT_EQ(uiMessages.Take().back(), UI_CLOSE);
  EXPECT_FALSE(IsWindowLibraryLoaded());
}

TEST_F(Hosting, WindowThatFailsIsReportedAndThenFreed) {
  Enable(false);
  const std::pair<int, int> kFailures[] = {
      {UI_ATTACH, IOP_E_UIINIT}, {UI_CREATE, IOP_E_SHOWUI}, {UI_GETHWND, IOP_E_SHOWUI}, {UI_CLOSE, IOP_E_CLOSEUI}};
  for (const auto& [message, failure] : kFailures) {
    uiAnswers = {{message, UI_FAILED}};
    const int enabled = manager.EnableIop(nullptr, TRUE);
    // The first three failures come from EnableIop. UI_CLOSE is only sent on the way out, so there
    // enabling succeeds and DisableIop returns the failure.
    EXPECT_EQ(enabled != 0 ? enabled : manager.DisableIop(), failure);
    EXPECT_EQ(boxes.TakeTexts(), std::vector<std::string>{kInternalError});
    EXPECT_EQ(notices.Take(), std::vector<Notice>{{IOPN_CLOSEUIREQUEST}});
    // The library stays loaded after each failure, a failed close included. With the scripted
    // answer removed, the next DisableIop frees it.
    EXPECT_TRUE(IsWindowLibraryLoaded());
    uiAnswers.clear();
    EXPECT_EQ(manager.DisableIop(), 0);
    EXPECT_FALSE(IsWindowLibraryLoaded());
  }
}

TEST_F(Hosting, CameraGetsItsOwnLibraryWhichMustHaveTheEntry) {
  TestKey::Device().Set("Glimmex", 1u);
  Enable(false);
  EXPECT_EQ(manager.EnableIop(nullptr, TRUE), IOP_E_NOUIENTRY);
  // The library was found and loaded, so the error concerns its missing entry, and DisableIop must
  // still free it.
  EXPECT_NE(GetModuleHandleA("dravik.dll"), nullptr);
  const auto shown = boxes.Take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].Says(std::string(kSetupError) + " \nor the")) << shown[0].text;
  EXPECT_EQ(manager.DisableIop(), 0);
  EXPECT_EQ(GetModuleHandleA("dravik.dll"), nullptr);
}

TEST_F(Hosting, PumpingLeavesTheQuitMessageToTheHost) {
  PostQuitMessage(3);
  while (manager.PumpMessageLoop() == 0) continue;
  MSG message{};
  // The pump must stop at the quit message and leave it in the queue, or the host's own loop would
  // never end. Removing it here also keeps it from later tests on this thread.
  PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
  EXPECT_EQ(message.message, UINT{WM_QUIT});
}

}  // namespace
