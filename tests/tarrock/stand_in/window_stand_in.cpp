// A user-interface library that hands every message to the test program.
#include "tarrock/ui_entry.h"
#include "win/handles.h"

extern "C" __declspec(dllexport) int UI_Entry(int message, int wParam, void* lParam) {
  return win::Library::Find<UiEntryProc>(GetModuleHandleA(nullptr), "OnUiEntry")(message, wParam, lParam);
}
