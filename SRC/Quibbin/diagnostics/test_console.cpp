#include "diagnostics/test_console.h"

#include <string>

#include "common/split_tokens.h"
#include "common/trace.h"
#include "win/module.h"

namespace {

constexpr char kTitle[] = "Quibbin";
constexpr char kLogFile[] = "c:\\log.fil";
constexpr char kPrompt = '%';
constexpr int kPromptLength = 2;

struct Command {
  const char* word;
  TW_UINT16 message;
};
constexpr Command kCommands[] = {{"endscan", MSG_XFERREADY}, {"quit", MSG_CLOSEDSREQ}};

Session* g_session = nullptr;
std::string g_line;

void Prompt() {
  g_line.clear();
  TracePrintf("%c ", kPrompt);
}

void Run(const std::string& line) {
  int count = 0;
  const Tokens words(SplitTokens(line.c_str(), " ", &count));
  if (!words || count == 0) return;
  for (const Command& command : kCommands) {
    if (lstrcmpiA(words[0], command.word) == 0) return g_session->PostToApplication(command.message);
  }
  TracePrintf("Bogus command!\n");
}

void OnCharacter(char character) {
  switch (character) {
    case VK_BACK:
      if (!g_line.empty()) g_line.pop_back();
      return TraceBackspaceAfter(kPromptLength);
    case VK_ESCAPE:
      g_line.clear();
      return TraceTruncateLine(kPromptLength);
    case VK_RETURN:
      TracePrintf("\n");
      Run(g_line);
      return Prompt();
    default:
      g_line += character;
      TracePrintf("%c", character);
  }
}

void OnMenu(HWND window, WORD command) {
  if (command == IDM_TRACE_LOG) TraceSaveToFile(kLogFile);
  if (command == IDM_TRACE_EXIT) DestroyWindow(window);
  if (command == IDM_TRACE_CLEAR) TraceClearWindow();
  if (command == IDM_TRACE_FONT) TraceChooseFont();
}

LRESULT CALLBACK ConsoleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) try {
  if (message == WM_CREATE) Prompt();
  if (message == WM_CHAR) OnCharacter(static_cast<char>(wParam));
  if (message == WM_COMMAND) OnMenu(window, LOWORD(wParam));
  return DefWindowProcA(window, message, wParam, lParam);
} catch (...) {
  return 0;
}

}  // namespace

HWND OpenTestConsole(Session& session) {
  g_session = &session;
  TraceInit(win::ThisModule());
  return TraceCreateWindow(win::ThisModule(), kTitle, SW_SHOWNORMAL, ConsoleProc);
}
