// Turns the sense data of a check condition into one of the driver's codes.
#pragma once

#include <cstdint>
#include <span>

#include "aspi/aspi.h"

// Never 0: a check condition that explains nothing is DRVERR_UNKNOWNSENSE.
int DecodeSense(std::span<const uint8_t, SENSE_LEN> sense);
