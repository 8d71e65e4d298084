// Carries SCSI commands to the device through ASPI, one at a time, from whichever thread.
//
// A device that stops answering must not hold its caller for ever, so every request has a time limit, after which it
// is aborted and fails as a lost device does. ASPI owns a request and its buffer until it completes, which after a
// time-out may be at any time. So it never sees the caller's memory: data is staged in a request of ours, and a
// request that cannot be aborted is left to it.
#pragma once

#include <array>
#include <memory>
#include <span>

#include "aspi/aspi.h"
#include "scsi/scsi_address.h"
#include "win/sync.h"

struct ScsiCommandBlock {
  enum class Direction { In, Out };
  // There is no request without a limit.
  enum class Timeout { Normal, Long };

  std::array<uint8_t, 16> cdb{};
  uint8_t cdbLength = 0;
  Direction direction = Direction::In;
  std::span<uint8_t> answer{};
  std::span<const uint8_t> parameters{};
  bool poll = false;  // watch the request's status instead of waiting for an event
  Timeout timeout = Timeout::Normal;
};

class AspiTransport {
 public:
  AspiTransport();
  ~AspiTransport();

  int Open();
  void Close();

  // 0 while the transport is closed.
  uint32_t AdapterCount();
  void SetAddress(const ScsiAddress& address);

  // A failure becomes the driver's current error.
  int ExecuteScsiCommand(const ScsiCommandBlock& command);

 private:
  struct Request;

  int Execute(const ScsiCommandBlock& command);
  void TakeBackRequest();

  win::Lock m_lock;
  win::Library m_aspi;
  SendAspiCommandProc* m_send = nullptr;
  uint32_t m_adapterCount = 0;
  ScsiAddress m_address;
  std::unique_ptr<Request> m_request;
};
