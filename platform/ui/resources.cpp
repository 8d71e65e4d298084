// Loads prompts and pictures.
#include "ui/resources.h"

#include <commctrl.h>

#include <iterator>

namespace ui {
namespace {

void ShowOn(WindowRef control, HBITMAP bitmap) {
  const bool isButton = control.Send(WM_GETDLGCODE) & (DLGC_BUTTON | DLGC_RADIOBUTTON);
  const auto previous =
      reinterpret_cast<HBITMAP>(control.Send(isButton ? BM_SETIMAGE : STM_SETIMAGE, IMAGE_BITMAP, bitmap));
  // Ours, or the one that the control loaded from its template and now gives up.
  const win::Bitmap replaced(previous);
}

}  // namespace

Prompt LoadPrompt(int id) {
  const std::string text = win::LoadText(id);
  const size_t newline = text.find('\n');
  if (newline == std::string::npos) return {text, {}};
  return {text.substr(0, newline), text.substr(newline + 1)};
}

HICON LoadIconResource(int id) { return LoadIconA(win::ThisModule(), MAKEINTRESOURCEA(id)); }

HCURSOR LoadCursorResource(int id) { return LoadCursorA(win::ThisModule(), MAKEINTRESOURCEA(id)); }

win::Bitmap LoadBitmapResource(int id) { return win::Bitmap(LoadBitmapA(win::ThisModule(), MAKEINTRESOURCEA(id))); }

win::Bitmap LoadSysColorBitmap(int id) {
  COLORMAP colours[] = {
      {RGB(0, 0, 0), GetSysColor(COLOR_BTNTEXT)},
      {RGB(128, 128, 128), GetSysColor(COLOR_BTNSHADOW)},
      {RGB(192, 192, 192), GetSysColor(COLOR_BTNFACE)},
      {RGB(255, 255, 255), GetSysColor(COLOR_BTNHIGHLIGHT)},
  };
  return win::Bitmap(CreateMappedBitmap(win::ThisModule(), id, 0, colours, std::size(colours)));
}

void ControlBitmaps::Set(WindowRef control, int bitmapId) {
  if (!control.Exists()) return;
  ShowOn(control, LoadSysColorBitmap(bitmapId).Release());
  m_controls.insert(control.Handle());
}

void ControlBitmaps::Remove(WindowRef control) {
  if (m_controls.erase(control.Handle()) != 0) ShowOn(control, nullptr);
}

void ControlBitmaps::Clear() {
  for (const HWND control : m_controls) ShowOn(control, nullptr);
  m_controls.clear();
}

}  // namespace ui
