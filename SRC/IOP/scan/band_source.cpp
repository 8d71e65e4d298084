// Reading one band, and the jobs that last as long as the scan.
#include "scan/band_source.h"

#include <cstring>

namespace {

// Reads bands from the driver and, where the capabilities ask for it, turns grey into black and
// white. StartJobs comes first, because its flags decide which way Read takes: straight into the
// target, through a buffer that evens out the strides, or through the binarizer. EndJobs closes
// what was opened.
constexpr char kNamelessDevice[] = "                ";

}  // namespace

bool WantsColourMatching(const ScanContext& context) {
  return context.caps.Get(ICAP_BITDEPTH) == kColourBits && context.caps.Get(XCAP_COLORMATCHING) == 1 &&
         !context.IsCamera();
}

std::optional<std::string> ScannerDeviceName(ScannerInterface& scanner) {
  constexpr int kUsualSize = 20;
  int size = kUsualSize;
  std::string name(size, '\0');
  int result = scanner.GetDeviceName(name.data(), &size);
  // The call may raise the size to what it needs; only then is a second try made, with a buffer
  // that large.
  if (result != 0 && size > kUsualSize) {
    name.resize(size);
    result = scanner.GetDeviceName(name.data(), &size);
  }
  return result == 0 ? std::optional<std::string>(name.c_str()) : std::nullopt;
}

int BandSource::StartJobs(ScanKind kind) {
  C_ImageEnhanceInterface& enhance = m_context.enhance;
  if (WantsColourMatching(m_context)) {
    // EndJobs goes by this flag, so opened profiles are still disposed of if the binarizer then
    // fails to start.
    m_matchesColours = enhance.InitProfiles(ENH_DEVICE_SCANNER, ENH_DEVICE_MONITOR, kind == ScanKind::Preview) == 0;
    if (!m_matchesColours) return m_context.ErrorMessage(IOP_E_CMSPROFILES);
  }
  if (m_context.Binarizes()) {
    m_binarizes = enhance.StartSanquel(ScannerDeviceName(m_context.scanner).value_or(kNamelessDevice).c_str()) == 0;
    if (!m_binarizes) return m_context.ErrorMessage(IOP_E_BINLOAD);
  }
  return 0;
}

void BandSource::EndJobs() {
  // The flag is cleared in the same step, so a second call does nothing, as when the destructor
  // follows the end of a scan.
  if (std::exchange(m_matchesColours, false)) m_context.enhance.DisposeProfiles();
  if (std::exchange(m_binarizes, false)) m_context.enhance.EndSanquel();
}

int BandSource::Read(const Pixels& target, uint32_t driverStride) {
  if (!m_binarizes && driverStride == target.stride) return ReadFromDriver(target);

  // The binarizer is fed 8-bit grey, although the target holds single bits.
  const uint32_t bits = m_binarizes ? kBitsPerByte : target.bits;
  if (driverStride < win::RowBytes(target.width, bits)) return m_context.ErrorMessage(IOP_E_IMAGECORRUPT);
  const Pixels scanned = m_scanned.Hold({nullptr, target.width, target.lines, bits, driverStride});
  const int lines = ReadFromDriver(scanned);
  if (lines <= 0) return lines;
  if (m_binarizes) return SanquelProcess(scanned.Lines(0, lines), target);
  CopyPixels(scanned.Lines(0, lines), target);
  return lines;
}

// A driver that fetches the page in bands fills up with white what is asked beyond the band.
int BandSource::ReadFromDriver(const Pixels& target) const {
  m_context.TellLinesPerBand(target.lines);
  const int result = m_context.scanner.GetData(reinterpret_cast<char*>(target.data), target.Bytes());
  if (result >= 0) return result;
  if (result == DRVRES_ABORTED) return IOP_W_CANCELED;
  // A code that the driver has reported itself is passed on; the others become one general read
  // error.
  return IsReportedByDriver(result) ? result : IOP_E_DEVICEREAD;
}

int BandSource::SanquelProcess(const Pixels& grey, const Pixels& target) {
  // The binarizer knows no padding but the usual.
  const Pixels tight{grey.data, grey.width, grey.lines, grey.bits};
  for (uint32_t y = 1; y < grey.lines && tight.stride != grey.stride; ++y) {
    std::memmove(tight.Line(y), grey.Line(y), tight.stride);
  }

  const Pixels result = m_binarized.Hold({nullptr, grey.width, grey.lines, 1});
  if (m_context.enhance.ProcessSanquel(tight.data, result.data, grey.width, grey.lines) != ENH_OK) {
    return m_context.ErrorMessage(IOP_E_BINARIZE);
  }
  // One copy for all lines, so the target must have the same width, one bit per pixel and the
  // usual stride.
  std::memcpy(target.data, result.data, result.Bytes());
  return grey.lines;
}
