// Public operations of the manager that nothing in the product calls.
#include "manager_parts.h"

// Overwrites the whole structure, its size included, so the caller need not prepare it. The answer
// is fixed and does not depend on a scan.
void Iop_Manager::GetImageLayout(S_IopImageLayout* layout) {
  *layout = {.size = sizeof *layout, .frame = {}, .documentNumber = 1, .pageNumber = 0, .frameNumber = 0};
}

void Iop_Manager::SetMonitorProfile(unsigned int number, const char* name) {
  m_parts->enhance.SetMonitorProfile(number, name);
}

// The count is the one for 8 bits per pixel, whatever the bitmap's depth. The caller must provide
// room for that many entries, because LOGPALETTE itself declares just one.
void Iop_Manager::GetPaletteFromDIB(LOGPALETTE* palette, BITMAPINFOHEADER* bitmap) {
  constexpr WORD kPaletteVersion = 0x300;
  palette->palVersion = kPaletteVersion;
  palette->palNumEntries = win::PaletteEntries(kBitsPerByte);
  PelqImage image(reinterpret_cast<const BITMAPINFO*>(bitmap));
  m_parts->enhance.GetPalette(&image, palette->palPalEntry);
}

void Iop_Manager::Get4BitGrayTab(RGBQUAD* greys) {
  // Without an open device the table comes from default curves.
  const auto& device = m_parts->device;
  (device ? ToneCurves::FromCapabilities(device->context) : ToneCurves{}).Get4BitGrayTab(greys);
}
