/*
 * Holds one row for each capability known to the source, with its name, what an application may do
 * with it and the type of its items. FindCapabilityRow is the way in from outside and hands out
 * pointers into the constant table, which stay valid for the whole run. While compiling,
 * FollowsTheSchema compares the rows with the driver's schema, so a change of access or type in
 * one place has to be made in the other as well.
 */
#include "capabilities/capability_table.h"

#include <algorithm>
#include <iterator>

namespace {

using enum Access;
// Gives the last column a readable name. A row that leaves it out gets false from the default in
// CapabilityRow.
constexpr bool kOneValueOnly = true;

// The order of the rows has no effect on the result, because lookups search by id; with a
// duplicate id the first row would win. Rows with access None are still found: a query for
// CAP_AUTHOR is answered with no operations, yet the trace can print its name.
constexpr CapabilityRow kRows[] = {
    {CAP_XFERCOUNT, "CAP_XFERCOUNT", All, TWTY_INT16, kOneValueOnly},
    {ICAP_COMPRESSION, "ICAP_COMPRESSION", All, TWTY_UINT16},
    {ICAP_PIXELTYPE, "ICAP_PIXELTYPE", All, TWTY_UINT16},
    {ICAP_UNITS, "ICAP_UNITS", All, TWTY_UINT16},
    {ICAP_XFERMECH, "ICAP_XFERMECH", All, TWTY_UINT16},
    {CAP_AUTHOR, "CAP_AUTHOR", None, TWTY_STR128, kOneValueOnly},
    {CAP_CAPTION, "CAP_CAPTION", None, TWTY_STR255, kOneValueOnly},
    {CAP_FEEDERENABLED, "CAP_FEEDERENABLED", All, TWTY_BOOL, kOneValueOnly},
    {CAP_FEEDERLOADED, "CAP_FEEDERLOADED", Get, TWTY_BOOL, kOneValueOnly},
    {CAP_TIMEDATE, "CAP_TIMEDATE", None, TWTY_STR32, kOneValueOnly},
    {CAP_SUPPORTEDCAPS, "CAP_SUPPORTEDCAPS", Get, TWTY_UINT16},
    {CAP_EXTENDEDCAPS, "CAP_EXTENDEDCAPS", All, TWTY_UINT16},
    {CAP_AUTOFEED, "CAP_AUTOFEED", All, TWTY_BOOL, kOneValueOnly},
    {CAP_CLEARPAGE, "CAP_CLEARPAGE", All, TWTY_BOOL, kOneValueOnly},
    {CAP_FEEDPAGE, "CAP_FEEDPAGE", All, TWTY_BOOL, kOneValueOnly},
    {CAP_REWINDPAGE, "CAP_REWINDPAGE", All, TWTY_BOOL, kOneValueOnly},
    {CAP_INDICATORS, "CAP_INDICATORS", All, TWTY_BOOL, kOneValueOnly},
    {CAP_SUPPORTEDCAPSEXT, "CAP_SUPPORTEDCAPSEXT", None, TWTY_INT8, kOneValueOnly},
    {CAP_PAPERDETECTABLE, "CAP_PAPERDETECTABLE", None, TWTY_INT8, kOneValueOnly},
    {CAP_UICONTROLLABLE, "CAP_UICONTROLLABLE", Get, TWTY_BOOL, kOneValueOnly},
    {CAP_DEVICEONLINE, "CAP_DEVICEONLINE", Get, TWTY_BOOL, kOneValueOnly},
    {ICAP_AUTOBRIGHT, "ICAP_AUTOBRIGHT", All, TWTY_BOOL, kOneValueOnly},
    {ICAP_BRIGHTNESS, "ICAP_BRIGHTNESS", All, TWTY_FIX32},
    {ICAP_CONTRAST, "ICAP_CONTRAST", All, TWTY_FIX32},
    {ICAP_CUSTHALFTONE, "ICAP_CUSTHALFTONE", All, TWTY_UINT8},
    {ICAP_EXPOSURETIME, "ICAP_EXPOSURETIME", All, TWTY_FIX32},
    {ICAP_FILTER, "ICAP_FILTER", None, TWTY_UINT16},
    {ICAP_FLASHUSED, "ICAP_FLASHUSED", All, TWTY_BOOL, kOneValueOnly},
    {ICAP_GAMMA, "ICAP_GAMMA", All, TWTY_FIX32, kOneValueOnly},
    {ICAP_HALFTONES, "ICAP_HALFTONES", All, TWTY_STR32},
    {ICAP_HIGHLIGHT, "ICAP_HIGHLIGHT", All, TWTY_FIX32},
    {ICAP_IMAGEFILEFORMAT, "ICAP_IMAGEFILEFORMAT", All, TWTY_UINT16},
    {ICAP_LAMPSTATE, "ICAP_LAMPSTATE", All, TWTY_BOOL},
    {ICAP_LIGHTSOURCE, "ICAP_LIGHTSOURCE", None, TWTY_UINT16},
    {ICAP_ORIENTATION, "ICAP_ORIENTATION", None, TWTY_UINT16},
    {ICAP_PHYSICALWIDTH, "ICAP_PHYSICALWIDTH", Get, TWTY_FIX32, kOneValueOnly},
    {ICAP_PHYSICALHEIGHT, "ICAP_PHYSICALHEIGHT", Get, TWTY_FIX32, kOneValueOnly},
    {ICAP_SHADOW, "ICAP_SHADOW", All, TWTY_FIX32},
    {ICAP_FRAMES, "ICAP_FRAMES", All, TWTY_FRAME},
    {ICAP_XNATIVERESOLUTION, "ICAP_XNATIVERESOLUTION", Get, TWTY_FIX32},
    {ICAP_YNATIVERESOLUTION, "ICAP_YNATIVERESOLUTION", Get, TWTY_FIX32},
    {ICAP_XRESOLUTION, "ICAP_XRESOLUTION", All, TWTY_FIX32},
    {ICAP_YRESOLUTION, "ICAP_YRESOLUTION", All, TWTY_FIX32},
    {ICAP_MAXFRAMES, "ICAP_MAXFRAMES", All, TWTY_UINT16, kOneValueOnly},
    {ICAP_TILES, "ICAP_TILES", None, TWTY_BOOL, kOneValueOnly},
    {ICAP_BITORDER, "ICAP_BITORDER", All, TWTY_UINT16},
    {ICAP_CCITTKFACTOR, "ICAP_CCITTKFACTOR", None, TWTY_UINT16, kOneValueOnly},
    {ICAP_LIGHTPATH, "ICAP_LIGHTPATH", All, TWTY_UINT16},
    {ICAP_PIXELFLAVOR, "ICAP_PIXELFLAVOR", All, TWTY_UINT16},
    {ICAP_PLANARCHUNKY, "ICAP_PLANARCHUNKY", All, TWTY_UINT16},
    {ICAP_ROTATION, "ICAP_ROTATION", None, TWTY_FIX32},
    {ICAP_SUPPORTEDSIZES, "ICAP_SUPPORTEDSIZES", All, TWTY_UINT16},
    {ICAP_THRESHOLD, "ICAP_THRESHOLD", All, TWTY_FIX32},
    {ICAP_XSCALING, "ICAP_XSCALING", All, TWTY_FIX32},
    {ICAP_YSCALING, "ICAP_YSCALING", All, TWTY_FIX32},
    {ICAP_BITORDERCODES, "ICAP_BITORDERCODES", None, TWTY_UINT16},
    {ICAP_PIXELFLAVORCODES, "ICAP_PIXELFLAVORCODES", None, TWTY_UINT16},
    {ICAP_JPEGPIXELTYPE, "ICAP_JPEGPIXELTYPE", None, TWTY_UINT16},
    {ICAP_TIMEFILL, "ICAP_TIMEFILL", None, TWTY_UINT16},
    {ICAP_BITDEPTH, "ICAP_BITDEPTH", All, TWTY_UINT16},
    {ICAP_BITDEPTHREDUCTION, "ICAP_BITDEPTHREDUCTION", All, TWTY_UINT16},
    {ICAP_UNDEFINEDIMAGESIZE, "ICAP_UNDEFINEDIMAGESIZE", None, TWTY_BOOL, kOneValueOnly},
};

// Each of the driver's capabilities that applications see has its row here, with the access and the type that the
// schema in driver_api.h gives it; the driver's own have none.
constexpr bool FollowsTheSchema() {
  // The comparison starts from the schema, so a row whose id the schema does not list is not
  // checked. Names and oneValueOnly are not compared either.
  for (const CapabilitySchema& schema : capability_schema::kRows) {
    const auto row = std::ranges::find(kRows, schema.id, &CapabilityRow::id);
    // A schema entry without access must have no row. Any other entry needs a row with equal
    // access and type: if the schema gave ICAP_GAMMA as TWTY_UINT16, its TWTY_FIX32 here would
    // fail. The test for the end comes first, because the row may not be dereferenced when nothing
    // was found.
    if (schema.access == Access::None
            ? row != std::end(kRows)
            : row == std::end(kRows) || row->access != schema.access || row->itemType != schema.twainType) {
      return false;
    }
  }
  return true;
}
// A mismatch stops the build, so it cannot show up as a wrong answer to an application at run
// time.
static_assert(FollowsTheSchema(), "the translator's rows and the schema in driver_api.h disagree");

}  // namespace

const CapabilityRow* FindCapabilityRow(TW_UINT16 id) {
  const CapabilityRow* row = std::ranges::find(kRows, id, &CapabilityRow::id);
  // Callers have to test for null. Those that answer queries and write the trace turn it into no
  // operations and a substitute name.
  return row == std::end(kRows) ? nullptr : row;
}
