// Tooltips and status-bar prompts for the page's controls. The tooltip watches each control by subclassing it, so it
// works under whatever message loop the host runs.
#pragma once

#include <windows.h>

#include "ui/window.h"

void CreateDeviceToolTips(ui::WindowRef dialog);
void OnToolTipNeedText(NMHDR& header);

// The tooltip goes with its dialog.
void DestroyDeviceToolTips();
