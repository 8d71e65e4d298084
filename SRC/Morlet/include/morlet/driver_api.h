// What a device driver and its clients agree on: capabilities, records, results, events and requests.
// The driver is bound by name at run time, so this header declares no function.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>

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
  IMAGETYPE_TEXTENHANCED,
  IMAGETYPE_COUNT
};

// What an image type means to every library: the pixel type and the bits of a pixel that applications get. Enhanced
// text is black and white to them, but the device scans it as grey, which the manager binarizes.
struct ImageTypeMeaning {
  ImageType type;
  uint32_t pixelType;  // TWPT_
  uint32_t depth;
  bool textEnhanced = false;
};

// clang-format off
inline constexpr ImageTypeMeaning kImageTypes[] = {
    {IMAGETYPE_BW,           TWPT_BW,      1},
    {IMAGETYPE_GRAY4,        TWPT_GRAY,    4},
    {IMAGETYPE_GRAY8,        TWPT_GRAY,    8},
    {IMAGETYPE_PALETTE,      TWPT_PALETTE, 8},
    {IMAGETYPE_COLOR,        TWPT_RGB,     24},
    {IMAGETYPE_TEXTENHANCED, TWPT_BW,      1, true},
};
// clang-format on

constexpr bool HasEveryImageTypeInOrder() {
  for (size_t index = 0; index < std::size(kImageTypes); ++index) {
    if (kImageTypes[index].type != index) return false;
  }
  return std::size(kImageTypes) == IMAGETYPE_COUNT;
}
static_assert(HasEveryImageTypeInOrder(), "every image type has its row, in the order of the types");

// Null for a number that is no image type.
constexpr const ImageTypeMeaning* FindImageType(uint32_t type) {
  return type < std::size(kImageTypes) ? &kImageTypes[type] : nullptr;
}

constexpr std::optional<uint32_t> PixelTypeOf(uint32_t type) {
  const ImageTypeMeaning* meaning = FindImageType(type);
  return meaning ? std::optional(meaning->pixelType) : std::nullopt;
}

// Either kind of black and white.
constexpr bool IsBilevel(uint32_t type) { return PixelTypeOf(type) == TWPT_BW; }

constexpr bool IsTextEnhanced(uint32_t type) {
  const ImageTypeMeaning* meaning = FindImageType(type);
  return meaning && meaning->textEnhanced;
}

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

// Answers of DRVCTL_GETMODEL and of DRVCTL_GETFEEDERTYPE. What each model's feeding means to the window is in
// morlet/model_traits.h.
enum ScannerModel : uint32_t { MODEL_ZEL410, MODEL_ZEL70, MODEL_QOR630 };
enum FeederType : uint32_t { FEEDER_NONE, FEEDER_RDF, FEEDER_ADF };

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

// What every library knows of each of the driver's capabilities. A capability of the driver has a row here, in the
// order of the driver's table; the driver, the manager, the window and the translator are checked against it when they
// are built.

// How the libraries above the driver hold the value: a 32-bit word, millimetres as a double, or a frame of four
// doubles.
enum class CapItem : uint8_t { Word, Real, Frame, Other };

// What an application may do with the capability. None: applications do not see it.
enum class CapAccess : uint8_t { None, Get, All };

// What the driver does with the saved value when it starts.
enum class CapLoad : uint8_t {
  NotSaved,
  AsSaved,        // takes it back as it was saved
  ChoosesFeeder,  // takes it back, and with it decides whether the feeder is in use
  Reset,          // saved, but every start sets it anew
  FollowsMode,    // not saved itself: it follows the saved image type
  SavedFrame,     // only DRVCTL_SAVEFRAME keeps it, and a start does not take it back
};

struct CapabilitySchema {
  uint16_t id;
  CapItem item;
  int container;        // DRVCAP_
  const char* savedAs;  // the device key's value, or null
  CapLoad load;
  bool savedWithAll;   // written by DRVCTL_SAVESETTINGS
  uint16_t twainType;  // TWTY_, for a capability that applications see
  CapAccess access;
};

namespace capability_schema {
using enum CapItem;
using enum CapLoad;
using enum CapAccess;
constexpr bool kWithAll = true;
constexpr uint16_t kHidden = 0;

// clang-format off
inline constexpr CapabilitySchema kRows[] = {
    {CAP_AUTOFEED,           Word,  DRVCAP_ENUM,     "UseFeeder",        ChoosesFeeder, kWithAll, TWTY_BOOL,   All},
    {CAP_DEVICEONLINE,       Word,  DRVCAP_ENUM,     nullptr,            NotSaved,      false,    TWTY_BOOL,   Get},
    {CAP_FEEDERENABLED,      Word,  DRVCAP_ENUM,     nullptr,            NotSaved,      false,    TWTY_BOOL,   All},
    {CAP_FEEDERLOADED,       Word,  DRVCAP_ENUM,     nullptr,            NotSaved,      false,    TWTY_BOOL,   Get},
    {CAP_UICONTROLLABLE,     Word,  DRVCAP_ENUM,     nullptr,            NotSaved,      false,    TWTY_BOOL,   Get},
    {XCAP_HALFTONE,          Word,  DRVCAP_ENUM,     "ApplyHalftone",    AsSaved,       kWithAll, kHidden,     None},
    {XCAP_BINDING,           Word,  DRVCAP_ENUM,     "Binding",          AsSaved,       kWithAll, kHidden,     None},
    {XCAP_DUPLEX,            Word,  DRVCAP_ENUM,     "BothSide",         AsSaved,       kWithAll, kHidden,     None},
    {XCAP_CONTINUOUSSCAN,    Word,  DRVCAP_ENUM,     "ContinuousScan",   Reset,         false,    kHidden,     None},
    {XCAP_PAPERSIZE,         Word,  DRVCAP_ENUM,     "PaperSize",        AsSaved,       kWithAll, kHidden,     None},
    {XCAP_FEEDORIENTATION,   Word,  DRVCAP_ENUM,     "FeedingDirection", AsSaved,       kWithAll, kHidden,     None},
    {XCAP_DEVICELUT,         Word,  DRVCAP_ENUM,     nullptr,            NotSaved,      false,    kHidden,     None},
    {XCAP_PROGRESSDIALOG,    Word,  DRVCAP_ENUM,     nullptr,            NotSaved,      false,    kHidden,     None},
    {XCAP_IMAGETYPE,         Word,  DRVCAP_ENUM,     "Mode",             AsSaved,       kWithAll, kHidden,     None},
    {XCAP_MINLENGTH,         Word,  DRVCAP_ONEVALUE, nullptr,            NotSaved,      false,    kHidden,     None},
    {XCAP_MINWIDTH,          Word,  DRVCAP_ONEVALUE, nullptr,            NotSaved,      false,    kHidden,     None},
    {XCAP_PAGECOUNTMODE,     Word,  DRVCAP_ENUM,     nullptr,            NotSaved,      false,    kHidden,     None},
    {XCAP_AUTOORIENT,        Word,  DRVCAP_ENUM,     "UseRDD",           AsSaved,       kWithAll, kHidden,     None},
    {XCAP_ROTATION,          Word,  DRVCAP_ENUM,     nullptr,            NotSaved,      false,    kHidden,     None},
    {XCAP_SCANORDER,         Word,  DRVCAP_ENUM,     "ScanOrder",        AsSaved,       kWithAll, kHidden,     None},
    {XCAP_PAGECOUNT,         Word,  DRVCAP_ONEVALUE, nullptr,            NotSaved,      false,    kHidden,     None},
    {XCAP_SPOOLING,          Word,  DRVCAP_ENUM,     "Spooling",         AsSaved,       false,    kHidden,     None},
    {ICAP_AUTOBRIGHT,        Word,  DRVCAP_ENUM,     "AutoThreshold",    AsSaved,       kWithAll, TWTY_BOOL,   All},
    {ICAP_BITDEPTH,          Word,  DRVCAP_ENUM,     nullptr,            FollowsMode,   false,    TWTY_UINT16, All},
    {ICAP_BITDEPTHREDUCTION, Word,  DRVCAP_ENUM,     nullptr,            NotSaved,      false,    TWTY_UINT16, All},
    {ICAP_BITORDER,          Word,  DRVCAP_ENUM,     nullptr,            NotSaved,      false,    TWTY_UINT16, All},
    {ICAP_BRIGHTNESS,        Word,  DRVCAP_RANGE,    nullptr,            NotSaved,      false,    TWTY_FIX32,  All},
    {ICAP_CONTRAST,          Word,  DRVCAP_RANGE,    nullptr,            NotSaved,      false,    TWTY_FIX32,  All},
    {ICAP_FRAMES,            Frame, DRVCAP_FRAME,    nullptr,            SavedFrame,    false,    TWTY_FRAME,  All},
    {ICAP_LIGHTPATH,         Word,  DRVCAP_ENUM,     nullptr,            NotSaved,      false,    TWTY_UINT16, All},
    {ICAP_MAXFRAMES,         Word,  DRVCAP_ONEVALUE, nullptr,            NotSaved,      false,    TWTY_UINT16, All},
    {ICAP_PHYSICALHEIGHT,    Real,  DRVCAP_ONEVALUE, nullptr,            NotSaved,      false,    TWTY_FIX32,  Get},
    {ICAP_PHYSICALWIDTH,     Real,  DRVCAP_ONEVALUE, nullptr,            NotSaved,      false,    TWTY_FIX32,  Get},
    {ICAP_PIXELFLAVOR,       Word,  DRVCAP_ENUM,     nullptr,            NotSaved,      false,    TWTY_UINT16, All},
    {ICAP_PIXELTYPE,         Word,  DRVCAP_ENUM,     nullptr,            FollowsMode,   false,    TWTY_UINT16, All},
    {ICAP_PLANARCHUNKY,      Word,  DRVCAP_ENUM,     nullptr,            NotSaved,      false,    TWTY_UINT16, All},
    {ICAP_SUPPORTEDSIZES,    Word,  DRVCAP_ENUM,     nullptr,            NotSaved,      false,    TWTY_UINT16, All},
    {ICAP_THRESHOLD,         Word,  DRVCAP_RANGE,    "Threshold",        AsSaved,       kWithAll, TWTY_FIX32,  All},
    {ICAP_XNATIVERESOLUTION, Word,  DRVCAP_ONEVALUE, nullptr,            NotSaved,      false,    TWTY_FIX32,  Get},
    {ICAP_XRESOLUTION,       Word,  DRVCAP_RANGE,    "Resolution",       AsSaved,       kWithAll, TWTY_FIX32,  All},
    {ICAP_YNATIVERESOLUTION, Word,  DRVCAP_ONEVALUE, nullptr,            NotSaved,      false,    TWTY_FIX32,  Get},
    // Both resolutions are kept as one value, which the X resolution writes when all are saved.
    {ICAP_YRESOLUTION,       Word,  DRVCAP_RANGE,    "Resolution",       AsSaved,       false,    TWTY_FIX32,  All},
};
// clang-format on
}  // namespace capability_schema

inline constexpr const CapabilitySchema* FindSchema(uint32_t id) {
  for (const CapabilitySchema& row : capability_schema::kRows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

namespace capability_schema {
// A value that a start takes back, or sets anew, has a name in the device key; no other has. No id has two rows.
constexpr bool IsConsistent() {
  for (const CapabilitySchema& row : kRows) {
    const bool named = row.load == AsSaved || row.load == ChoosesFeeder || row.load == Reset;
    if ((row.savedAs != nullptr) != named || (row.savedWithAll && !named)) return false;
    if (FindSchema(row.id) != &row) return false;
  }
  return true;
}
static_assert(IsConsistent(), "a row of the schema contradicts itself");
}  // namespace capability_schema

// A capability whose value the driver keeps in the device key, or derives from one that it keeps there.
inline constexpr bool IsRemembered(const CapabilitySchema& row) { return row.load != CapLoad::NotSaved; }

// Not defined: a constant evaluation that reaches it fails to compile.
void CapabilityHoldsAnotherTypeOfValue();

// A capability id for a read or write of a value held as `item`. A constant id that holds another item does not
// compile, so that no read writes a double into a word or a frame into a double. An id known only at run time goes
// through At, which turns a mismatch into an id that no store has: the read then fails instead.
template <CapItem item>
class CapId {
 public:
  consteval CapId(long id) : m_id(id) {
    if (!Fits(id)) CapabilityHoldsAnotherTypeOfValue();
  }
  static constexpr CapId At(long id) { return CapId(Fits(id) ? id : 0, 0); }
  constexpr operator long() const { return m_id; }

 private:
  constexpr CapId(long id, int) : m_id(id) {}
  static constexpr bool Fits(long id) {
    const CapabilitySchema* row = FindSchema(id);
    return !row || row->item == item;
  }
  long m_id;
};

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
};

// Closes a progress window: WM_APP + 10.
constexpr unsigned UWM_CLOSEPROGRESS = 0x800A;
