// A console for trying the driver by hand: it takes typed commands and prints what the exports answer.
// Nothing in the product opens it. A test program that builds the driver in calls this and pumps messages.
#pragma once

#include <windows.h>

HWND OpenDriverConsole(const char* deviceName);
