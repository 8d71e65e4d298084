// A page on its way out of the device, for direct and spooled scans alike.
#pragma once

#include "scan/page_lines.h"
#include "scan/page_window.h"

// Plans the page and sends its window.
int SendPageWindow(ScannerDevice& device, const ScanJob& job, uint32_t pageIndex, PagePlan& plan);

// A page that has been scanned and waits to be read.
struct ScannedPage {
  PagePlan plan;
  PageLayout layout;
  PageSource source;
};

// Scans one page and leaves it in the device.
int ScanDirectly(ScannerDevice& device, const ScanJob& job, uint32_t pageIndex, ScannedPage& page);
