// A library cannot drop its own last reference while it runs. A short-lived thread does it instead: it sends a message
// to the windows' thread, which can answer only after it has left our code, and then ends together with the library.
#include "ui/call_scope.h"

#include <windows.h>

#include <vector>

#include "win/handles.h"
#include "win/module.h"

namespace ui {
namespace {

int g_depth = 0;
std::vector<std::shared_ptr<void>> g_kept;

void HoldLibrary() { win::Library::Retain(win::ThisModule()).Release(); }

DWORD WINAPI CloseThenFreeLibrary(void* window) {
  SendMessageA(static_cast<HWND>(window), WM_CLOSE, 0, 0);
  FreeLibraryAndExitThread(win::ThisModule(), 0);
}

// When this fails the library merely stays loaded.
void ReleaseLibraryLater() {
  win::OwnedWindow window(CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
  if (!window) return;
  const win::Handle thread(CreateThread(nullptr, 0, CloseThenFreeLibrary, window.Get(), 0, nullptr));
  if (thread) window.Release();
}

}  // namespace

CallScope::CallScope() { ++g_depth; }

CallScope::~CallScope() {
  if (g_depth == 1 && !g_kept.empty()) {
    g_kept.clear();
    ReleaseLibraryLater();
  }
  --g_depth;
}

void KeepUntilUnwound(std::shared_ptr<void> object) {
  if (g_depth == 0) return;
  if (g_kept.empty()) HoldLibrary();
  g_kept.push_back(std::move(object));
}

}  // namespace ui
