#include "harness/message_box_watcher.h"

#include <algorithm>
#include <optional>

#include "win/text.h"

namespace {

constexpr DWORD kPollMs = 20;
constexpr char kAnsweredMark[] = "MessageBoxWatcher";

// Windows gives the text of a message box the id 0xFFFF, and Wine the id 100.
constexpr int kTextIds[] = {0xFFFF, 100};

std::string ClassOf(HWND window) {
  char name[32];
  return std::string(name, GetClassNameA(window, name, sizeof name));
}

// Unlike our own dialogs, a message box has nothing but an icon, a text and standard buttons.
std::optional<ShownBox> ReadBox(HWND window) {
  if (ClassOf(window) != "#32770") return std::nullopt;
  ShownBox box;
  HWND text = nullptr;
  int statics = 0;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const int id = GetDlgCtrlID(child) & 0xFFFF;
    if (ClassOf(child) == "Static") {
      ++statics;
      if (std::ranges::count(kTextIds, id)) text = child;
    } else if (ClassOf(child) != "Button" || id > IDCONTINUE) {
      return std::nullopt;
    } else if (IsWindowVisible(child)) {
      box.buttons.push_back(id);
    }
  }
  if (!text || statics > 2 || box.buttons.empty()) return std::nullopt;
  box.caption = win::WindowText(window);
  box.text = win::WindowText(text);
  box.owner = GetWindow(window, GW_OWNER);
  return box;
}

BOOL CALLBACK CollectIfVisible(HWND window, LPARAM list) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId() && IsWindowVisible(window)) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  }
  return TRUE;
}

}  // namespace

std::vector<HWND> VisibleWindows() {
  std::vector<HWND> windows;
  EnumWindows(CollectIfVisible, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

MessageBoxWatcher::MessageBoxWatcher(Answer answer) : m_answer(std::move(answer)) {
  // Wine sets its windowing up at first use, which must not race with a library that another thread is loading.
  GetDesktopWindow();
  VisibleWindows();
  m_thread.Start([this] {
    while (!m_stop.Wait(kPollMs)) {
      for (const HWND window : VisibleWindows()) Look(window);
    }
  });
}

MessageBoxWatcher::~MessageBoxWatcher() {
  m_stop.Set();
  m_thread.Join();
}

void MessageBoxWatcher::AnswerWith(Answer answer) {
  const win::Guard guard(m_lock);
  m_answer = std::move(answer);
}

std::vector<ShownBox> MessageBoxWatcher::Take() {
  const win::Guard guard(m_lock);
  return std::exchange(m_shown, {});
}

std::vector<std::string> MessageBoxWatcher::TakeTexts() {
  std::vector<std::string> texts;
  for (const ShownBox& box : Take()) texts.push_back(box.text);
  return texts;
}

void MessageBoxWatcher::Look(HWND window) {
  if (GetPropA(window, kAnsweredMark)) return;
  const std::optional<ShownBox> box = ReadBox(window);
  if (!box) return;
  SetPropA(window, kAnsweredMark, window);

  Answer answer;
  {
    const win::Guard guard(m_lock);
    m_shown.push_back(*box);
    answer = m_answer;
  }
  int button = answer(*box);
  if (!std::ranges::count(box->buttons, button)) button = box->buttons.front();
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(window, button)));
}
