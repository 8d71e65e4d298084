/*
 * Builds the capability table for a scanner model and its fitted feeder. It starts from a copy of
 * one base table, replaces the containers in which the model differs, then those that a feeder
 * changes, and last the papers, resolutions and bed length that depend on both. The functions for
 * these last values are public, so other code can ask for them without building a table. The
 * constant tables are checked against the schema, the model order and the image types at compile
 * time, so a mismatch stops the build.
 */
#include "capabilities/drvcap_table.h"

#include <algorithm>
#include <optional>

#include "capabilities/procedures.h"
#include "models.h"

namespace {

// Each list of values has one constant array for the whole run. A DrvCapEnum only points to it, so
// copied rows and tables stay valid and share the items.
template <uint32_t... values>
constexpr uint32_t kItems[] = {values...};

template <uint32_t... values>
constexpr DrvCapEnum OneOf(uint32_t initial = 0) {
  // The initial value becomes both the current and the default one. OneOf<1, 4, 8>(1) has three
  // items and starts at 1. Nothing here checks that the initial value is in the list.
  return {sizeof...(values), initial, initial, kItems<values...>};
}
// The bool becomes 0 or 1, which are the two items of the list.
constexpr DrvCapEnum Switch(bool on) { return OneOf<0, 1>(on); }
constexpr DrvCapOneValue Value(uint32_t value) { return {value, value}; }
// The step is 1, so every whole number from min to max is accepted.
constexpr DrvCapRange Range(uint32_t min, uint32_t max, uint32_t initial) { return {min, max, 1, initial, initial}; }

// The papers of the flatbed. The feeder's list below lacks A5R and STATEMENTR, and both start at
// LETTERR, so a new table holds a paper that it offers.
constexpr DrvCapEnum kEveryPaper =
    OneOf<PAPER_A3, PAPER_A4, PAPER_A4R, PAPER_A5, PAPER_A5R, PAPER_B4, PAPER_B5, PAPER_B5R, PAPER_11X17, PAPER_LEGAL,
          PAPER_LETTER, PAPER_LETTERR, PAPER_STATEMENT, PAPER_STATEMENTR>(PAPER_LETTERR);
constexpr DrvCapEnum kFeederPapers =
    OneOf<PAPER_A3, PAPER_A4, PAPER_A4R, PAPER_A5, PAPER_B4, PAPER_B5, PAPER_B5R, PAPER_11X17, PAPER_LEGAL,
          PAPER_LETTER, PAPER_LETTERR, PAPER_STATEMENT>(PAPER_LETTERR);

// All three ranges start at 300, the resolution for which the initial frame is measured.
constexpr DrvCapRange kStandardResolutions = Range(150, 600, 300);
constexpr DrvCapRange kZel410AdfResolutions = Range(300, 600, 300);
constexpr DrvCapRange kZel70Resolutions = Range(100, 400, 300);

// In pixels of the native resolution.
constexpr uint32_t kBedSide = 10200;
// Counted at the Zel70's 400 dpi, not at 600: a length of 6800 is 17 inches, the same as 10200 on
// the other models, and a width of 6616 is about 16.5 inches.
constexpr uint32_t kZel70BedWidth = 6616;
constexpr uint32_t kZel70BedLength = 6800;

// Letter paper of 8.5 by 11 inches: 8.5 * 300 = 2550 and 11 * 300 = 3300.
constexpr DrvCapFrame kLetterAt300Dpi{0, 0, 2550, 3300};

constexpr uint32_t kRefresh = DRVCAPF_REFRESH;
constexpr uint32_t kThrough = DRVCAPF_WRITETHROUGH;
using enum Access;

// The 600-dpi models without a feeder.
// clang-format off
constexpr CapabilityEntry kBaseTable[] = {
    {CAP_AUTOFEED,           OneOf<0>(),           DRVUNIT_NONE,   Writable, kRefresh | kThrough, ChangeFeeder, CheckAutoFeed},
    {CAP_DEVICEONLINE,       Switch(false),        DRVUNIT_NONE,   ReadOnly, kRefresh, nullptr, RefreshDeviceOnline},
    {CAP_FEEDERENABLED,      OneOf<0>(),           DRVUNIT_NONE,   Writable, kRefresh | kThrough, EnableFeeder},
    {CAP_FEEDERLOADED,       OneOf<0>(),           DRVUNIT_NONE,   ReadOnly, kRefresh, nullptr, RefreshFeederLoaded},
    {CAP_UICONTROLLABLE,     Switch(true),         DRVUNIT_NONE,   ReadOnly, 0},
    {XCAP_HALFTONE,          Switch(false),        DRVUNIT_NONE,   Writable, kThrough, Store<XCAP_HALFTONE>},
    {XCAP_BINDING,           Switch(false),        DRVUNIT_NONE,   Writable, kThrough, Store<XCAP_BINDING>},
    {XCAP_DUPLEX,            Switch(false),        DRVUNIT_NONE,   Writable, kThrough, Store<XCAP_DUPLEX>},
    {XCAP_CONTINUOUSSCAN,    Switch(false),        DRVUNIT_NONE,   Writable, kThrough, Store<XCAP_CONTINUOUSSCAN>},
    {XCAP_PAPERSIZE,         kEveryPaper,          DRVUNIT_NONE,   Writable, kThrough, ChangePaper},
    {XCAP_FEEDORIENTATION,   OneOf<0, 1, 2, 3>(),  DRVUNIT_NONE,   Writable, kThrough, Store<XCAP_FEEDORIENTATION>},
    {XCAP_DEVICELUT,         Switch(false),        DRVUNIT_NONE,   Writable, 0},
    {XCAP_PROGRESSDIALOG,    Switch(true),         DRVUNIT_NONE,   Writable, kThrough},
    {XCAP_IMAGETYPE,         OneOf<0, 1, 2>(),     DRVUNIT_NONE,   Writable, kThrough, Store<XCAP_IMAGETYPE>},
    {XCAP_MINLENGTH,         Value(600),           DRVUNIT_PIXELS, ReadOnly, 0},
    {XCAP_MINWIDTH,          Value(600),           DRVUNIT_PIXELS, ReadOnly, 0},
    {XCAP_PAGECOUNTMODE,     Switch(false),        DRVUNIT_NONE,   Writable, kThrough},
    {XCAP_AUTOORIENT,        Switch(true),         DRVUNIT_NONE,   Writable, kThrough, Store<XCAP_AUTOORIENT>},
    {XCAP_ROTATION,          OneOf<0, 1, 2, 3>(),  DRVUNIT_NONE,   Writable, kThrough},
    {XCAP_SCANORDER,         OneOf<0, 1>(),        DRVUNIT_NONE,   Writable, kThrough, Store<XCAP_SCANORDER>},
    {XCAP_PAGECOUNT,         Value(0),             DRVUNIT_NONE,   Writable, kThrough},
    {XCAP_SPOOLING,          Switch(false),        DRVUNIT_NONE,   Writable, kThrough, Store<XCAP_SPOOLING>},
    {ICAP_AUTOBRIGHT,        Switch(true),         DRVUNIT_NONE,   Writable, kThrough, Store<ICAP_AUTOBRIGHT>},
    {ICAP_BITDEPTH,          OneOf<1, 4, 8>(1),    DRVUNIT_NONE,   Writable, kThrough, ChangeBitDepth},
    {ICAP_BITDEPTHREDUCTION, OneOf<0>(),           DRVUNIT_NONE,   Writable, 0},
    {ICAP_BITORDER,          OneOf<1>(1),          DRVUNIT_NONE,   Writable, 0},
    {ICAP_BRIGHTNESS,        Range(0, 100, 50),    DRVUNIT_NONE,   Writable, 0},
    {ICAP_CONTRAST,          Range(0, 100, 50),    DRVUNIT_NONE,   Writable, 0},
    {ICAP_FRAMES,            kLetterAt300Dpi,      DRVUNIT_PIXELS, Writable, kThrough, ChangeFrame},
    {ICAP_LIGHTPATH,         OneOf<0>(),           DRVUNIT_NONE,   Writable, 0},
    {ICAP_MAXFRAMES,         Value(1),             DRVUNIT_NONE,   Writable, 0},
    {ICAP_PHYSICALHEIGHT,    Value(kBedSide),      DRVUNIT_PIXELS, ReadOnly, 0},
    {ICAP_PHYSICALWIDTH,     Value(kBedSide),      DRVUNIT_PIXELS, ReadOnly, 0},
    {ICAP_PIXELFLAVOR,       OneOf<0>(),           DRVUNIT_NONE,   Writable, 0},
    {ICAP_PIXELTYPE,         OneOf<0, 1>(),        DRVUNIT_NONE,   Writable, kThrough},
    {ICAP_PLANARCHUNKY,      OneOf<0>(),           DRVUNIT_NONE,   Writable, 0},
    {ICAP_SUPPORTEDSIZES,    OneOf<0, 1, 2, 3, 4, 5, 6>(), DRVUNIT_NONE, Writable, kThrough},
    {ICAP_THRESHOLD,         Range(0, 255, 128),   DRVUNIT_NONE,   Writable, kThrough, Store<ICAP_THRESHOLD>},
    {ICAP_XNATIVERESOLUTION, Value(600),           DRVUNIT_PIXELS, ReadOnly, 0},
    {ICAP_XRESOLUTION,       kStandardResolutions, DRVUNIT_DPI,    Writable, kThrough, ChangeXResolution},
    {ICAP_YNATIVERESOLUTION, Value(600),           DRVUNIT_PIXELS, ReadOnly, 0},
    {ICAP_YRESOLUTION,       kStandardResolutions, DRVUNIT_DPI,    Writable, kThrough, ChangeYResolution},
};
// clang-format on

struct Difference {
  // Has to name a row of the base table, because Apply passes over an id that it does not find.
  uint32_t id;
  Container value;
};

// In the base table these rows offer 0 alone, so a client cannot turn on a feeder that is not
// there. With one fitted they become switches, the first two on from the start and the loaded
// state off until it is refreshed.
constexpr Difference kWithFeeder[] = {
    {CAP_AUTOFEED, Switch(true)},
    {CAP_FEEDERENABLED, Switch(true)},
    {CAP_FEEDERLOADED, Switch(false)},
};

// This model lacks the third image type, so the depth of 4 has to go as well. Continuous scan
// offers 0 alone, so the 1 that LoadSettings tries to set is refused and the row stays at 0. The
// least length and width of 400 pixels are one inch at 400 dpi, like 600 pixels at 600 dpi in the
// base table.
constexpr Difference kZel70[] = {
    {XCAP_CONTINUOUSSCAN, OneOf<0>()},
    {XCAP_IMAGETYPE, OneOf<IMAGETYPE_BW, IMAGETYPE_GRAY8>()},
    {XCAP_MINLENGTH, Value(400)},
    {XCAP_MINWIDTH, Value(400)},
    {ICAP_BITDEPTH, OneOf<1, 8>(1)},
    {ICAP_BITORDER, OneOf<0>()},
    {ICAP_PHYSICALWIDTH, Value(kZel70BedWidth)},
    {ICAP_XNATIVERESOLUTION, Value(400)},
    {ICAP_YNATIVERESOLUTION, Value(400)},
};

// How each model's table differs from the base table, in the order of the models. The device's documents give each
// its resolutions and its bed: a fitted feeder takes the Zel70's bed along its width, and the Zel410's ADF scans at
// no less than 300 dpi.
struct ModelDifferences {
  // Repeats the row's place in kByModel, so that the order can be checked at compile time.
  ScannerModel model;
  // Empty when the model keeps the base rows; the fields below apply in any case.
  std::span<const Difference> rows = {};
  DrvCapRange resolutions = kStandardResolutions;
  std::optional<DrvCapRange> adfResolutions = {};  // where a fitted ADF narrows them
  // Lengths are in pixels of the model's native resolution. A model that states neither has the
  // same bed with and without a feeder.
  uint32_t bedLength = kBedSide;
  uint32_t bedLengthWithFeeder = kBedSide;
};

// A field left out keeps its default, so the last row says that its model has the base table's
// resolutions and bed.
constexpr ModelDifferences kByModel[] = {
    {.model = MODEL_ZEL410, .adfResolutions = kZel410AdfResolutions},
    {.model = MODEL_ZEL70,
     .rows = kZel70,
     .resolutions = kZel70Resolutions,
     .bedLength = kZel70BedLength,
     .bedLengthWithFeeder = kZel70BedWidth},
    {.model = MODEL_QOR630},
};
// DifferencesOf uses the model's number as an index. A missing or misplaced row would give a
// scanner the limits of another model.
static_assert(std::size(kByModel) == std::size(kModels) && IsInModelOrder(kByModel, &ModelDifferences::model),
              "every model has its row of differences, in the order of the models");

const ModelDifferences& DifferencesOf(ScannerModel model) { return kByModel[model]; }

// Every row of the table is one of the schema, in its order and with its container, and the schema has no other.
constexpr bool FollowsTheSchema() {
  // Comes first, as the loop uses one index for both arrays.
  if (std::size(kBaseTable) != std::size(capability_schema::kRows)) return false;
  for (size_t i = 0; i < std::size(kBaseTable); ++i) {
    const CapabilitySchema& row = capability_schema::kRows[i];
    // GetForClient reports the variant's index as the kind of container, so the order of the
    // variant's alternatives has to agree with the schema's numbers.
    if (kBaseTable[i].id != row.id || static_cast<int>(kBaseTable[i].value.index()) != row.container) return false;
  }
  return true;
}
static_assert(FollowsTheSchema(), "the capability table and the schema in driver_api.h disagree");

// A difference changes a row that exists, into a container of the same kind.
constexpr bool ChangesRows(std::span<const Difference> differences) {
  for (const Difference& difference : differences) {
    const CapabilitySchema* row = FindSchema(difference.id);
    // A container of another kind would break code that expects one kind for an id, such as the
    // frame's reader or the lists compared below.
    if (!row || static_cast<int>(difference.value.index()) != row->container) return false;
  }
  return true;
}
// Covers the constant differences. The four that BuildCapabilityTable puts together at run time
// are not among them.
static_assert(ChangesRows(kWithFeeder) &&
                  std::ranges::all_of(kByModel, [](const ModelDifferences& model) { return ChangesRows(model.rows); }),
              "a difference names a row that the table lacks");

// The list that a model offers for a capability: its own, or else the base table's.
constexpr const DrvCapEnum& ListOf(const ModelDifferences& model, uint32_t id) {
  // A model's own list replaces the base one entirely. The Zel70 has its own depths, 1 and 8, but
  // no own pixel types, so for those the base list of 0 and 1 is returned.
  const auto own = std::ranges::find(model.rows, id, &Difference::id);
  if (own != model.rows.end()) return std::get<DrvCapEnum>(own->value);
  return std::get<DrvCapEnum>(std::ranges::find(kBaseTable, id, &CapabilityEntry::id)->value);
}

// Whether the values in a list are the facts of the image types in another, no more and no fewer.
constexpr bool AreTheirFacts(const DrvCapEnum& values, const DrvCapEnum& types, uint32_t ImageTypeMeaning::*fact) {
  const std::span valueList(values.items, values.count);
  const std::span typeList(types.items, types.count);
  const auto factOf = [&](uint32_t type) { return kImageTypes[type].*fact; };
  // Both directions count. A depth of 4 left in the Zel70's list would fail here, as neither of
  // its image types has it; a depth removed although one of its types needs it would fail in the
  // next test.
  const auto isAFact = [&](uint32_t value) { return std::ranges::count(typeList, value, factOf) != 0; };
  const auto isOffered = [&](uint32_t type) { return std::ranges::count(valueList, factOf(type)) != 0; };
  return std::ranges::all_of(valueList, isAFact) && std::ranges::all_of(typeList, isOffered);
}

// A start sets depth and pixel type from the saved image type, which it cannot do where the model lacks one of them.
constexpr bool OffersWhatItsImageTypesMean(const ModelDifferences& model) {
  const DrvCapEnum& types = ListOf(model, XCAP_IMAGETYPE);
  // FollowImageType sets depth and pixel type one after the other and does not look at the
  // results. If a list lacked one of the values, that row would keep its old value and no longer
  // fit the other.
  return AreTheirFacts(ListOf(model, ICAP_BITDEPTH), types, &ImageTypeMeaning::depth) &&
         AreTheirFacts(ListOf(model, ICAP_PIXELTYPE), types, &ImageTypeMeaning::pixelType);
}
static_assert(std::ranges::all_of(kByModel, OffersWhatItsImageTypesMean),
              "a model's depths or pixel types are not those of its image types");

// Only the container changes; unit, access, flags and procedures stay those of the base row. The
// new container brings its own current and default values. Where two differences name the same
// row, the one applied later wins.
void Apply(std::span<const Difference> differences, std::vector<CapabilityEntry>& table) {
  for (const Difference& difference : differences) {
    const auto entry = std::ranges::find(table, difference.id, &CapabilityEntry::id);
    if (entry != table.end()) entry->value = difference.value;
  }
}

// Needs both an ADF and a model whose row says so; for any other feeder type the answer is no.
bool KeepsBedPapers(ScannerModel model, FeederType feeder) {
  return feeder == FEEDER_ADF && ModelRow(model).adfKeepsBedPapers;
}

// The resolutions of a fitted ADF, where they are not the flatbed's.
const std::optional<DrvCapRange>& NarrowedResolutions(ScannerModel model, FeederType feeder) {
  // Static, because the function returns a reference, which has to outlive the call. It is empty
  // and means that the flatbed's range holds.
  static constexpr std::optional<DrvCapRange> kUnchanged;
  return feeder == FEEDER_ADF ? DifferencesOf(model).adfResolutions : kUnchanged;
}

}  // namespace

std::vector<CapabilityEntry> BuildCapabilityTable(ScannerModel model, FeederType feederType) {
  // A fresh copy for each call, so the settings made in one table never reach the base or another
  // table.
  std::vector<CapabilityEntry> table(std::begin(kBaseTable), std::end(kBaseTable));
  Apply(DifferencesOf(model).rows, table);
  if (feederType != FEEDER_NONE) Apply(kWithFeeder, table);
  // Applied last, so these rows follow from model and feeder together. A Zel70 with a feeder gets
  // a bed length of 6616 in place of 6800; a Zel410 with an ADF gets 300 to 600 dpi in place of
  // 150 to 600.
  const Difference switched[] = {
      {XCAP_PAPERSIZE, PaperListFor(model, feederType)},
      {ICAP_XRESOLUTION, ResolutionRangeFor(model, feederType)},
      {ICAP_YRESOLUTION, ResolutionRangeFor(model, feederType)},
      {ICAP_PHYSICALHEIGHT, Value(BedLengthFor(model, feederType))},
  };
  Apply(switched, table);
  return table;
}

// The flatbed's full list also serves an ADF on a model that keeps the bed's papers. Every other
// feeder gets the shorter list.
DrvCapEnum PaperListFor(ScannerModel model, FeederType feeder) {
  return feeder == FEEDER_NONE || KeepsBedPapers(model, feeder) ? kEveryPaper : kFeederPapers;
}

DrvCapRange ResolutionRangeFor(ScannerModel model, FeederType feeder) {
  // A narrowed range wins over the model's own. Only the Zel410 has one, and only with an ADF; a
  // Zel70 has 100 to 400 dpi with or without a feeder.
  return NarrowedResolutions(model, feeder).value_or(DifferencesOf(model).resolutions);
}

// Depends on whether there is a feeder, not on its type. For the Zel410 both answers are 10200.
uint32_t BedLengthFor(ScannerModel model, FeederType feeder) {
  const ModelDifferences& differences = DifferencesOf(model);
  return feeder == FEEDER_NONE ? differences.bedLength : differences.bedLengthWithFeeder;
}

// Lets a caller tell whether switching between feeder and flatbed has to replace the resolution
// ranges as well. By the table above that is so for a Zel410 with an ADF and for no other pair.
bool FeederChangesResolutions(ScannerModel model, FeederType fitted) {
  return NarrowedResolutions(model, fitted).has_value();
}

// Concerns 11 by 17 inch paper alone, and is false without a feeder whatever the model. It only
// answers the question and changes no setting.
bool FeederSwapsPaper(ScannerModel model, FeederType feeder, uint32_t paper) {
  return paper == PAPER_11X17 && feeder != FEEDER_NONE && ModelRow(model).feederTakes11x17AsA3;
}
