// Result codes as words: the message boxes that the manager shows itself, and texts for its callers to show.
#pragma once

#include <string>

#include "brannock/scanner_interface.h"

// False when the code calls for no message, or its text cannot be had.
bool ShowErrorBox(int code, HWND owner);

// The scanner, if there is one, words its own read and window errors.
std::string FormatErrorString(int code, ScannerInterface* scanner);
