// The rest of the scanners' command set. No scan needs these; they are for diagnosing a device.
#pragma once

#include "scsi/aspi_transport.h"

int RequestSense(AspiTransport& transport, std::span<uint8_t, 11> sense);

// Makes the base resolution the unit of the device's coordinates.
int SelectMeasurementUnit(AspiTransport& transport, uint32_t baseResolution);

// Pages 1 and 2 fill the first third of `answer`, and page 3Fh, which stands for all, the whole.
int ReadVendorPage(AspiTransport& transport, uint8_t page, std::span<uint8_t, 36> answer);
