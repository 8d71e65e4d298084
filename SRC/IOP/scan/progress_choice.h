// Which progress indicator a final scan shows. The driver's dialog is the usual one, and the driver opens it by
// itself. A client that wants no indicators says so with m_noIndicators, which keeps the driver's dialog off; the
// manager's own window shows only while CAP_INDICATORS is on, which the source turns off for a driver with a dialog.
#pragma once

#include "scan_context.h"

// Before the device's parameters are written for the first page.
void QuietDriverDialogIfAsked(const ScanContext& context);

bool ShowsOwnProgressWindow(const ScanContext& context);
