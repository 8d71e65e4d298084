// What a device driver and its clients agree on: capabilities, records, results, events and requests.
// The driver is bound by name at run time, so this header declares no function.
#pragma once

#include <cstdint>

#include "twain/twain.h"

// The driver's own capabilities, beside TWAIN's.
constexpr uint16_t XCAP_DEVICELUT = 0x8064;
constexpr uint16_t XCAP_EQUALRESOLUTION = 0x806D;  // for drivers that have it; ours does not
constexpr uint16_t XCAP_MINWIDTH = 0x806E;
constexpr uint16_t XCAP_MINLENGTH = 0x806F;
constexpr uint16_t XCAP_IMAGETYPE = 0x8070;
constexpr uint16_t XCAP_PAGECOUNT = 0x8073;
constexpr uint16_t XCAP_HALFTONE = 0x8074;
constexpr uint16_t XCAP_BINDING = 0x8075;
constexpr uint16_t XCAP_DUPLEX = 0x8076;
constexpr uint16_t XCAP_CONTINUOUSSCAN = 0x8077;
constexpr uint16_t XCAP_PAPERSIZE = 0x8078;
constexpr uint16_t XCAP_FEEDORIENTATION = 0x8079;
constexpr uint16_t XCAP_PAGECOUNTMODE = 0x807A;
constexpr uint16_t XCAP_ROTATION = 0x807B;
constexpr uint16_t XCAP_SCANORDER = 0x807C;
constexpr uint16_t XCAP_SPOOLING = 0x807D;
constexpr uint16_t XCAP_PROGRESSDIALOG = 0x807E;
constexpr uint16_t XCAP_AUTOORIENT = 0x807F;

// Values of XCAP_IMAGETYPE. Our scanners have the first three.
enum ImageType : uint32_t {
  IMAGETYPE_BW,
  IMAGETYPE_GRAY4,
  IMAGETYPE_GRAY8,
  IMAGETYPE_PALETTE,
  IMAGETYPE_COLOR,
  IMAGETYPE_TEXTENHANCED
};

// Values of XCAP_PAPERSIZE.
enum Paper : uint32_t {
  PAPER_A3,
  PAPER_A4,
  PAPER_A4R,
  PAPER_A5,
  PAPER_A5R,
  PAPER_B4,
  PAPER_B5,
  PAPER_B5R,
  PAPER_11X17,
  PAPER_LEGAL,
  PAPER_LETTER,
  PAPER_LETTERR,
  PAPER_STATEMENT,
  PAPER_STATEMENTR,
  PAPER_COUNT
};

// Values of XCAP_FEEDORIENTATION and of XCAP_SCANORDER.
enum FeedOrientation : uint32_t { FEED_BOTTOM, FEED_TOP, FEED_LEFT, FEED_RIGHT };
enum ScanOrder : uint32_t { SCANORDER_ASCENDING, SCANORDER_DESCENDING };

// XCAP_PAGECOUNT and CAP_XFERCOUNT: until the feeder is empty.
constexpr uint32_t kAllPages = 0xFFFFFFFF;

// Answers of DRVCTL_GETMODEL and of DRVCTL_GETFEEDERTYPE.
enum ScannerModel : uint32_t { MODEL_ZEL410, MODEL_ZEL70, MODEL_QOR630 };
enum FeederType : uint32_t { FEEDER_NONE, FEEDER_RDF, FEEDER_ADF };

// The bits of DRVCTL_GETMODELTRAITS: what the window must know of the model's feeding, so that it never needs the
// model's number. An RDF of a model without MODELTRAIT_LASTSIDEFIRST feeds from either end.
constexpr uint32_t MODELTRAIT_LASTSIDEFIRST = 0x1;     // every feeder gives the last side first
constexpr uint32_t MODELTRAIT_ADFTURNSSHEETS = 0x2;    // the ADF turns a sheet over for the back, as an RDF does
constexpr uint32_t MODELTRAIT_ALWAYSCONTINUOUS = 0x4;  // no scanning page by page
constexpr uint32_t MODELTRAIT_PREFERENCESPAGE = 0x8;   // the scanning window offers its Preferences page

// GetCapability gives one of these kinds and a pointer to the driver's live structure of that kind.
enum : int { DRVCAP_ONEVALUE, DRVCAP_FRAME, DRVCAP_RANGE, DRVCAP_ENUM };

struct DrvCapOneValue {
  uint32_t current;
  uint32_t defaultValue;
};

// In pixels at the current resolution.
struct DrvCapFrame {
  uint32_t left;
  uint32_t top;
  uint32_t width;
  uint32_t height;

  bool operator==(const DrvCapFrame&) const = default;
};

struct DrvCapRange {
  uint32_t min;
  uint32_t max;
  uint32_t step;
  uint32_t defaultValue;
  uint32_t current;
};

struct DrvCapEnum {
  uint32_t count;
  uint32_t current;
  uint32_t defaultValue;
  const uint32_t* items;
};

constexpr int DRVUNIT_NONE = 0;
constexpr int DRVUNIT_PIXELS = 3;
constexpr int DRVUNIT_DPI = 4;

constexpr uint32_t DRVCAPF_REFRESH = 0x1;       // clients read the value from the driver at every get
constexpr uint32_t DRVCAPF_WRITETHROUGH = 0x2;  // clients pass their changes on to the driver

struct DrvScanInfo {
  uint32_t left;
  uint32_t top;
  uint32_t width;
  uint32_t height;
  uint32_t xResolution;
  uint32_t yResolution;
  uint8_t pixelType;
  uint8_t bitDepth;
  uint32_t physicalWidth;
  uint32_t physicalHeight;
  uint32_t bytesPerLine;
  uint32_t bytesPerLineCopy;
};
static_assert(sizeof(DrvScanInfo) == 44);

struct DrvErrorInfo {
  uint32_t size;
  int32_t errorNumber;
  char deviceName[30];
  char message[256];
};
static_assert(sizeof(DrvErrorInfo) == 296);

// The bits of a result word. Capability calls and Open give a small negative code instead.
constexpr int DRVRES_ERROR = static_cast<int>(0x80000000);
constexpr int DRVRES_FATAL = 0x40000000;
constexpr int DRVRES_REPORTED = 0x20000000;
constexpr int DRVRES_ABORTED = DRVRES_ERROR | DRVRES_REPORTED;

// Called on the thread that raises the event. The parameter of the first two events is a capability id.
using ScanEventCallback = int (*)(int event, unsigned long parameter);
constexpr int SCANEVENT_VALUECHANGED = 0x19191901;
constexpr int SCANEVENT_CONTAINERCHANGED = 0x19191902;
constexpr int SCANEVENT_FATALERROR = 0x19191903;
constexpr int SCANEVENT_ERROR = 0x19191904;
constexpr int SCANEVENT_CANCELLED = 0x19191905;

// The requests of DeviceControl. Numbers and window handles go in and come out through a pointer to 4 bytes.
enum : int {
  DRVCTL_SETLUT_GRAY = 0,
  DRVCTL_SETLUT_RED = 1,
  DRVCTL_SETLUT_GREEN = 2,
  DRVCTL_SETLUT_BLUE = 3,
  DRVCTL_SELFTEST = 4,
  DRVCTL_GETDEVICEINFO = 5,
  DRVCTL_GETDEVICEMEMORY = 100,
  DRVCTL_GETFEEDERTYPE = 101,
  DRVCTL_GETIMAGEBYTES = 102,
  DRVCTL_GETSCSIID = 103,
  DRVCTL_CHECKDEVICEMEMORY = 104,
  DRVCTL_SETSPOOLDIR = 105,
  DRVCTL_GETSPOOLDIR = 106,
  DRVCTL_GETSPOOLDIRENTRY = 107,
  DRVCTL_ADDSPOOLDIR = 108,
  DRVCTL_GETSPOOLDIRCOUNT = 109,
  DRVCTL_GETDEFAULTSPOOLDIR = 110,
  DRVCTL_SETSAVESETTINGS = 111,
  DRVCTL_GETMODEL = 112,
  DRVCTL_SAVEFRAME = 113,
  DRVCTL_HASIMAGEDATA = 114,
  DRVCTL_SETLINESPERBAND = 115,
  DRVCTL_SETOWNERWINDOW = 119,
  DRVCTL_GETPROGRESSWINDOW = 120,
  DRVCTL_GETSCANACTIVE = 121,
  DRVCTL_CLEARFEEDERTYPE = 122,
  DRVCTL_GETPROGRESSTITLE = 123,
  DRVCTL_GETMODULEHANDLE = 124,
  DRVCTL_REGISTERPROGRESSCLASS = 125,
  DRVCTL_SETPROGRESSWINDOW = 126,
  DRVCTL_RELOADFEEDERTYPE = 127,
  DRVCTL_SETFRAMEUPDATE = 128,
  DRVCTL_SAVESETTINGS = 129,
  DRVCTL_GETMODELTRAITS = 130,
};

// Closes a progress window: WM_APP + 10.
constexpr unsigned UWM_CLOSEPROGRESS = 0x800A;
