// Loads the user-interface library and talks to its one export. While none is bound every send does nothing, so
// the scans need not ask whether there is a window.
#pragma once

#include <atomic>

#include "tarrock/ui_entry.h"
#include "win/handles.h"

class Iop_Manager;

class UiHost {
 public:
  explicit UiHost(Iop_Manager& manager) : m_manager(manager) {}

  void SetApplicationWindow(HWND window) { m_application = window; }
  HWND ApplicationWindow() const { return m_application; }

  // A failed Open leaves what it loaded for Close. A window that refuses to close keeps its library.
  int Open(bool forCamera);
  int Close();
  void Unload();

  // Null without a window.
  HWND MainWindow() const;

  int SetImage(void* bitmap) const { return Send(UI_SETIMAGE, 0, bitmap); }
  void SetBusy(bool busy) const { Send(UI_BUSY, busy); }
  int PreTranslate(MSG& message) const { return Send(UI_PRETRANSLATE, 0, &message); }

 private:
  int Send(int message, int wParam = 0, void* lParam = nullptr) const;

  Iop_Manager& m_manager;
  HWND m_application = nullptr;
  win::Library m_library;
  std::atomic<UiEntryProc*> m_entry = nullptr;
  // UI_CREATE has succeeded, and UI_CLOSE has not yet.
  bool m_windowMade = false;
};

// An application that shows no window of ours may never have prepared the controls of the progress dialogs.
void PrepareCommonControls();
