// Makes one loaded library call a function of the test's in place of one of Windows', which is how a test fills the
// disk, uses up the memory or lets time pass. The patch lasts until the library is unloaded.
#pragma once

#include <windows.h>

#include <cstring>
#include <stdexcept>

template <typename Signature>
void PatchImport(const char* library, const char* function, Signature* replacement) {
  char* const base = reinterpret_cast<char*>(GetModuleHandleA(library));
  const auto at = [&]<typename T>(T*& pointer, DWORD offset) { return pointer = reinterpret_cast<T*>(base + offset); };
  const IMAGE_NT_HEADERS* headers;
  const IMAGE_IMPORT_DESCRIPTOR* source;
  at(headers, reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  for (at(source, headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress); source->Name;
       ++source) {
    const DWORD* name;
    Signature** slot;
    for (at(name, source->OriginalFirstThunk), at(slot, source->FirstThunk); *name; ++name, ++slot) {
      const IMAGE_IMPORT_BY_NAME* import;
      if (IMAGE_SNAP_BY_ORDINAL(*name) || std::strcmp(at(import, *name)->Name, function) != 0) continue;
      DWORD protection;
      VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
      *slot = replacement;
      return;
    }
  }
  throw std::runtime_error(std::string(library) + " does not import " + function);
}
