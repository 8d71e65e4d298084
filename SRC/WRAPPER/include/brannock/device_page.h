// What a device's settings page and the window that hosts it agree on.
#pragma once

#include <windows.h>

class ScannerInterface;

// The settings library's export "CreateUserInterface".
using CreateUserInterfaceProc = HWND(HWND parent, int index, ScannerInterface* scanner);

constexpr UINT UWM_DRIVERFOCUSITEM = WM_USER + 101;  // to the page; lParam: the id of the control to focus
constexpr UINT UWM_DRIVERSTATUS = WM_USER + 105;     // to the host; lParam: a text for the status bar
constexpr UINT UWM_DRIVERTABFOCUS = WM_USER + 110;   // to the page; wParam: the focus, lParam: the tab control
