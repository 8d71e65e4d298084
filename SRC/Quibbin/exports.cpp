// The library's exports, and the one source that they share.
#include <memory>

#include "quibbin/quibbin_api.h"
#include "source.h"
#include "triplets.h"
#include "win/immortal.h"
#include "win/module.h"

namespace {

constexpr char kErrorCaption[] = "Zel Lumetra";

win::Immortal<std::shared_ptr<Source>> g_source;

void TwainNotifyProc(unsigned long code, unsigned long parameter) { g_source.value->batch.Notify(code, parameter); }

// The manager's texts spell their line breaks out.
void ShowOpenError(std::string text) {
  constexpr std::string_view kSpelledBreak = "\\n";
  for (size_t at; (at = text.find(kSpelledBreak)) != std::string::npos;) text.replace(at, kSpelledBreak.size(), " \n");
  MessageBoxA(GetActiveWindow(), text.c_str(), kErrorCaption, MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
}

// What a host left behind when it freed the data source with this source open. That data source never freed this
// library either, so its reference is given back too; the data source that is opening holds one of its own.
void CloseAbandoned() {
  const win::Library abandonedReference(win::ThisModule());
  CloseAtOnce(*g_source.value);
  g_source.value.reset();
}

int Open(const char* deviceName, TW_IDENTITY& identity) {
  SingleOpen claim;
  if (const int result = claim.Take(); result != QUIBBIN_OPENED) return result;
  if (g_source.value && g_source.value->IsAbandoned()) CloseAbandoned();

  auto manager = std::make_unique<Iop_Manager>();
  char errorText[kIopErrorTextSize] = {};
  if (const int result = manager->OpenIopManager(deviceName, errorText); result != 0) {
    claim.Release();
    manager->CloseIopManager();
    if (!IsReportedByDriver(result)) ShowOpenError(errorText);
    return QUIBBIN_FAILED;
  }

  g_source.value = std::make_shared<Source>(std::move(claim), std::move(manager), identity, TwainNotifyProc);
  return QUIBBIN_OPENED;
}

}  // namespace

extern "C" {

__declspec(dllexport) int quibbinOpen(const char* deviceName, TW_IDENTITY* source) try {
  return deviceName && source ? Open(deviceName, *source) : QUIBBIN_FAILED;
} catch (...) {
  return QUIBBIN_FAILED;
}

__declspec(dllexport) TW_UINT16
    quibbinDispatch(TW_IDENTITY* origin, TW_UINT32 group, TW_UINT16 type, TW_UINT16 message, TW_MEMREF data) {
  // A copy, because a host may close the source from a message that a handler dispatches.
  const std::shared_ptr<Source> source = g_source.value;
  return source ? Dispatch(*source, {origin, {group, type, message}, data}) : TWRC_FAILURE;
}

__declspec(dllexport) void quibbinAbandon() {
  if (g_source.value) g_source.value->Abandon();
}

__declspec(dllexport) int quibbinClose() try {
  if (g_source.value) CloseAtOnce(*g_source.value);
  g_source.value.reset();
  return 0;
} catch (...) {
  return 0;
}

}  // extern "C"
