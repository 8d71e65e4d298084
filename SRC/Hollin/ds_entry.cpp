// The data source as the source manager sees it.
//
// A source manager loads every source on the machine just to list their names. So this library is small and knows
// only the identity; the protocol manager, and the scanner behind it, are loaded when the source is really used.
#include <atomic>
#include <memory>

#include "manager_watch.h"
#include "path_entry.h"
#include "quibbin/quibbin_api.h"
#include "resource.h"
#include "source_settings.h"
#include "win/handles.h"
#include "win/immortal.h"
#include "win/module.h"

namespace {

struct ProtocolManager {
  explicit ProtocolManager(const std::string& path)
      : library(path.find('\\') == std::string::npos ? win::Library::Load(path) : win::Library::LoadFrom(path)) {}
  bool IsComplete() const { return dispatch && open && close && abandon; }

  win::Library library;
  QuibbinDispatchProc* dispatch = library.Find<QuibbinDispatchProc>("quibbinDispatch");
  QuibbinOpenProc* open = library.Find<QuibbinOpenProc>("quibbinOpen");
  QuibbinCloseProc* close = library.Find<QuibbinCloseProc>("quibbinClose");
  QuibbinAbandonProc* abandon = library.Find<QuibbinAbandonProc>("quibbinAbandon");
};

win::Immortal<std::shared_ptr<ProtocolManager>> g_manager;
// Filled from the registry at the first call and not at attach: a library that is only loaded to be listed reads
// and writes nothing, and no registry work runs under the loader's lock.
TW_IDENTITY g_identity;
PathEntry g_pathEntry;
int g_callsUnderway = 0;
bool g_refusedLastCall = false;  // here, without the protocol manager, which would remember why
ManagerWatch g_managerWatch;
std::atomic<bool> g_managerFreed = false;  // with the source open, which then waits for the next open to close it

void ShowLoadError() {
  MessageBoxA(GetActiveWindow(), win::LoadText(IDS_LOAD_ERROR).c_str(), win::LoadText(IDS_PRODUCT_FAMILY).c_str(),
              MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
}

bool Load() {
  const SourceSettings settings = LoadSourceSettings();
  g_pathEntry.AddToPath(settings.installDirectory);
  auto manager = std::make_shared<ProtocolManager>(settings.managerPath);
  if (!manager->IsComplete()) {
    manager.reset();
    ShowLoadError();
    return false;
  }

  const TW_UINT32 id = g_identity.Id;
  g_identity = settings.identity;
  g_identity.Id = id;
  if (manager->open(settings.deviceName.c_str(), &g_identity) < 0) return false;
  g_manager.value = std::move(manager);
  return true;
}

void Unload() {
  g_managerWatch.Stop();
  g_managerFreed = false;
  if (const auto manager = std::move(g_manager.value)) manager->close();
  g_pathEntry.RemoveFromPath();
}

// Under the loader's lock.
void OnManagerFreed() {
  g_managerFreed = true;
  if (g_manager.value) g_manager.value->abandon();
}

// The source manager frees a source that is closed, even when an outer call has yet to return through it.
void StayLoaded() { win::Library::Retain(win::ThisModule()).Release(); }

TW_UINT16 AnswerIdentity(TW_IDENTITY& identity) {
  g_identity.Id = identity.Id;
  identity = LoadSourceSettings().identity;
  identity.Id = g_identity.Id;
  return TWRC_SUCCESS;
}

TW_UINT16 Refuse() {
  g_refusedLastCall = true;
  return TWRC_FAILURE;
}

}  // namespace

extern "C" __declspec(dllexport) TW_UINT16
    __stdcall DS_Entry(TW_IDENTITY* origin, TW_UINT32 group, TW_UINT16 type, TW_UINT16 message, TW_MEMREF data) try {
  const auto is = [&](TW_UINT16 t, TW_UINT16 m) { return group == DG_CONTROL && type == t && message == m; };
  const bool refusedLastCall = std::exchange(g_refusedLastCall, false);

  if (is(DAT_STATUS, MSG_GET) && (refusedLastCall || !g_manager.value)) {
    if (!data) return Refuse();
    static_cast<TW_STATUS*>(data)->ConditionCode = refusedLastCall ? TWCC_BADVALUE : TWCC_OPERATIONERROR;
    return TWRC_SUCCESS;
  }
  if (is(DAT_IDENTITY, MSG_GET)) return data ? AnswerIdentity(*static_cast<TW_IDENTITY*>(data)) : Refuse();
  // The host freed the source manager that had the source open, and this open comes through a new one.
  if (is(DAT_IDENTITY, MSG_OPENDS) && g_managerFreed) Unload();
  // No MSG_CLOSEDS follows an open that fails, so a hopeless one must not claim the scanner.
  if (is(DAT_IDENTITY, MSG_OPENDS) && !g_manager.value && !(origin && data)) return Refuse();
  // A source manager keeps a source that fails to close, so one that is not open always closes, and claims nothing.
  if (is(DAT_IDENTITY, MSG_CLOSEDS) && !g_manager.value) return TWRC_SUCCESS;
  if (!g_manager.value && !Load()) return TWRC_FAILURE;

  // A copy keeps the library in place when a host closes the source from within this call.
  const std::shared_ptr<ProtocolManager> manager = g_manager.value;
  ++g_callsUnderway;
  const win::OnExit returned([] { --g_callsUnderway; });
  const TW_UINT16 result = manager->dispatch(origin, group, type, message, data);
  if (is(DAT_IDENTITY, MSG_OPENDS) && result == TWRC_SUCCESS) {
    g_managerWatch.Start(__builtin_return_address(0), OnManagerFreed);
  }
  // A refused close leaves the source as it was, for its application to end the batch and close it again.
  if (is(DAT_IDENTITY, MSG_CLOSEDS) && result == TWRC_SUCCESS) {
    if (g_callsUnderway > 1) StayLoaded();
    Unload();
  }
  return result;
} catch (...) {
  return TWRC_FAILURE;
}

// A source manager that frees the source after a close that failed, or a host that frees the source manager with the
// source open, leaves the protocol manager loaded: it cannot be freed under the loader's lock. It lets go of the
// scanner, so that later opens, in this process and in others, find it free.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* processIsEnding) {
  if (reason != DLL_PROCESS_DETACH || processIsEnding) return TRUE;
  g_managerWatch.Stop();  // the loader must not call into a library that is gone
  if (g_manager.value) g_manager.value->abandon();
  return TRUE;
}
