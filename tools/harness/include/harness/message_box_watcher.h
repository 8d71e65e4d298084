// Stands in for the user when a message box appears: reads it and presses one of its real buttons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win/sync.h"

struct ShownBox {
  std::string caption;
  std::string text;
  std::vector<int> buttons;  // IDOK, IDCANCEL, ...
  HWND owner = nullptr;

  bool Says(std::string_view part) const { return text.find(part) != std::string::npos; }
};

// Watches the boxes of every thread of this process, from a thread of its own, for as long as it lives.
class MessageBoxWatcher {
 public:
  // Gives the button to press. Runs on the watcher's thread, while the box is still up.
  using Answer = std::function<int(const ShownBox&)>;
  static int Dismiss(const ShownBox&) { return IDCANCEL; }

  explicit MessageBoxWatcher(Answer answer = Dismiss);
  ~MessageBoxWatcher();

  // A box that lacks the chosen button gets its first one pressed.
  void AnswerWith(Answer answer);

  // The boxes since the last call. A box is listed before it is answered.
  std::vector<ShownBox> Take();
  std::vector<std::string> TakeTexts();

 private:
  void Look(HWND window);

  win::Lock m_lock;
  Answer m_answer;
  std::vector<ShownBox> m_shown;
  win::Event m_stop;
  win::Thread m_thread;
};

// The top-level windows of this process that are visible.
std::vector<HWND> VisibleWindows();
