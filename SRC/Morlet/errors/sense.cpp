/*
 * Reduces a device's sense bytes to a key, a code and a qualifier and looks the three up in a
 * fixed table of driver codes. DecodeSense handles the incorrect-length flag itself, since that
 * comes without a sense key, and leaves the rest to LookupSense.
 */
#include "errors/sense.h"

#include "errors/driver_error.h"

namespace {

constexpr size_t kKeyByte = 2;
constexpr size_t kCodeByte = 12;
constexpr size_t kQualifierByte = 13;
// The byte with the key also carries flags in its upper half: 0x25 is key 5 with the
// incorrect-length bit set.
constexpr uint8_t kLowNibble = 0x0F;
constexpr uint8_t kIncorrectLength = 0x20;

enum class SenseKey : uint8_t {
  None = 0,
  NotReady = 2,
  MediumError = 3,
  HardwareError = 4,
  IllegalRequest = 5,
  UnitAttention = 6,
  AbortedCommand = 11,
};

struct SenseRule {
  SenseKey key;
  uint8_t code;
  uint8_t qualifier;
  int error;
};

// All three values must match and no triple occurs twice, so the order of the rules is free.
constexpr SenseRule kSenseRules[] = {
    {SenseKey::NotReady, 0x04, 1, DRVERR_BECOMINGREADY},
    {SenseKey::NotReady, 0x04, 4, DRVERR_BUSY},
    {SenseKey::MediumError, 0x80, 0, DRVERR_PAPERJAM},
    {SenseKey::MediumError, 0x80, 1, DRVERR_FEEDERUNUSABLE},
    {SenseKey::HardwareError, 0x44, 0, DRVERR_HARDWARE},
    {SenseKey::IllegalRequest, 0x1A, 0, DRVERR_PARAMETERLENGTH},
    {SenseKey::IllegalRequest, 0x20, 0, DRVERR_OPCODE},
    {SenseKey::IllegalRequest, 0x24, 0, DRVERR_CDBFIELD},
    {SenseKey::IllegalRequest, 0x25, 0, DRVERR_UNIT},
    {SenseKey::IllegalRequest, 0x26, 0, DRVERR_PARAMETERFIELD},
    {SenseKey::IllegalRequest, 0x2C, 0, DRVERR_SEQUENCE},
    {SenseKey::IllegalRequest, 0x2C, 1, DRVERR_TOOMANYWINDOWS},
    {SenseKey::IllegalRequest, 0x3A, 0, DRVERR_NOPAPER},
    {SenseKey::IllegalRequest, 0x80, 2, DRVERR_REFUSED},
    {SenseKey::UnitAttention, 0x29, 0, DRVERR_DEVICERESET},
    {SenseKey::AbortedCommand, 0x47, 0, DRVERR_PARITY},
    {SenseKey::AbortedCommand, 0x80, 0, DRVERR_ABORTEDBYDEVICE},
};

int LookupSense(SenseKey key, uint8_t code, uint8_t qualifier) {
  for (const SenseRule& rule : kSenseRules) {
    if (rule.key == key && rule.code == code && rule.qualifier == qualifier) return rule.error;
  }
  return DRVERR_UNKNOWNSENSE;
}

}  // namespace

int DecodeSense(std::span<const uint8_t, SENSE_LEN> sense) {
  const auto key = static_cast<SenseKey>(sense[kKeyByte] & kLowNibble);
  // 0x20 in the key byte means key 0 with the flag set, and gives DRVERR_LENGTH. With any other
  // key the flag is ignored and the key decides.
  if (key == SenseKey::None && (sense[kKeyByte] & kIncorrectLength)) return DRVERR_LENGTH;
  return LookupSense(key, sense[kCodeByte], sense[kQualifierByte] & kLowNibble);
}
