// Routines that the page does not use at present.
#include "spare_parts.h"

#include <commctrl.h>

#include <cstdlib>
#include <cstring>

#include "ostrel_ids.h"
#include "win/module.h"

// Offers a control's messages to the dialog's accelerators before the control handles them, and
// separately splits a number off a text.
LRESULT CALLBACK PageKeysSubclassProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  MSG key{control, message, wParam, lParam, 0, {}};
  const HACCEL keys = LoadAcceleratorsA(win::ThisModule(), MAKEINTRESOURCEA(IDR_PAGE_KEYS));
  if (TranslateAcceleratorA(GetParent(control), keys, &key)) return 0;
  return DefSubclassProc(control, message, wParam, lParam);
}

int CutTrailingNumber(char* text) {
  // Only the first semicolon counts: "abc;12" leaves "abc" and gives 12.
  char* semicolon = std::strchr(text, ';');
  if (!semicolon) return 0;
  *semicolon = '\0';
  return std::atoi(semicolon + 1);
}
