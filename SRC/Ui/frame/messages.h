// The private messages between the parts of the scanning window.
#pragma once

#include <windows.h>

constexpr UINT UWM_CURVEEDITED = WM_USER + 100;
constexpr UINT UWM_DEFERREDERROR = WM_USER + 101;
// To the view. lParam: the id of Preview or Scan.
constexpr UINT UWM_FOCUSBUTTON = WM_USER + 102;
// To the frame, after a modal box has covered the preview.
constexpr UINT UWM_ABOUTCLOSED = WM_USER + 112;
// To the Main page. wParam: the id of the edit, or 0 for the one that has the focus.
constexpr UINT UWM_EDITCOMMIT = WM_USER + 113;

// The scan threads post these, so that they never wait for the window's thread.
constexpr UINT UWM_BUSYCHANGED = WM_USER + 120;
constexpr UINT UWM_IMAGECHANGED = WM_USER + 121;
constexpr UINT UWM_MANAGERNOTICE = WM_USER + 122;
