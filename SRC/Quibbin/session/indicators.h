// Whether a scan shows its progress, and in which window. Our drivers have a progress dialog of their own, and it is
// the one that an application's CAP_INDICATORS switches; the manager's own window is only for a driver without one.
// An application that wants no indicators also tells the manager, which keeps the driver's dialog off as each batch
// starts. Every decision of this library about indicators is here.
#pragma once

#include <cstdint>

#include "store.h"

struct Source;

// The capability that holds an application's CAP_INDICATORS.
uint16_t IndicatorsStoredUnder(const Store& store);

// After the application has set or reset CAP_INDICATORS.
void NoteIndicatorsChoice(const Store& store, bool shown);

// Before a transfer: the manager's window stays shut when the driver has a dialog, and software that reads the pages
// on its own shows neither.
void ChooseTransferIndicator(Source& source);
