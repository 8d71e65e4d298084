/*
 * Finds the module's own handle, folder and strings, and the family of Windows it runs on.
 */
#include "win/module.h"

// The linker places this symbol at the start of the image, and a module's handle is that address.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace win {

HINSTANCE ThisModule() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

std::string ModuleFolder(HMODULE module) {
  char buffer[2 * MAX_PATH];
  const DWORD length = GetModuleFileNameA(module, buffer, sizeof buffer);
  // A full buffer means a path that was cut off. A failed call gives length 0, finds no backslash
  // and ends up empty as well.
  if (length == sizeof buffer) return {};
  const std::string path(buffer, length);
  const size_t cut = path.rfind('\\');
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

std::string PathBesideModule(const std::string& fileName) {
  const std::string folder = ModuleFolder();
  return folder.empty() ? folder : folder + '\\' + fileName;
}

std::string LoadText(UINT id, HINSTANCE module) {
  char buffer[1024];
  return std::string(buffer, LoadStringA(module, id, buffer, sizeof buffer));
}

bool IsWindowsNt() {
  constexpr DWORD kWindows95Family = 0x80000000;
  return !(GetVersion() & kWindows95Family);
}

}  // namespace win
