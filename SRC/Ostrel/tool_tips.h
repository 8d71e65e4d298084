// Tooltips and status-bar prompts for the page's controls. The page has no message loop of its own, so a hook on the
// host's loop shows the tooltip the mouse.
#pragma once

#include <windows.h>

void CreateDeviceToolTips(HWND dialog);
void OnToolTipNeedText(NMHDR& header);

// The tooltip goes with its dialog; the hook stays for the next one until the library is unloaded.
void DestroyDeviceToolTips();
void RemoveToolTipHook();
