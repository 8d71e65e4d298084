// The four exports of a protocol manager, which the data source binds by name.
#pragma once

#include "twain/twain.h"

// "quibbinOpen". The source's identity must outlive the open; MSG_OPENDS completes it.
using QuibbinOpenProc = int(const char* deviceName, TW_IDENTITY* source);
// "quibbinDispatch": the arguments and the result of DS_Entry.
using QuibbinDispatchProc = TW_UINT16(TW_IDENTITY* origin, TW_UINT32 group, TW_UINT16 type, TW_UINT16 message,
                                      TW_MEMREF data);
// "quibbinClose"
using QuibbinCloseProc = int();
// "quibbinAbandon": the data source or its source manager is being freed with the source still open, under the
// loader's lock.
using QuibbinAbandonProc = void();

enum : int {
  QUIBBIN_OPENED = 0,
  QUIBBIN_FAILED = -1,  // the user has been told, where that is due
  QUIBBIN_IN_USE = -2,  // by this process or another
  QUIBBIN_WAIT_FAILED = -3,
};
