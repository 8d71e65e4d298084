// Installs the source as a user does: the files into a folder below twain_32, then the registry file.
#pragma once

#include <string>

#include "win/handles.h"

inline constexpr char kInstallFolder[] = "C:\\Windows\\twain_32\\Lumetra";
inline constexpr char kDeviceKeyPath[] = "Software\\Orvane Inc\\Zel Lumetra Devices\\Lumetra";
inline constexpr int kInstalledTarget = 1;  // where the registry file expects the scanner

// Replaces an earlier installation with the product's files in that folder. Throws when it cannot.
void InstallSource(const std::string& from);

std::string InstalledFile(const std::string& name);

// Both throw when the program cannot be started. The first gives the process, the second waits for the program and
// gives its exit code.
win::Handle StartProgram(std::string commandLine);
int RunProgram(std::string commandLine);
