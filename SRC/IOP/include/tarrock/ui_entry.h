// What the manager expects of a user-interface library: one export, "UI_Entry".
#pragma once

using UiEntryProc = int(int message, int wParam, void* lParam);

enum : int {
  UI_NOP = 1492,
  UI_ATTACH,  // lParam: the Iop_Manager
  UI_CREATE,  // lParam: the owner window
  UI_CLOSE,
  UI_GETHWND,       // lParam: where to write the main window
  UI_SETIMAGE,      // lParam: the preview as a packed bitmap, which stays the manager's, or null; from any thread
  UI_BUSY,          // wParam: 1 when a scan starts, 0 when it has ended; from any thread
  UI_PRETRANSLATE,  // lParam: a MSG of the host's loop; answers non-zero when it was consumed
};

enum : int { UI_OK, UI_FAILED, UI_BADPOINTER, UI_NOTHANDLED };
