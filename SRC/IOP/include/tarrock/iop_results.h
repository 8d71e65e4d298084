// The manager's result codes. Each is also the id of its text in the library's message table.
//
// Bits 31-30 are the severity. Bit 29 marks a result of the driver, which has already told the user.
#pragma once

#include <cstdint>

#include "morlet/driver_api.h"

// The order is the encoding: each value equals bits 31-30 of a result, so the four cannot be
// reordered or added to.
enum class IopSeverity { Success, Information, Warning, Error };

// Made unsigned before the shift, so that zeros come in from the left. 0x80000002 gives 2,
// Warning; 0xC000FFD4 gives 3, Error; 0x0004FFFA gives 0, Success.
constexpr IopSeverity SeverityOf(int result) { return static_cast<IopSeverity>(static_cast<uint32_t>(result) >> 30); }
constexpr bool IsError(int result) { return SeverityOf(result) == IopSeverity::Error; }
constexpr bool IsWarning(int result) { return SeverityOf(result) == IopSeverity::Warning; }
// Every bit of DRVRES_ABORTED has to be set, not just one of them. A small negative number such as
// -1, whose bits are all set, therefore passes as well, and a caller that may meet one must sort
// it out first.
constexpr bool IsReportedByDriver(int result) { return (result & DRVRES_ABORTED) == DRVRES_ABORTED; }

// The three IOP_CAP_ codes are not zero, yet their severity bits are. IsError and IsWarning are
// both false for them, so a refused capability shows only when the result is compared with 0.
constexpr int IOP_CAP_DISABLED = 0x0004FFFA;
constexpr int IOP_CAP_NOTSUPPORTED = 0x0004FFFB;
constexpr int IOP_CAP_OUTOFRANGE = 0x0004FFFC;
// Bit 31 is set in warnings and errors alike, so both are negative as an int. A test for a result
// below 0 catches a cancelled scan as well as a real error; use IsError to tell them apart.
constexpr int IOP_W_NOPREVIEW = 0x80000001;
constexpr int IOP_W_CANCELED = 0x80000002;
constexpr int IOP_W_FILEEXISTS = 0x80000003;
constexpr int IOP_W_FILEINUSE = 0x80000004;
constexpr int IOP_W_LOWDISK = 0x80000005;
constexpr int IOP_W_NOFEEDER = 0x80000006;
constexpr int IOP_W_DEVICEMEMORY = 0x80000007;
constexpr int IOP_W_NOTINITIALIZED = 0x8004FFFE;
constexpr int IOP_E_INTERNAL = 0xC000FFD2;
constexpr int IOP_E_DISKFULL = 0xC000FFD3;
constexpr int IOP_E_SETUP = 0xC000FFD4;
constexpr int IOP_E_SYSTEM = 0xC000FFD5;
constexpr int IOP_E_NOFEEDER = 0xC000FFD6;
constexpr int IOP_E_MEMRELEASE = 0xC000FFD7;
constexpr int IOP_E_SCALE = 0xC000FFD8;
constexpr int IOP_E_COLORMATCH = 0xC000FFD9;
constexpr int IOP_E_CAPTYPECHANGE = 0xC000FFDA;
constexpr int IOP_E_CMSPROFILES = 0xC000FFDB;
constexpr int IOP_E_CMSINIT = 0xC000FFDC;
constexpr int IOP_E_BINLOAD = 0xC000FFDD;
constexpr int IOP_E_BINARIZE = 0xC000FFDE;
constexpr int IOP_E_TONEADJUST = 0xC000FFDF;
constexpr int IOP_E_TONECURVE = 0xC000FFE0;
constexpr int IOP_E_INVERT = 0xC000FFE1;
constexpr int IOP_E_ROTATE = 0xC000FFE2;
constexpr int IOP_E_BUFFERTOOSMALL = 0xC000FFE3;
constexpr int IOP_E_CAPDATATYPE = 0xC000FFE4;
constexpr int IOP_E_CREATETHREAD = 0xC000FFE5;
constexpr int IOP_E_IMAGECORRUPT = 0xC000FFE6;
constexpr int IOP_E_NOMOREDATA = 0xC000FFE7;
constexpr int IOP_E_DEVICECLOSE = 0xC000FFE8;
constexpr int IOP_E_DEVICEREAD = 0xC000FFE9;
constexpr int IOP_E_DEVICESCAN = 0xC000FFEA;
constexpr int IOP_E_DEVICEWINDOW = 0xC000FFEB;
constexpr int IOP_E_DEVICEINIT = 0xC000FFEC;
constexpr int IOP_E_LOWMEMORY = 0xC000FFED;
constexpr int IOP_E_MSGNOTPROCESSED = 0xC000FFEE;
constexpr int IOP_E_IMAGENOTREADY = 0xC000FFEF;
constexpr int IOP_E_CLOSEUI = 0xC000FFF0;
constexpr int IOP_E_DRVENTRY = 0xC000FFF1;
constexpr int IOP_E_DRVNOTFOUND = 0xC000FFF2;
constexpr int IOP_E_SHOWUI = 0xC000FFF3;
constexpr int IOP_E_UIINIT = 0xC000FFF4;
constexpr int IOP_E_NOUIENTRY = 0xC000FFF5;
constexpr int IOP_E_UINOTFOUND = 0xC000FFF6;
constexpr int IOP_E_NOTREGISTERED = 0xC000FFF7;
constexpr int IOP_E_ALREADYREGISTERED = 0xC000FFF8;
constexpr int IOP_E_TOOMANYCALLBACKS = 0xC000FFF9;
constexpr int IOP_E_OUTOFMEMORY = 0xC000FFFD;
constexpr int IOP_E_NOTIMPLEMENTED = 0xC002FFFF;
