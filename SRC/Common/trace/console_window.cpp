// The window that shows the scroll-back, its font and its keyboard input.
#include <windows.h>

#include <commdlg.h>

#include <charconv>
#include <cstring>
#include <optional>
#include <span>

#include "trace/scrollback.h"
#include "win/gdi.h"
#include "win/module.h"
#include "win/text.h"

namespace {

constexpr UINT kNameString = 1;
constexpr UINT kDriverNameString = 1111;
constexpr char kFontKey[] = "Font";
constexpr int kLeftMargin = 16;
constexpr int kLineGap = 2;
constexpr size_t kTypeAhead = 126;
constexpr char kEscape = '\x1B';

struct ConsoleWindow {
  std::string name;
  std::optional<win::WindowClass> windowClass;
  WNDPROC host = nullptr;
  LOGFONTA fontDescription{};
  win::Font font;
  std::string typed;
  bool reading = false;

  ~ConsoleWindow() {
    if (windowClass && Console().window) DestroyWindow(Console().window);
  }
};

ConsoleWindow& State() {
  Console();  // must outlive the window
  static ConsoleWindow state;
  return state;
}

std::span<uint8_t> BytesOf(LOGFONTA& font) { return {reinterpret_cast<uint8_t*>(&font), sizeof font}; }

void UseFont(const LOGFONTA& font) {
  State().fontDescription = font;
  State().font.Reset(CreateFontIndirectA(&font));
  Console().lineHeight = std::abs(font.lfHeight) + kLineGap;
}

void LoadFont() {
  Console().lineHeight = TraceConsole::kDefaultLineHeight;
  LOGFONTA font{};
  char digits[2 * sizeof font + 1];
  if (GetProfileStringA(State().name.c_str(), kFontKey, "", digits, sizeof digits) != 2 * sizeof font) return;
  const char* next = digits;
  for (uint8_t& byte : BytesOf(font)) {
    std::from_chars(next, next + 2, byte, 16);
    next += 2;
  }
  UseFont(font);
}

void Paint(HWND window) {
  const win::PaintDc context(window);
  const win::Selection font(context, State().font ? State().font.Get() : GetStockObject(SYSTEM_FONT));
  RECT client;
  GetClientRect(window, &client);
  int y = client.bottom;
  for (const std::string& line : Console().lines) {
    if ((y -= Console().lineHeight) < 0) break;
    TextOutA(context, kLeftMargin, y, line.data(), line.size());
  }
}

// Backspace and Escape edit the line that is being read, or else what was typed ahead.
void Queue(char c) {
  std::string& typed = State().typed;
  const bool editsQueue = (c == '\b' || c == kEscape) && !State().reading;
  if (editsQueue ? typed.empty() : typed.size() >= kTypeAhead) {
    MessageBeep(MB_OK);
  } else if (editsQueue) {
    typed.resize(c == '\b' ? typed.size() - 1 : 0);
  } else if (c != '\0') {
    typed += c;
  }
}

// Without a window nothing more can be typed, which reads as Enter.
char TakeCharacter() {
  std::string& typed = State().typed;
  while (typed.empty() && Console().window) TracePumpMessage();
  if (typed.empty()) return '\r';
  const char c = typed.front();
  typed.erase(0, 1);
  return c;
}

char* ReadLine(char* target, bool echo) {
  static char result[kTraceTextSize];
  if (std::exchange(State().reading, true)) return nullptr;
  std::string line;
  for (char c; (c = TakeCharacter()) != '\r';) {
    if (c == '\b' || c == kEscape) {
      if (line.empty()) MessageBeep(MB_OK);
      for (size_t erase = c == '\b' ? 1 : line.size(); erase > 0 && !line.empty(); --erase) {
        line.pop_back();
        if (echo) TraceBackspace();
      }
    } else if (line.size() < sizeof result - 1) {
      line += c;
      if (echo) TracePrintf("%c", c);
    }
  }
  State().reading = false;
  win::CopyText(result, line);
  if (target) std::strcpy(target, result);
  return result;
}

}  // namespace

int TraceInit(HINSTANCE module, TraceFlavour flavour) {
  Console().flavour = flavour;
  StartTraceLogs();
  State().name = win::LoadText(flavour == TraceFlavour::Full ? kNameString : kDriverNameString, module);

  WNDCLASSA description{};
  description.lpfnWndProc = TraceWndProc;
  description.hInstance = module;
  description.lpszClassName = description.lpszMenuName = State().name.c_str();
  description.hIcon = LoadIconA(module, State().name.c_str());
  description.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  return State().windowClass.emplace(description) ? 0 : -1;
}

HWND TraceCreateWindow(HINSTANCE module, const char* title, int showCommand, WNDPROC host) {
  State().host = host;
  const HWND window = CreateWindowA(State().name.c_str(), title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, module, nullptr);
  ShowWindow(window, showCommand);
  UpdateWindow(window);
  return window;
}

LRESULT CALLBACK TraceWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      Console().window = window;
      LoadFont();
      TraceClear();
      State().typed.clear();
      break;
    case WM_DESTROY:
      Console().window = nullptr;
      TraceClear();
      break;
    case WM_SIZE:
      InvalidateRect(window, nullptr, TRUE);
      break;
    case WM_PAINT:
      Paint(window);
      break;
    case WM_CHAR:
      Queue(wParam);
      break;
  }
  return (State().host ? State().host : DefWindowProcA)(window, message, wParam, lParam);
}

void TraceChooseFont() {
  LOGFONTA font = State().fontDescription;
  CHOOSEFONTA choice{};
  choice.lStructSize = sizeof choice;
  choice.hwndOwner = Console().window;
  choice.lpLogFont = &font;
  choice.Flags = CF_SCREENFONTS | (State().font ? CF_INITTOLOGFONTSTRUCT : 0);

  // Bound late, so that a library which only prints does not pull the common dialogs into its host.
  const win::Library dialogs = win::Library::Load("comdlg32.dll");
  const auto chooseFont = dialogs.Find<decltype(ChooseFontA)>("ChooseFontA");
  if (!chooseFont || !chooseFont(&choice)) return;
  UseFont(font);
  std::string digits;
  for (const uint8_t byte : BytesOf(font)) digits += win::Format("%02X", byte);
  WriteProfileStringA(State().name.c_str(), kFontKey, digits.c_str());
  if (Console().window) InvalidateRect(Console().window, nullptr, TRUE);
}

void TracePumpMessage() {
  MSG message;
  if (GetMessageA(&message, nullptr, 0, 0) <= 0) return;
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

char* TraceReadLineEcho(char* target) { return ReadLine(target, true); }
char* TraceReadLineQuiet(char* target) { return ReadLine(target, false); }
char* TraceGetLine(char* target) { return TraceReadLineEcho(target); }

char TraceReadCharEcho() {
  if (std::exchange(State().reading, true)) return '\0';
  const char c = TakeCharacter();
  TracePrintf("%c", c);
  State().reading = false;
  return c;
}

char TraceGetChar() { return TraceReadCharEcho(); }
