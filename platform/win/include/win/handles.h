// Owners for what Windows hands out, so that an early return cannot leak.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>

namespace win {

template <typename Raw, auto Free>
class Owner {
 public:
  Owner() = default;
  explicit Owner(Raw raw) : m_raw(raw) {}
  Owner(Owner&& other) noexcept : m_raw(other.Release()) {}
  Owner& operator=(Owner&& other) noexcept {
    Reset(other.Release());
    return *this;
  }
  ~Owner() { Reset(); }

  explicit operator bool() const { return m_raw != nullptr; }
  Raw Get() const { return m_raw; }
  Raw Release() { return std::exchange(m_raw, nullptr); }
  void Reset(Raw raw = nullptr) {
    if (const Raw old = std::exchange(m_raw, raw)) Free(old);
  }

 private:
  Raw m_raw = nullptr;
};

// Functions of Windows' libraries have no constant address, so the owners name these instead.
namespace detail {
inline void Close(HANDLE handle) { CloseHandle(handle); }
inline void CloseKey(HKEY key) { RegCloseKey(key); }
inline void Unload(HMODULE module) { FreeLibrary(module); }
inline void DeleteGdi(HGDIOBJ object) { DeleteObject(object); }
inline void DeleteContext(HDC context) { DeleteDC(context); }
inline void Destroy(HWND window) { DestroyWindow(window); }
inline void Unhook(HHOOK hook) { UnhookWindowsHookEx(hook); }
inline void FreeGlobal(HGLOBAL block) { GlobalFree(block); }
inline void FreeLocal(HLOCAL block) { LocalFree(block); }
inline void FreePages(void* pages) { VirtualFree(pages, 0, MEM_RELEASE); }
inline void Unmap(void* view) { UnmapViewOfFile(view); }
}  // namespace detail

using Handle = Owner<HANDLE, detail::Close>;
using Key = Owner<HKEY, detail::CloseKey>;
using Bitmap = Owner<HBITMAP, detail::DeleteGdi>;
using Brush = Owner<HBRUSH, detail::DeleteGdi>;
using Font = Owner<HFONT, detail::DeleteGdi>;
using Palette = Owner<HPALETTE, detail::DeleteGdi>;
using Pen = Owner<HPEN, detail::DeleteGdi>;
using MemoryDc = Owner<HDC, detail::DeleteContext>;
using OwnedWindow = Owner<HWND, detail::Destroy>;
using Hook = Owner<HHOOK, detail::Unhook>;
using LocalBlock = Owner<HLOCAL, detail::FreeLocal>;
using VirtualBlock = Owner<void*, detail::FreePages>;
using MappedView = Owner<void*, detail::Unmap>;

class Library : public Owner<HMODULE, detail::Unload> {
 public:
  using Owner::Owner;

  // By Windows' search order.
  static Library Load(const std::string& name) { return Library(LoadLibraryA(name.c_str())); }

  // By its full path; the libraries that it imports are looked for beside it.
  static Library LoadFrom(const std::string& path) {
    return Library(LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
  }

  // One more reference to a library that is loaded.
  static Library Retain(HMODULE module) {
    char path[2 * MAX_PATH];
    return GetModuleFileNameA(module, path, sizeof path) ? Load(path) : Library();
  }

  // The export of that name as a function of type `Signature`, or null.
  template <typename Signature>
  static Signature* Find(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Signature*>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
  }
  template <typename Signature>
  Signature* Find(const char* name) const {
    return Find<Signature>(Get(), name);
  }
};

// Keeps a block of global memory, ours or not, locked in place. An invalid handle gives null and size 0.
class GlobalView {
 public:
  explicit GlobalView(HGLOBAL block) : m_block(block), m_data(block ? GlobalLock(block) : nullptr) {}
  GlobalView(const GlobalView&) = delete;
  GlobalView& operator=(const GlobalView&) = delete;
  ~GlobalView() {
    if (m_data) GlobalUnlock(m_block);
  }

  explicit operator bool() const { return m_data != nullptr; }
  size_t Size() const { return m_data ? GlobalSize(m_block) : 0; }
  template <typename T = uint8_t>
  T* Data() const {
    return static_cast<T*>(m_data);
  }

 private:
  HGLOBAL m_block;
  void* m_data;
};

class GlobalBlock : public Owner<HGLOBAL, detail::FreeGlobal> {
 public:
  using Owner::Owner;
  static GlobalBlock Allocate(size_t bytes, UINT flags = GMEM_MOVEABLE | GMEM_ZEROINIT) {
    return GlobalBlock(GlobalAlloc(flags, bytes));
  }
  GlobalView Lock() const { return GlobalView(Get()); }
};

// Runs an action when the scope is left, however that happens.
template <typename Action>
class [[nodiscard]] OnExit {
 public:
  explicit OnExit(Action action) : m_action(std::move(action)) {}
  OnExit(const OnExit&) = delete;
  OnExit& operator=(const OnExit&) = delete;
  ~OnExit() { m_action(); }

 private:
  Action m_action;
};

}  // namespace win
