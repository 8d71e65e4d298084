// The records and entry points of TWAIN 1.6 on 32-bit Windows.
#pragma once

#include <cstdint>

using TW_INT8 = int8_t;
using TW_INT16 = int16_t;
using TW_INT32 = int32_t;
using TW_UINT8 = uint8_t;
using TW_UINT16 = uint16_t;
using TW_UINT32 = uint32_t;
using TW_BOOL = uint16_t;
using TW_HANDLE = void*;
using TW_MEMREF = void*;
using TW_STR32 = char[34];
using TW_STR64 = char[66];
using TW_STR128 = char[130];
using TW_STR255 = char[256];

#pragma pack(push, 2)

// A fixed-point number worth Whole + Frac / 65536. Frac is unsigned and counts upward even below
// zero, so -1.5 is held as Whole = -2 and Frac = 32768.
struct TW_FIX32 {
  TW_INT16 Whole;
  TW_UINT16 Frac;
};
static_assert(sizeof(TW_FIX32) == 4);

struct TW_FRAME {
  TW_FIX32 Left;
  TW_FIX32 Top;
  TW_FIX32 Right;
  TW_FIX32 Bottom;
};
static_assert(sizeof(TW_FRAME) == 16);

struct TW_VERSION {
  TW_UINT16 MajorNum;
  TW_UINT16 MinorNum;
  TW_UINT16 Language;
  TW_UINT16 Country;
  TW_STR32 Info;
};
static_assert(sizeof(TW_VERSION) == 42);

// The packing shows here: SupportedGroups lies at offset 50, where natural alignment would move it
// to 52 and break the layout shared with the other side.
struct TW_IDENTITY {
  TW_UINT32 Id;
  TW_VERSION Version;
  TW_UINT16 ProtocolMajor;
  TW_UINT16 ProtocolMinor;
  TW_UINT32 SupportedGroups;
  TW_STR32 Manufacturer;
  TW_STR32 ProductFamily;
  TW_STR32 ProductName;
};
static_assert(sizeof(TW_IDENTITY) == 156);

// The size holds only with 4-byte pointers, so the assertion below also stops a 64-bit build.
struct TW_CAPABILITY {
  TW_UINT16 Cap;
  TW_UINT16 ConType;
  TW_HANDLE hContainer;
};
static_assert(sizeof(TW_CAPABILITY) == 8);

// Item starts at offset 2, straight after the type. Default packing would make the record 8 bytes.
struct TW_ONEVALUE {
  TW_UINT16 ItemType;
  TW_UINT32 Item;
};
static_assert(sizeof(TW_ONEVALUE) == 6);

// ItemList marks where NumItems items of type ItemType begin; the record is allocated longer than
// its declared size. The list starts at offset 14, while sizeof is 16 because of a padding byte.
// Four 16-bit items therefore need 14 + 8 = 22 bytes, and sizeof is the wrong base for that sum.
struct TW_ENUMERATION {
  TW_UINT16 ItemType;
  TW_UINT32 NumItems;
  TW_UINT32 CurrentIndex;
  TW_UINT32 DefaultIndex;
  TW_UINT8 ItemList[1];
};
static_assert(sizeof(TW_ENUMERATION) == 16);

struct TW_RANGE {
  TW_UINT16 ItemType;
  TW_UINT32 MinValue;
  TW_UINT32 MaxValue;
  TW_UINT32 StepSize;
  TW_UINT32 DefaultValue;
  TW_UINT32 CurrentValue;
};
static_assert(sizeof(TW_RANGE) == 22);

// Open-ended like TW_ENUMERATION, but its list starts at offset 6 of the 8 declared bytes.
struct TW_ARRAY {
  TW_UINT16 ItemType;
  TW_UINT32 NumItems;
  TW_UINT8 ItemList[1];
};
static_assert(sizeof(TW_ARRAY) == 8);

struct TW_EVENT {
  TW_MEMREF pEvent;
  TW_UINT16 TWMessage;
};
static_assert(sizeof(TW_EVENT) == 6);

struct TW_USERINTERFACE {
  TW_BOOL ShowUI;
  TW_BOOL ModalUI;
  TW_HANDLE hParent;
};
static_assert(sizeof(TW_USERINTERFACE) == 8);

struct TW_STATUS {
  TW_UINT16 ConditionCode;
  TW_UINT16 Reserved;
};
static_assert(sizeof(TW_STATUS) == 4);

struct TW_PENDINGXFERS {
  TW_UINT16 Count;
  TW_UINT32 Reserved;
};
static_assert(sizeof(TW_PENDINGXFERS) == 6);

struct TW_IMAGEINFO {
  TW_FIX32 XResolution;
  TW_FIX32 YResolution;
  TW_INT32 ImageWidth;
  TW_INT32 ImageLength;
  TW_INT16 SamplesPerPixel;
  TW_INT16 BitsPerSample[8];
  TW_INT16 BitsPerPixel;
  TW_BOOL Planar;
  TW_INT16 PixelType;
  TW_UINT16 Compression;
};
static_assert(sizeof(TW_IMAGEINFO) == 42);

struct TW_IMAGELAYOUT {
  TW_FRAME Frame;
  TW_UINT32 DocumentNumber;
  TW_UINT32 PageNumber;
  TW_UINT32 FrameNumber;
};
static_assert(sizeof(TW_IMAGELAYOUT) == 28);

struct TW_MEMORY {
  TW_UINT32 Flags;
  TW_UINT32 Length;
  TW_MEMREF TheMem;
};
static_assert(sizeof(TW_MEMORY) == 12);

// Memory is embedded, not pointed to, and starts at offset 26; only its TheMem refers to the
// pixels.
struct TW_IMAGEMEMXFER {
  TW_UINT16 Compression;
  TW_UINT32 BytesPerRow;
  TW_UINT32 Columns;
  TW_UINT32 Rows;
  TW_UINT32 XOffset;
  TW_UINT32 YOffset;
  TW_UINT32 BytesWritten;
  TW_MEMORY Memory;
};
static_assert(sizeof(TW_IMAGEMEMXFER) == 38);

struct TW_SETUPMEMXFER {
  TW_UINT32 MinBufSize;
  TW_UINT32 MaxBufSize;
  TW_UINT32 Preferred;
};
static_assert(sizeof(TW_SETUPMEMXFER) == 12);

struct TW_SETUPFILEXFER {
  TW_STR255 FileName;
  TW_UINT16 Format;
  TW_INT16 VRefNum;
};
static_assert(sizeof(TW_SETUPFILEXFER) == 260);

#pragma pack(pop)

using DsEntryProc = TW_UINT16 __stdcall(TW_IDENTITY* origin, TW_UINT32 group, TW_UINT16 type, TW_UINT16 message,
                                        TW_MEMREF data);
using DsmEntryProc = TW_UINT16 __stdcall(TW_IDENTITY* origin, TW_IDENTITY* destination, TW_UINT32 group, TW_UINT16 type,
                                         TW_UINT16 message, TW_MEMREF data);

// Cuts toward zero, through single precision.
constexpr TW_FIX32 ToFix32(double value) {
  // Rounding to float happens first; the product is then exact in double.
  const double scaled = static_cast<float>(value) * 65536.0;
  // The limits come before the cast because converting an out-of-range double to an integer is
  // undefined. 40000 would need 2621440000, so it becomes INT32_MAX, that is Whole = 32767 and
  // Frac = 65535. A NaN fails both comparisons and ends there too.
  const auto fixed = static_cast<int32_t>(scaled < INT32_MIN ? INT32_MIN : scaled < INT32_MAX ? scaled : INT32_MAX);
  // The shift rounds down and the low 16 bits make up the difference, so negative values need no
  // case of their own.
  return {static_cast<TW_INT16>(fixed >> 16), static_cast<TW_UINT16>(fixed)};
}

// Exact, since a double holds all 32 bits; -2 and 32768 give -1.5 again.
constexpr double FromFix32(TW_FIX32 value) { return value.Whole + value.Frac / 65536.0; }
