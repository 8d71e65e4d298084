// Tells the driver what the device must do for the next scan. These writes go past the capability store, which
// keeps what the user chose: the device may scan grey for black and white, or crosswise for a turned page.
#pragma once

#include "image/orientation.h"
#include "scan_context.h"

enum class ScanKind { Preview, Final };

// Scan mode, tone tables and resolutions. Gives whether the device applies the tone curves.
bool SetDeviceParameters(const ScanContext& context, ScanKind kind, PageLie lie);
// Between scans the driver tells the window the image's size and depth, which must be those of the pages: so after a
// scan in grey for black and white it is given the store's mode again.
void RestoreScanMode(const ScanContext& context);

IopFrame ClampToBed(CapabilityStore& caps, const IopFrame& area);

// The area is in millimetres on the bed; the resolutions are set already.
void SetDeviceFrame(const ScanContext& context, const IopFrame& area);
