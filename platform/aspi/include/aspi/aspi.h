// ASPI for Win32: the requests that carry SCSI commands to a device.
//
// A request is asynchronous. Until its status leaves SS_PENDING, ASPI owns it and its data buffer.
#pragma once

#include <cstdint>

constexpr uint8_t SC_EXEC_SCSI_CMD = 2;
constexpr uint8_t SC_ABORT_SRB = 3;

constexpr uint8_t SRB_POSTING = 0x01;
constexpr uint8_t SRB_DIR_IN = 0x08;
constexpr uint8_t SRB_DIR_OUT = 0x10;
constexpr uint8_t SRB_EVENT_NOTIFY = 0x40;

constexpr uint8_t SS_PENDING = 0;
constexpr uint8_t SS_COMP = 1;
constexpr uint8_t SS_ABORTED = 2;
constexpr uint8_t SS_ERR = 4;
constexpr uint8_t SS_INVALID_CMD = 0x80;
constexpr uint8_t SS_INVALID_HA = 0x81;
constexpr uint8_t SS_NO_DEVICE = 0x82;
constexpr uint8_t SS_INVALID_SRB = 0xE0;
constexpr uint8_t SS_ASPI_IS_BUSY = 0xE5;
constexpr uint8_t SS_BUFFER_TOO_BIG = 0xE6;

constexpr uint8_t STATUS_CHECK_CONDITION = 2;
constexpr uint8_t SENSE_LEN = 14;

#pragma pack(push, 1)

struct SRB_Header {
  uint8_t command;
  volatile uint8_t status;
  uint8_t adapter;
  uint8_t flags;
  uint32_t reserved;
};

struct SRB_ExecSCSICmd : SRB_Header {
  uint8_t target;
  uint8_t unit;
  uint16_t reserved1;
  uint32_t bufferLength;
  void* buffer;
  uint8_t senseLength;
  uint8_t cdbLength;
  uint8_t adapterStatus;
  uint8_t targetStatus;
  void* postProcedure;  // with SRB_EVENT_NOTIFY, the event to set
  uint8_t reserved2[20];
  uint8_t cdb[16];
  uint8_t sense[16];
};
static_assert(sizeof(SRB_ExecSCSICmd) == 80);

struct SRB_Abort : SRB_Header {
  void* toAbort;
};
static_assert(sizeof(SRB_Abort) == 12);

#pragma pack(pop)

// The answer holds a status in its second byte and the number of host adapters in its first.
using GetAspiSupportInfoProc = uint32_t __cdecl();
using SendAspiCommandProc = uint32_t __cdecl(void* request);
