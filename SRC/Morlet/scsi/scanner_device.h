// The scanner at the end of the transport: connecting to it, and the commands of a scan in plain terms.
// The spool thread and the client's thread may both use it. Every operation gives 0 or a driver code.
#pragma once

#include <optional>

#include "models.h"
#include "scsi/device_search.h"
#include "scsi/scan_window.h"

using LookUpTable = std::array<uint8_t, 256>;

struct VitalProductData {
  uint32_t baseXResolution = 0;  // the device's coordinates are in pixels of these: base units
  uint32_t baseYResolution = 0;
  uint32_t maxWidth = 0;
  uint32_t maxLength = 0;
  uint32_t windowDescriptorLength = 0;
  uint32_t memoryBytes = 0;
};

struct FeederStatus {
  bool paperPresent = false;
  bool nextPageNotReady = false;  // means something only once a batch is under way
  bool jammed = false;
  bool unusable = false;
  bool deviceError = false;
};

enum class Sides : uint8_t { Flatbed, One, Both };

struct FeederMode {
  Sides sides = Sides::Flatbed;
  bool continuous = false;
  bool firstSideFirst = false;
  uint8_t paperCode = 0;
};

struct BufferStatus {
  uint32_t lineSize = 0;  // pixels or bytes, by model
  uint32_t lines = 0;
  uint32_t bytesLeft = 0;
};

class ScannerDevice {
 public:
  // Finds and reserves the scanner, and corrects `address`. After a failure the transport is closed.
  int Connect(const Model& model, ScsiAddress& address);
  // The transport is closed whatever the result.
  int Disconnect();
  int Reconnect();
  bool IsConnected();

  // What the last connect read; nothing before the first.
  std::optional<InquiryData> Inquiry();
  std::optional<VitalProductData> ProductData();

  bool IsOnline();
  int WaitUntilReady();
  void WaitForEject();
  int SelfTest();
  int ReleaseUnit();

  int ReadFeederStatus(FeederStatus& status);
  int SetFeederMode(const FeederMode& mode);
  int SendLookUpTable(std::span<const uint8_t> table, uint8_t qualifier = 0);
  int SetWindow(const ScanWindow& window);
  int ReadBitsPerPixel(uint32_t& bits);
  int Scan();
  int ReadBufferStatus(BufferStatus& status);
  int Read(std::span<uint8_t> data);

 private:
  struct Patience;

  int Attach(std::optional<int> neverReadyError);
  int TestUnitReady(const Patience& patience);
  int ReserveUnit();
  int ReadProductData();
  int Execute(const ScsiCommandBlock& command) { return m_transport.ExecuteScsiCommand(command); }

  AspiTransport m_transport;

  win::Lock m_lock;  // for all that follows, and held while the connection changes
  const Model* m_model = nullptr;
  ScsiAddress m_address;
  bool m_reserved = false;
  std::optional<InquiryData> m_inquiry;
  std::optional<VitalProductData> m_productData;
};
