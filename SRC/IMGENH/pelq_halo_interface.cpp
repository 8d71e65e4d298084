// The imaging operations that the enhancement interface offers, and the translation of the imaging layer's statuses.
// The further effects are in pelq_halo_effects.cpp.
#include "salvent/pelq_halo_interface.h"

#include <algorithm>
#include <utility>

#include "image_access.h"
#include "win/gdi.h"

namespace {

// Runs imaging operations and turns the imaging layer's statuses into IMG_ result codes. Each
// operation passes its status to Finish, which keeps it untranslated in m_lastStatus, so that
// GetLastErr can translate it again later. Progress goes through one record shared by the whole
// process: the constructor installs KeepProgress in it, and the operations that report progress
// receive its address. Constructing another interface resets that record.
struct StatusRow {
  int status;
  unsigned result;
};

constexpr StatusRow kStatusRows[] = {
    {imaging::kOk, IMG_OK},
    {imaging::kNoMemory, IMG_E_NO_MEMORY},
    {imaging::kNoAccess, IMG_E_NO_ACCESS},
    {imaging::kBadHandle, IMG_E_BAD_HANDLE},
    {imaging::kBadClass, IMG_E_BAD_CLASS},
    {imaging::kBadArgument, IMG_E_BAD_ARGUMENT},
    {imaging::kBadSize, IMG_E_BAD_SIZE},
    {imaging::kBadRow, IMG_E_BAD_ROW},
    {imaging::kBadProperty, IMG_E_BAD_PROPERTY},
    {imaging::kUnsupported, IMG_E_UNSUPPORTED},
    {imaging::kBadChannel, IMG_E_BAD_CHANNEL},
    {imaging::kBadShape, IMG_E_BAD_SHAPE},
};

// Windows keeps this many entries at each end of a palette for itself.
constexpr int kSystemColors = 10;
constexpr int kImageColors = imaging::kLevels - 2 * kSystemColors;

// wParam: the percentage that is done.
constexpr UINT UWM_IMAGINGPROGRESS = WM_USER + 200;

// No operation names a window at present.
void TellProgress(const imaging::Progress& record, int position) {
  constexpr int kAllPercent = 100;
  // Both ends of the range count: 0 to 199 makes 200 steps, so position 50 is sent as 25 percent.
  // A range whose end lies before its start gives zero or fewer steps, and the test below then
  // avoids the division.
  const int steps = record.rangeEnd - record.rangeStart + 1;
  if (record.window) {
    SendMessageA(record.window, UWM_IMAGINGPROGRESS, steps > 0 ? position * kAllPercent / steps : 0, 0);
  }
}

// The meaning of `first` and `second` depends on the notice: a position in `first` alone, or the
// two ends of a range.
int KeepProgress(imaging::Progress& record, imaging::Notice notice, uint16_t first, uint16_t second) {
  if (notice == imaging::Notice::Begin) TellProgress(record, 0);
  if (notice == imaging::Notice::Position) {
    record.position = first;
    TellProgress(record, first);
  }
  if (notice == imaging::Notice::Range) {
    record.rangeStart = first;
    record.rangeEnd = second;
  }
  return 0;
}

void FillPaletteEntries(const PelqImage& image, PALETTEENTRY* entries) {
  // Starts zeroed, so the entries at both ends stay black if the screen has no system palette to
  // read.
  std::array<PALETTEENTRY, imaging::kLevels> filled{};
  GetSystemPaletteEntries(win::WindowDc(nullptr), 0, filled.size(), filled.data());
  const auto palette = ReadProperty<imaging::Palette>(image.GetHandle(), imaging::Property::Palette);
  // With 256 levels, entries 10 to 245 come from the same places in the image's palette, where
  // GetPalette's conversion has just put the image's colours.
  for (int i = kSystemColors; i < kSystemColors + kImageColors; ++i) {
    const auto [red, green, blue] = palette[i];
    filled[i] = {red, green, blue, 0};
  }
  std::ranges::copy(filled, entries);
}

}  // namespace

imaging::Progress& ProgressRecord() {
  // Initialized at compile time, so it can be used even from the constructors of other static
  // objects.
  static constinit imaging::Progress record{};
  return record;
}

PelqHaloInterface::PelqHaloInterface() { ProgressRecord() = {KeepProgress, "PelqHaloInterface", nullptr, 0, 0, 0}; }

unsigned PelqHaloInterface::TranslateError(int status) {
  if (status >= imaging::kFirstReserved && status <= imaging::kLastReserved) {
    // Reserved statuses keep their distance from the first one: kFirstReserved + 2 becomes 8029.
    return IMG_E_FIRST_RESERVED + (status - imaging::kFirstReserved);
  }
  const StatusRow* row = std::ranges::find(kStatusRows, status, &StatusRow::status);
  return row != std::end(kStatusRows) ? row->result : IMG_E_UNKNOWN;
}

unsigned PelqHaloInterface::GetLastErr() const { return TranslateError(m_lastStatus); }

// Returns the previous setting, so that a caller can put it back afterwards.
int PelqHaloInterface::SetInplaceEffects(int inPlace) { return std::exchange(m_inPlace, inPlace); }

unsigned PelqHaloInterface::Finish(int status) {
  m_lastStatus = status;
  return GetLastErr();
}

unsigned PelqHaloInterface::Orient(PelqImage* image, const RECT* rect, int action, PelqImage** out) {
  return Finish(MakeImage(image, rect, out, [&](auto& source) {
    return imaging::Orient(source, static_cast<imaging::Orientation>(action), &ProgressRecord());
  }));
}

unsigned PelqHaloInterface::Scale(PelqImage* image, const RECT* rect, PelqImage** out, unsigned short width,
                                  unsigned short height, int /*mode*/) {
  return Finish(MakeImage(image, rect, out, [&](auto& source) { return imaging::Scale(source, width, height); }));
}

unsigned PelqHaloInterface::InvertColors(PelqImage* image, const RECT* rect, int channels) {
  return Finish(WithAccess(image, rect, [&](auto& area) { return imaging::Invert(area, ChannelSwitches(channels)); }));
}

unsigned PelqHaloInterface::GetPalette(PelqImage* image, PALETTEENTRY* entries) {
  // Checked before the conversion, which changes the image itself, so that a missing buffer leaves
  // the image unaltered. `entries` must have room for kLevels entries.
  if (!entries) return Finish(imaging::kBadArgument);
  const int status =
      ReplaceImage(image, [](auto& source) { return imaging::ConvertToPalette(source, kSystemColors, kImageColors); });
  if (status == imaging::kOk) FillPaletteEntries(*image, entries);
  return Finish(status);
}
