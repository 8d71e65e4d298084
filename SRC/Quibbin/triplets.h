// The triplets that the source answers: the dispatcher, and the handlers that its table names.
//
// A handler gets a record that is there, in a state that its row accepts. It fails by throwing a TwError.
#pragma once

#include <compare>

#include "source.h"
#include "tw_error.h"

struct Triplet {
  TW_UINT32 group;
  TW_UINT16 type;
  TW_UINT16 message;

  auto operator<=>(const Triplet&) const = default;
};

struct Request {
  const TW_IDENTITY* origin;
  Triplet triplet;
  TW_MEMREF data;
};

TW_UINT16 Dispatch(Source& source, const Request& request) noexcept;

// session/open_handlers.cpp
TW_UINT16 identityOpenDs(Source& source, const Request& request);
TW_UINT16 identityGet(Source& source, TW_IDENTITY& identity);
TW_UINT16 identityClose(Source& source, TW_IDENTITY& identity);
TW_UINT16 statusGet(Source& source, TW_STATUS& status);
TW_UINT16 eventProcess(Source& source, TW_EVENT& event);
// Ends the batch and closes the source, with no application to ask.
void CloseAtOnce(Source& source);

// session/enable_handlers.cpp
TW_UINT16 enableSource(Source& source, TW_USERINTERFACE& request);
TW_UINT16 disableSource(Source& source, TW_USERINTERFACE& request);

// capabilities/capability_handlers.cpp
TW_UINT16 capabilityQuery(Source& source, TW_CAPABILITY& capability);
TW_UINT16 capabilityGet(Source& source, TW_CAPABILITY& capability);
TW_UINT16 capabilityGetCurrent(Source& source, TW_CAPABILITY& capability);
TW_UINT16 capabilityGetDefault(Source& source, TW_CAPABILITY& capability);
TW_UINT16 capabilitySet(Source& source, TW_CAPABILITY& capability);
TW_UINT16 capabilityReset(Source& source, TW_CAPABILITY& capability);

// capabilities/layout_handlers.cpp
TW_UINT16 imageLayoutGet(Source& source, TW_IMAGELAYOUT& layout);
TW_UINT16 imageLayoutGetDefault(Source& source, TW_IMAGELAYOUT& layout);
TW_UINT16 imageLayoutSet(Source& source, TW_IMAGELAYOUT& layout);
TW_UINT16 imageLayoutReset(Source& source, TW_IMAGELAYOUT& layout);

// transfer/batch_handlers.cpp
TW_UINT16 xferGroupGet(Source& source, TW_UINT32& group);
TW_UINT16 imageInfoGet(Source& source, TW_IMAGEINFO& info);
TW_UINT16 pendingGet(Source& source, TW_PENDINGXFERS& pending);
TW_UINT16 pendingEndXFer(Source& source, TW_PENDINGXFERS& pending);
TW_UINT16 pendingReset(Source& source, TW_PENDINGXFERS& pending);

// transfer/bitmap_transfers.cpp
TW_UINT16 imageNativeXferGet(Source& source, TW_HANDLE& handle);
TW_UINT16 imageFileXferGet(Source& source, const Request& request);
TW_UINT16 setupFileGet(Source& source, TW_SETUPFILEXFER& setup);
TW_UINT16 setupFileGetDefault(Source& source, TW_SETUPFILEXFER& setup);
TW_UINT16 setupFileSet(Source& source, TW_SETUPFILEXFER& setup);
TW_UINT16 setupFileReset(Source& source, TW_SETUPFILEXFER& setup);

// transfer/memory_transfer.cpp
TW_UINT16 setupMemGet(Source& source, TW_SETUPMEMXFER& setup);
TW_UINT16 imageMemXferGet(Source& source, TW_IMAGEMEMXFER& strip);
