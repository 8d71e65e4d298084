// Delivers a page to the clients with IOPN_BANDREADY, instead of letting them fetch it. No scan starts this.
#pragma once

#include "scan/page_reader.h"
#include "spare/band_stores.h"

// From the driver, through the pipeline.
int PushPage(const ScanContext& context, PageReader& reader);

// From the stores, in which the page lies as turned bands.
int PushStoredPage(const ScanContext& context, const ImageGeometry& geometry, BandStores& stores);
