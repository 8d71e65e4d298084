// The least that is a data source. It is named after its file, and a file called "busy" cannot be opened. It answers
// MSG_ENABLEDS with two messages to the application, and any other triplet with its message number.
#include <filesystem>

#include "twain/twain.h"
#include "win/handles.h"
#include "win/module.h"
#include "win/text.h"

namespace {

TW_IDENTITY self;

std::string OwnName() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(win::ThisModule(), path, sizeof path);
  return std::filesystem::path(path).stem().string();
}

}  // namespace

extern "C" __declspec(dllexport) TW_UINT16
    __stdcall DS_Entry(TW_IDENTITY* origin, TW_UINT32, TW_UINT16 type, TW_UINT16 message, TW_MEMREF data) {
  if (type == DAT_IDENTITY) {
    auto& identity = *static_cast<TW_IDENTITY*>(data);
    if (message == MSG_GET) win::CopyText(identity.ProductName, OwnName());
    self = identity;
    return message == MSG_OPENDS && OwnName() == "busy" ? TWRC_FAILURE : TWRC_SUCCESS;
  }
  if (type == DAT_STATUS) {
    static_cast<TW_STATUS*>(data)->ConditionCode = TWCC_MAXCONNECTIONS;
    return TWRC_SUCCESS;
  }
  if (message != MSG_ENABLEDS) return message;
  const auto manager = win::Library::Find<DsmEntryProc>(GetModuleHandleA("TWAIN_32.DLL"), "DSM_Entry");
  manager(&self, origin, DG_CONTROL, DAT_NULL, MSG_XFERREADY, nullptr);
  return manager(&self, origin, DG_CONTROL, DAT_NULL, MSG_CLOSEDSREQ, nullptr);
}
