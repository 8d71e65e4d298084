#include "harness/installation.h"

#include <filesystem>
#include <stdexcept>

#include "win/sync.h"

namespace {

constexpr char kRegistryFile[] = "lumetra.reg";
constexpr const char* kProductFiles[] = {
    "hollin.ds",  "quibbin.dll", "tarrock.dll", "brannock.dll", "morlet.dll", "salvent.dll", "fenwyn.dll",
    "ostrel.dll", "imgrot.dll",  "zelrdd.dll",  "snqlib32.dll", "paper.ini",  kRegistryFile,
};

}  // namespace

win::Handle StartProgram(std::string commandLine) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
                      &startup, &started)) {
    throw std::runtime_error("cannot run " + commandLine);
  }
  CloseHandle(started.hThread);
  return win::Handle(started.hProcess);
}

int RunProgram(std::string commandLine) {
  const win::Handle process = StartProgram(commandLine);
  DWORD status = 0;
  if (!win::IsSignalled(process.Get(), INFINITE) || !GetExitCodeProcess(process.Get(), &status)) {
    throw std::runtime_error("lost track of " + commandLine);
  }
  return status;
}

std::string InstalledFile(const std::string& name) { return std::string(kInstallFolder) + '\\' + name; }

void InstallSource(const std::string& from) {
  std::filesystem::remove_all(kInstallFolder);
  std::filesystem::create_directories(kInstallFolder);
  for (const char* file : kProductFiles) {
    // A build of only some targets lacks the others, and the source itself reports what it misses.
    const std::string original = from + '\\' + file;
    if (std::filesystem::exists(original)) std::filesystem::copy_file(original, InstalledFile(file));
  }
  if (RunProgram("reg.exe import " + InstalledFile(kRegistryFile)) != 0) {
    throw std::runtime_error("cannot import the registry file");
  }
}
