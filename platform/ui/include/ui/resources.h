// The resources of the library that this layer is linked into. Plain strings come from win::LoadText.
#pragma once

#include <windows.h>

#include <set>
#include <string>

#include "ui/window.h"
#include "win/handles.h"
#include "win/module.h"

namespace ui {

// The string of a control or command: what the status bar shows, a newline, and the tooltip.
struct Prompt {
  std::string status;
  std::string tip;
};
Prompt LoadPrompt(int id);

// The system keeps these two; they are not to be destroyed.
HICON LoadIconResource(int id);
HCURSOR LoadCursorResource(int id);

win::Bitmap LoadBitmapResource(int id);
// With black, the two standard greys and white replaced by the colours of a button.
win::Bitmap LoadSysColorBitmap(int id);

// Owns the bitmaps that the buttons and statics of one dialog show.
class ControlBitmaps {
 public:
  // Loads the bitmap in the system's colours and deletes the one that it replaces.
  void Set(WindowRef control, int bitmapId);
  // For a control that loaded its bitmap from the template, which nobody else would delete.
  void Own(WindowRef control) { m_controls.insert(control.Handle()); }
  void Remove(WindowRef control);
  // Takes every bitmap off its control. Belongs in the dialog's WM_DESTROY.
  void Clear();

 private:
  std::set<HWND> m_controls;
};

}  // namespace ui
