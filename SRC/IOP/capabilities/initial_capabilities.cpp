// Fills the store: the driver's capabilities, then the manager's own, then the list of those that TWAIN knows.
#include "capabilities/capability_store.h"
#include "common/settings.h"

namespace {

// The trailing blanks belong to the name, because EnhancesTextByDefault compares the whole string
// and ignores only case.
constexpr char kDeviceWithoutTextEnhancement[] = "Tessarine-QX9   ";
constexpr char kMonitorProfileValue[] = "MonitorProfile";

constexpr uint32_t kOffOn[] = {0, 1};
constexpr uint32_t kQuarterTurns[] = {0, 1, 2, 3};
constexpr uint32_t kUnits[] = {TWUN_INCHES, TWUN_CENTIMETERS, TWUN_PIXELS};
constexpr uint32_t kSizeCodes[] = {0, 1, 2, 3, 4, 5, 6};
constexpr uint32_t kCompressions[] = {TWCP_NONE};
constexpr uint32_t kMechanisms[] = {TWSX_NATIVE, TWSX_FILE, TWSX_MEMORY};
constexpr uint32_t kFileFormats[] = {TWFF_BMP};
constexpr uint32_t kCameraPixelTypes[] = {TWPT_BW, TWPT_GRAY, TWPT_RGB};

// With minimum and maximum both at 100, scaling is offered as a range that holds one value.
constexpr IopRange kUnscaled{.maximum = 100, .minimum = 100, .step = 100};
constexpr IopRange kToneScale{.maximum = 100, .minimum = 0, .step = 1};
constexpr IopRange kLevels{.maximum = 255, .minimum = 0, .step = 1};

}  // namespace

// A capability of the manager's own. It starts at its default.
struct IOPCAPMATRIX {
  uint16_t id;
  uint8_t kind;
  // Current value and default alike. Arrays and tone curves leave it at 0.
  uint32_t initial = 0;
  // Only a view. InitCapList points it at a local vector, so an entry made from a row has to copy
  // the items.
  std::span<const uint32_t> items = {};
  IopRange range = {};
  // Used only when the entry is made from this row; an entry that came from the driver has the
  // driver's flags. Without DRVCAPF_WRITETHROUGH, SynchronizeCapWithDriver returns before it
  // writes anything.
  uint8_t flags = 0;
};

namespace {

constexpr IOPCAPMATRIX Choice(uint16_t id, std::span<const uint32_t> items, uint32_t initial) {
  return {id, IOP_CON_ENUMERATION, initial, items};
}

constexpr IOPCAPMATRIX Scale(uint16_t id, IopRange range, uint32_t initial) {
  return {id, IOP_CON_RANGE, initial, {}, range};
}

// Applied from top to bottom, after the driver's capabilities. CAP_SUPPORTEDCAPS starts without
// items and holds the place, so that InitCapList finds it in the store and lists it too.
constexpr IOPCAPMATRIX kSoftwareCaps[] = {
    {CAP_SUPPORTEDCAPS, IOP_CON_ARRAY},
    Choice(CAP_INDICATORS, kOffOn, 1),
    {ICAP_MAXFRAMES, IOP_CON_ONEVALUE, 1},
    Choice(ICAP_ORIENTATION, kQuarterTurns, 0),
    Choice(ICAP_UNITS, kUnits, TWUN_INCHES),
    Scale(ICAP_XSCALING, kUnscaled, 100),
    Scale(ICAP_YSCALING, kUnscaled, 100),
    Scale(ICAP_BRIGHTNESS, kToneScale, 50),
    Scale(ICAP_CONTRAST, kToneScale, 50),
    Scale(ICAP_GAMMA, kToneScale, 50),
    Choice(ICAP_SUPPORTEDSIZES, kSizeCodes, 0),
    Choice(XCAP_FLIP, kOffOn, 0),
    Choice(XCAP_MIRROR, kOffOn, 0),
    {XCAP_TONECURVE_MASTER, IOP_CON_LUT},
    Choice(XCAP_INVERT, kOffOn, 0),
    Choice(XCAP_TEXTENHANCE, kOffOn, 0),
    Choice(XCAP_COLORMATCHING, kOffOn, 0),
    {CAP_XFERCOUNT, IOP_CON_ONEVALUE, kAllPages},
    Choice(ICAP_COMPRESSION, kCompressions, TWCP_NONE),
    Choice(ICAP_XFERMECH, kMechanisms, TWSX_NATIVE),
    Choice(ICAP_IMAGEFILEFORMAT, kFileFormats, TWFF_BMP),
    Scale(ICAP_HIGHLIGHT, kLevels, 255),
    Scale(ICAP_SHADOW, kLevels, 0),
    {XCAP_IOPPAPERSIZE, IOP_CON_SUPPORTEDSIZES},
    {XCAP_TONECURVE_RED, IOP_CON_LUT},
    {XCAP_TONECURVE_GREEN, IOP_CON_LUT},
    {XCAP_TONECURVE_BLUE, IOP_CON_LUT},
};

// For cameras only. Unlike the rows above it carries DRVCAPF_WRITETHROUGH, since a new pixel type
// has to reach the driver.
constexpr IOPCAPMATRIX kCameraPixelType{
    ICAP_PIXELTYPE, IOP_CON_ENUMERATION, TWPT_RGB, kCameraPixelTypes, {}, DRVCAPF_REFRESH | DRVCAPF_WRITETHROUGH};

std::unique_ptr<IopCap> MakeSoftwareEntry(const IOPCAPMATRIX& row) {
  const S_IopSupportedCaps description{row.id, row.kind, row.kind == IOP_CON_LUT ? IOP_TYPE_LUT : IOP_TYPE_UINT32,
                                       DRVUNIT_NONE, row.flags};
  switch (row.kind) {
    case IOP_CON_ONEVALUE:
      return std::make_unique<IopCapOneValue>(
          description, IopCapOneValue::Values{0, row.initial, row.initial, row.initial, row.initial});
    case IOP_CON_RANGE:
      return std::make_unique<IopCapRange>(description, row.range, row.initial, row.initial);
    case IOP_CON_LUT:
      return std::make_unique<IopCapLut>(description);
    default:
      // Enumerations and arrays both end here. The items are copied, so the row may be a
      // temporary. IOP_CON_SUPPORTEDSIZES does not come this far, as SetSoftwareCap handles it
      // first.
      return std::make_unique<IopCapEnum>(description, std::vector(row.items.begin(), row.items.end()), row.initial,
                                          row.initial);
  }
}

}  // namespace

// The order matters: the software rows look at which entries the driver has supplied, and the list
// can name only what is in the store by then. The result is that of the last step alone; a driver
// that yields no list is not reported.
int CapabilityStore::InitCapability() {
  InitDeviceCaps();
  InitSoftwareCaps();
  return InitCapList();
}

void CapabilityStore::InitDeviceCaps() {
  unsigned long* ids = nullptr;
  unsigned long count = 0;
  if (m_scanner.GetCapabilityList(&ids, &count) != 0) return;

  // Gives null for a capability that the driver cannot read out or whose container is unknown.
  // Both loops skip those and go on with the rest.
  const auto makeEntry = [&](long cap) -> std::unique_ptr<IopCap> {
    const auto driver = ReadDriverValue(m_scanner, cap);
    unsigned long flags = 0;
    m_scanner.GetCapabilityFlags(cap, &flags);
    return driver ? MakeDriverEntry(cap, flags, *driver) : nullptr;
  };
  for (const unsigned long cap : std::span(ids, count)) {
    if (auto entry = makeEntry(cap)) m_caps.AddFirst(std::move(entry));
  }
  // Only now are the resolutions known that turn these into millimetres.
  for (const long cap : {ICAP_PHYSICALWIDTH, ICAP_PHYSICALHEIGHT, ICAP_FRAMES}) {
    // Made a second time, replacing what the first loop built. The physical sizes convert by the
    // native resolutions and the frame by the current ones, and the driver may list any of these
    // after the sizes that need them.
    if (auto entry = makeEntry(cap)) m_caps.Put(std::move(entry));
  }
}

// Where the driver has the same capability, its entry stays and takes only our range.
void CapabilityStore::SetSoftwareCap(const IOPCAPMATRIX& row) {
  // This list is built from the bed's size, not from the row, so the driver's physical sizes must
  // be in the store already.
  if (row.kind == IOP_CON_SUPPORTEDSIZES) return InitDefaultPaperSize();
  const uint8_t driverKind = KindOf(row.id);
  // Kind 0 means that the store has no such entry.
  if (driverKind == 0) return m_caps.Put(MakeSoftwareEntry(row));
  // The range below goes through an untyped pointer, so its shape must match the entry. If the
  // driver offers brightness as an enumeration, for example, our 0 to 100 scale is dropped and its
  // entry stays as it was.
  if (driverKind != row.kind) return;

  // Enumerations pass their items and the number of them. One value and range rows have no items,
  // so they pass a pointer to their own field and a count of 0.
  const void* range = row.items.data();
  if (row.kind == IOP_CON_ONEVALUE) range = &row.initial;
  if (row.kind == IOP_CON_RANGE) range = &row.range;
  m_caps.Call(row.id, &IopCap::SetDeviceRange, range, std::ssize(row.items));
}

void CapabilityStore::InitSoftwareCaps() {
  for (const IOPCAPMATRIX& row : kSoftwareCaps) SetSoftwareCap(row);
  const bool camera = DeviceHasMark(m_scanner.GetDriverName(), kCameraMark);
  if (camera) SetSoftwareCap(kCameraPixelType);
  // Needs both ICAP_SUPPORTEDSIZES and XCAP_IOPPAPERSIZE, so it has to follow the loop.
  ValidateSupportedsizesFinalRange();

  const RegistryValueList preferences = LoadSection(kProductKey, kPreferenceSection);
  // Cameras start with colour matching off, whatever the preference says.
  SetNoSyn<uint32_t>(XCAP_COLORMATCHING, camera ? 0 : preferences.FindDword("ColorMatch").value_or(0));
  // The name is asked for in any case: during a scan, the driver can only repeat one that it has read before.
  const bool enhancesByDefault = EnhancesTextByDefault();
  // A stored preference wins, also when it is 0; the device's default counts only where none is
  // stored.
  SetNoSyn<uint32_t>(XCAP_TEXTENHANCE, preferences.FindDword("TextEnhance").value_or(enhancesByDefault));
}

bool CapabilityStore::EnhancesTextByDefault() {
  char name[40] = "";
  int size = sizeof name;
  m_scanner.GetDeviceName(name, &size);
  return lstrcmpiA(name, kDeviceWithoutTextEnhancement) != 0;
}

int CapabilityStore::InitCapList() {
  std::vector<uint32_t> ids;
  for (const S_IopSupportedCaps& entry : m_caps.DescribeAll()) {
    // Custom capabilities, from CAP_CUSTOMBASE up, and the orientation stay in the store but are
    // not listed.
    if (entry.id < CAP_CUSTOMBASE && entry.id != ICAP_ORIENTATION) ids.push_back(entry.id);
  }
  // Were the placeholder still there, SetSoftwareCap would find its kind and only set a range on
  // it, instead of making a new entry from the row.
  m_caps.Remove(CAP_SUPPORTEDCAPS);
  SetSoftwareCap({CAP_SUPPORTEDCAPS, IOP_CON_ARRAY, 0, ids});

  const uint32_t imageType = Get(XCAP_IMAGETYPE);
  // Brings pixel type and bit depth into line with the image type that the store starts with. Its
  // failure becomes the result of InitCapability.
  return SynchronizeCaps(XCAP_IMAGETYPE, &imageType);
}

// The user's setting goes before the machine's, and profile is written only on success. If neither
// root has the value, the result is IOP_E_CMSINIT when at least one section loaded, else the error
// of the last load.
int ReadMonitorProfile(uint32_t& profile) {
  bool anyLoaded = false;
  int loaded = 0;
  for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    // A fresh list for each root, so nothing read from the first is found again in the second.
    RegistryValueList preferences;
    loaded = preferences.Load(kMakerKey, kProductKey, kPreferenceSection, root);
    anyLoaded |= loaded == 0;
    if (const auto value = preferences.FindDword(kMonitorProfileValue)) {
      profile = *value;
      return 0;
    }
  }
  return anyLoaded ? IOP_E_CMSINIT : loaded;
}
