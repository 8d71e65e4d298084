// Where the bands of a preview and of a final scan come from: the driver, and for enhanced text the binarizer
// behind it. Lines that need nothing go from the driver straight into the caller's memory.
#pragma once

#include <string>

#include "image/pixels.h"
#include "scan/device_setup.h"

class BandSource {
 public:
  explicit BandSource(const ScanContext& context) : m_context(context) {}
  BandSource(const BandSource&) = delete;
  BandSource& operator=(const BandSource&) = delete;
  ~BandSource() { EndJobs(); }

  // Colour matching and binarization, as far as the capabilities ask for them. A failure has been shown.
  int StartJobs(ScanKind kind);
  void EndJobs();
  bool MatchesColours() const { return m_matchesColours; }

  // Gives the number of lines read, or a negative result that has been shown if it calls for a message.
  int Read(const Pixels& target, uint32_t driverStride);

 private:
  int ReadFromDriver(const Pixels& target) const;
  int SanquelProcess(const Pixels& grey, const Pixels& target);

  const ScanContext& m_context;
  bool m_matchesColours = false;
  bool m_binarizes = false;
  PixelBuffer m_scanned;
  PixelBuffer m_binarized;
};

bool WantsColourMatching(const ScanContext& context);

// What the device calls itself.
std::optional<std::string> ScannerDeviceName(ScannerInterface& scanner);
