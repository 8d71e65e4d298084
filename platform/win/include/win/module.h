// The library or program that this code is built into: its handle, its folder and its string table.
#pragma once

#include <windows.h>

#include <string>

namespace win {

HINSTANCE ThisModule();

// Without a closing backslash; empty when Windows does not tell.
std::string ModuleFolder(HMODULE module = ThisModule());
std::string PathBesideModule(const std::string& fileName);

// Empty when the table has no such entry.
std::string LoadText(UINT id, HINSTANCE module = ThisModule());

bool IsWindowsNt();

}  // namespace win
