// Asks the user for a folder.
#pragma once

#include <windows.h>

#include <string>

constexpr int kFolderBufferSize = 255;

// Without a closing backslash, also for a drive's root; empty when the user cancels.
std::string ChooseFolder(HWND owner);
