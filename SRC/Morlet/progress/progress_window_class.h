// A window class for a client that would rather show the transfer's progress on its own thread. It creates a window
// of the class and passes it in with DRVCTL_SETPROGRESSWINDOW. None of our own clients does.
#pragma once

#include <windows.h>

struct Driver;

void RegisterProgressClass(Driver& driver);
void UnregisterProgressClass();
